/*
 * Lets boss and mini-boss timings be changed while the game runs, and switches between two scenes.
 * Each row reads its field from the first body found and writes a new value to all of them. Bodies
 * are searched for at every read and write, so no pointer is kept across a scene change.
 */
#include "game/diagnostics/AdminPanel.h"

#include <vector>

#include "engine/SceneManager.h"
#include "engine/World.h"
#include "game/bosses/Boss.h"
#include "game/bosses/MiniBoss.h"

namespace game {
namespace {

// Every body of that kind, active or pooled.
template <class T>
std::vector<T*> Bodies() {
  std::vector<T*> bodies;
  // The true asks for inactive objects as well, which is how pooled bodies are reached.
  engine::World::Current().FindObjectsOfType(bodies, true);
  return bodies;
}

// The value of the first body, "-" with none.
template <class T, class Read>
std::string FirstOf(Read read) {
  const std::vector<T*> bodies = Bodies<T>();
  // Bodies with differing values show only the first one's; a write through IntoAll makes them
  // equal.
  return bodies.empty() ? std::string("-") : TuningPanel::ShownValue(read(*bodies.front()));
}

// The search runs when a value is written, not when the row is built. With no bodies the write
// does nothing, and a body made later is not touched by it.
template <class T, class Write>
std::function<void(float)> IntoAll(Write write) {
  return [write](float value) {
    for (T* body : Bodies<T>()) write(*body, value);
  };
}

}  // namespace

// In each row the reader and the writer must name the same field, or the panel would show one
// value and change another.
AdminPanel::AdminPanel() {
  AddSetting(
      "Boss xSeconds", [] { return FirstOf<Boss>([](Boss& b) { return b.fields().xSeconds; }); },
      FloatInto(IntoAll<Boss>([](Boss& b, float v) { b.fields().xSeconds = v; })));
  AddSetting(
      "Boss kSeconds", [] { return FirstOf<Boss>([](Boss& b) { return b.fields().kSeconds; }); },
      FloatInto(IntoAll<Boss>([](Boss& b, float v) { b.fields().kSeconds = v; })));
  AddSetting(
      "Boss lSeconds", [] { return FirstOf<Boss>([](Boss& b) { return b.fields().lSeconds; }); },
      FloatInto(IntoAll<Boss>([](Boss& b, float v) { b.fields().lSeconds = v; })));
  AddSetting(
      "Mini-boss mSeconds",
      [] { return FirstOf<MiniBoss>([](MiniBoss& b) { return b.fields().mSeconds; }); },
      FloatInto(IntoAll<MiniBoss>([](MiniBoss& b, float v) { b.fields().mSeconds = v; })));
  AddSetting(
      "Mini-boss nSeconds",
      [] { return FirstOf<MiniBoss>([](MiniBoss& b) { return b.fields().nSeconds; }); },
      FloatInto(IntoAll<MiniBoss>([](MiniBoss& b, float v) { b.fields().nSeconds = v; })));
  AddAction("Switch scene", [this] { SwitchScene(); });
}

void AdminPanel::SwitchScene() {
  engine::SceneManager& scenes = engine::World::Current().scenes();
  // Any scene other than GAME_SCENE leads back to GAME_SCENE, so repeated use alternates between
  // the two.
  scenes.LoadSceneAsync(scenes.activeSceneIndex() == GAME_SCENE ? BOSS_ONLY_SCENE : GAME_SCENE);
}

}  // namespace game
