/*
 * Keeps one flat list of formation copies, each marked as in play or waiting. Fill makes copies
 * ahead of time, Take wakes a waiting one or makes another, and Return puts it back to sleep.
 * Copies are matched by template, so one list serves all templates.
 */
#include "game/battlefield/FigurePools.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/Log.h"
#include "engine/Transform.h"
#include "engine/World.h"
#include "game/combat/PoolManager.h"

namespace game {

void FigurePools::Fill(const std::vector<engine::Prefab>& templates, int copies) {
  for (const engine::Prefab& prefab : templates) {
    while (prefab && CountOf(prefab) < copies) {
      // A failed Make adds no copy, so the count would never reach `copies` and the loop would not
      // end.
      if (!Make(prefab, false)) break;
    }
  }
}

FigureBase* FigurePools::Take(const engine::Prefab& prefab, const glm::vec3& position) {
  Copy* taken = nullptr;
  for (Copy& copy : _copies) {
    if (!copy.inPlay && copy.figure && copy.prefab == prefab) {
      taken = &copy;
      break;
    }
  }
  // The pointer leads into the list, which may move when it grows, so it is used up before
  // anything else is added.
  if (!taken) taken = Make(prefab, true);
  if (!taken) return nullptr;
  taken->inPlay = true;
  taken->made.Renew(engine::World::Current());
  FigureBase& figure = *taken->figure;
  figure.Refresh();
  figure.transform().SetPositionAndRotation(position, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  // Waking comes last, so that the figure wakes already cleared and in its new place.
  figure.gameObject().SetActive(true);
  return &figure;
}

void FigurePools::Return(FigureBase& figure) {
  for (Copy& copy : _copies) {
    if (copy.figure.Get() != &figure) continue;
    figure.gameObject().SetActive(false);
    copy.inPlay = false;
    return;
  }
  // Not one of ours: it goes, as every figure leaving the field once did.
  engine::Destroy(&figure.gameObject());
}

void FigurePools::Clear() {
  for (const Copy& copy : _copies) {
    if (FigureBase* figure = copy.figure.Get()) engine::Destroy(&figure->gameObject());
  }
  _copies.clear();
}

FigurePools::Copy* FigurePools::Make(const engine::Prefab& prefab, bool report) {
  engine::World& world = engine::World::Current();
  // Read before the copy is made, so that Keep can tell which objects came with it.
  const uint64_t before = world.objectsMade();
  engine::GameObject* object =
      world.Instantiate(prefab, PoolManager::CREATE_POSITION, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!object) return nullptr;
  auto* figure = object->GetComponent<FigureBase>();
  if (!figure) {
    if (report) {
      engine::Debug::LogError("Generator, template \"" + prefab.name() + "\" has no figure!");
    }
    world.Destroy(object);
    return nullptr;
  }
  figure->MakeRoomForBlocks();
  figure->KeepLayoutInactive();
  object->SetActive(false);
  Copy& copy = _copies.emplace_back();
  copy.prefab = prefab;
  copy.figure = engine::Ref<FigureBase>(figure);
  copy.made.Keep(world, before);
  return &copy;
}

int FigurePools::CountOf(const engine::Prefab& prefab) const {
  int count = 0;
  // Copies in play count too; entries whose figure is gone do not, so Fill replaces them.
  for (const Copy& copy : _copies) count += copy.prefab == prefab && copy.figure ? 1 : 0;
  return count;
}

}  // namespace game
