/*
 * Fills the roadside once by a routine, then keeps it full from the per-frame update, which
 * follows the lanes, returns passed pieces and refills. Two lists run in parallel, the pieces and
 * their z, and the cached lowest z lets most of the removal work be skipped. Adding keeps that
 * minimum current, but dropping does not, so it has to be searched again after a removal pass.
 */
#include "game/battlefield/GeneratorDecoration.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/content/Fields.h"
#include "game/battlefield/GamePlace.h"
#include "game/combat/PoolManager.h"
#include "game/frame/ProjectContext.h"

namespace game {
namespace {

// A change of the lanes' edges smaller than this is measuring noise, not a zoom.
constexpr float EDGE_MOVED = 1e-4f;

}  // namespace

void GeneratorDecoration::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

// With lanes from -2.5 to 2.5, radius 0.5 and strip 1, d = 0 gives -4, 0.25 gives -3.5, 0.5 gives
// 3 and 0.75 gives 3.5. On the left a larger d moves towards the lanes, on the right away from
// them.
float GeneratorDecoration::SideX(float d, float radius, float left, float right, float strip) {
  if (d < 0.5f) return left - radius - strip + 2.0f * d * strip;
  return right + radius + (2.0f * d - 1.0f) * strip;
}

void GeneratorDecoration::InitializationSingleton() {
  // Its own stream, where the game's source stands now: read, not drawn from.
  r.Seed(engine::Random::source().state());
  // A negative count would turn into a huge size in the casts below and in the fill loops.
  _fields._count = std::max(_fields._count, 0);
  _decorations.reserve(static_cast<size_t>(_fields._count));
  _placedZ.reserve(static_cast<size_t>(_fields._count));
  if (_fields._tags.empty() && _fields._count > 0) {
    engine::Debug::LogWarning("GeneratorDecoration, _tags is empty: no decoration is spawned!");
  }
}

void GeneratorDecoration::DestroySingleton() {
  _onStartNewGame.Reset();
  StopRoutine(_fill);
}

void GeneratorDecoration::Start() {
  _onStartNewGame = GameStatus::StartNewGameE.Subscribe([this] { StartFill(); });
  StartFill();
}

void GeneratorDecoration::StartFill() {
  // Ends a fill that is still waiting for the zoom, so two of them never run side by side.
  StopRoutine(_fill);
  _fill = StartRoutine(Fill());
}

engine::Routine GeneratorDecoration::Fill() {
  while (!GamePlace::IsCompletedMove()) co_await engine::Seconds{ZOOM_WAIT_SECONDS};
  // Pieces destroyed by something else leave room.
  for (size_t i = _decorations.size(); i-- > 0;) {
    if (!_decorations[i]) DropAt(i);
  }
  // The drops above leave the cached minimum stale.
  FindLowest();
  while (_decorations.size() < static_cast<size_t>(_fields._count)) {
    float d = Draw();
    while (d < FIRST_FILL_FROM) d = Draw();
    Decoration* decoration = Take();
    // Without a piece the count cannot rise, so the loop has to end here.
    if (!decoration) break;
    const float bottom = GamePlace::GetBottomBorder();
    Add(*decoration, d, bottom + Draw() * (GamePlace::GetDistanceStart() - bottom));
  }
}

void GeneratorDecoration::Update() {
  // Runs ahead of the checks, so pieces keep beside the lanes during a zoom or a pause as well.
  FollowLanes();
  if (!ProjectContext::IsPlaying() || !GamePlace::IsCompletedMove()) return;
  if (time > 0.0f) time -= engine::Time::deltaTime();
  RemovePassed();
  Refill();
}

void GeneratorDecoration::RemovePassed() {
  const float bottom = GamePlace::GetBottomBorder();
  // If even the lowest piece is close enough, none has to go. With the bottom at 20, pieces leave
  // once their z is under 15; an empty list has an infinite minimum and returns here.
  if (!(_lowestZ + OFF_SCREEN < bottom)) return;
  for (size_t i = 0; i < _decorations.size();) {
    if (_placedZ[i] + OFF_SCREEN >= bottom) {
      ++i;
      continue;
    }
    // A piece already destroyed has nothing to return, only its slot to give up.
    if (Decoration* decoration = _decorations[i].Get()) PoolManager::ReturnedToPool(*decoration);
    DropAt(i);
  }
  FindLowest();
}

void GeneratorDecoration::Refill() {
  // The count never falls: every try either spawns or draws again.
  while (_decorations.size() < static_cast<size_t>(_fields._count)) {
    if (Draw() >= SPAWN_DRAW && !SpawnOne()) return;
  }
}

bool GeneratorDecoration::SpawnOne() {
  // Drawn before Take makes its own draw; swapping the two would change the layout a given seed
  // produces.
  const float d = Draw();
  Decoration* decoration = Take();
  if (!decoration) return false;
  if (time > 0.0f) decoration->SetVisible(false);
  Add(*decoration, d, GamePlace::GetDistanceStart() + OFF_SCREEN);
  // The same draw sets the turn, so d = 0.25 faces 90 degrees and place and angle are tied
  // together.
  decoration->transform().SetEulerAngles({0.0f, d * 360.0f, 0.0f});
  return true;
}

Decoration* GeneratorDecoration::Take() {
  const size_t tags = _fields._tags.size();
  if (tags == 0) return nullptr;  // warned about at set-up
  // With 4 tags, a draw of 0.6 gives 2.4 and so index 2; the cap holds the index to the last tag.
  const auto drawn = std::min(static_cast<size_t>(Draw() * static_cast<float>(tags)), tags - 1);
  const PoolTag tag = _fields._tags[drawn];
  IPoolObj* obj = PoolManager::TakeFromPool(tag);
  if (!obj) return nullptr;  // logged by the pool
  auto* decoration = dynamic_cast<Decoration*>(obj);
  if (!decoration) {
    engine::Debug::LogError("GeneratorDecoration, the pool of tag:" + PoolTagName(tag) +
                            " holds no Decoration!");
    // Handed back so that the pool does not lose an object nobody here will use.
    PoolManager::ReturnedToPool(*obj);
  }
  return decoration;
}

void GeneratorDecoration::Add(Decoration& decoration, float d, float z) {
  // Remembered on the piece so that FollowLanes can work out its x again for new edges.
  decoration.SetAcross(d);
  const float x = SideX(d, decoration.Radius(), GamePlace::GetLeftBorder(),
                        GamePlace::GetRightBorder(), Strip());
  decoration.transform().SetPosition({x, 0.0f, z});
  _decorations.emplace_back(&decoration);
  _placedZ.push_back(z);
  _lowestZ = std::min(_lowestZ, z);
}

// Erases the same index from both lists, which must stay in step, and keeps their order.
void GeneratorDecoration::DropAt(size_t index) {
  const auto at = static_cast<std::ptrdiff_t>(index);
  _decorations.erase(_decorations.begin() + at);
  _placedZ.erase(_placedZ.begin() + at);
}

void GeneratorDecoration::FindLowest() {
  _lowestZ = _placedZ.empty() ? std::numeric_limits<float>::infinity()
                              : *std::min_element(_placedZ.begin(), _placedZ.end());
}

void GeneratorDecoration::FollowLanes() {
  const float left = GamePlace::GetLeftBorder();
  const float right = GamePlace::GetRightBorder();
  // Compares with the edges last applied, not last frame's, so a slow drift adds up until it
  // counts as a move.
  if (std::abs(left - _left) <= EDGE_MOVED && std::abs(right - _right) <= EDGE_MOVED) return;
  _left = left;
  _right = right;
  const float strip = Strip();
  for (const engine::Ref<Decoration>& held : _decorations) {
    Decoration* decoration = held.Get();
    if (!decoration) continue;
    engine::Transform& transform = decoration->transform();
    glm::vec3 position = transform.position();
    // Only x changes, so the stored z values remain valid.
    position.x = SideX(decoration->Across(), decoration->Radius(), left, right, strip);
    transform.SetPosition(position);
  }
}

float GeneratorDecoration::Strip() const {
  return _fields._sideWidth * (GamePlace::GetRightBorder() - GamePlace::GetLeftBorder());
}

}  // namespace game
