/*
 * Keeps ready-made guns and brings them in and out of play without instantiating any. Build makes
 * the copies and records their poses; Mount then finds a match, restores it and activates it, and
 * Retire resets and hides it. Build has to run first, as Mount searches only what it stored.
 */
#include "game/bosses/SecondaryGunRack.h"

#include "engine/World.h"

namespace game {

void SecondaryGunRack::Build(const std::vector<engine::Prefab>& templates,
                             engine::Transform* holder) {
  _holder = holder ? engine::Ref<engine::GameObject>(&holder->gameObject()) : nullptr;
  engine::World& world = engine::World::Current();
  _copies.reserve(2 * templates.size());
  for (const engine::Prefab& prefab : templates) {
    for (Side side : {Side::LEFT, Side::RIGHT}) {
      // Read before Instantiate, so that Keep gets the count from before this copy's objects
      // existed.
      const uint64_t before = world.objectsMade();
      engine::GameObject* object = engine::Instantiate(prefab);
      if (!object) break;
      BossGunBase* gun = object->GetComponent<BossGunBase>();
      if (!gun) {
        engine::Destroy(object);
        // Leaves the side loop, so a template that fails is dropped and the next one is tried.
        break;
      }
      Copy& copy = _copies.emplace_back();
      copy.gun = engine::Ref<BossGunBase>(gun);
      copy.side = side;
      copy.made.Keep(world, before);
      // Recorded before the root goes under the holder, so its local pose is the unparented one
      // that Restore expects.
      RecordPoses(object->transform(), copy.poses);
      object->SetActive(false);
      if (holder) object->transform().SetParent(holder);
    }
  }
}

void SecondaryGunRack::RecordPoses(engine::Transform& transform, std::vector<Pose>& poses) {
  poses.push_back({engine::Ref<engine::GameObject>(&transform.gameObject()),
                   transform.localPosition(), transform.localRotation(), transform.localScale()});
  for (size_t i = 0; i < transform.childCount(); ++i) RecordPoses(*transform.GetChild(i), poses);
}

BossGunBase* SecondaryGunRack::Mount(GunType type, Side side, const engine::GameObject* mount) {
  // The first match wins: a second template of the same type is passed over while the earlier gun
  // exists.
  for (Copy& copy : _copies) {
    BossGunBase* gun = copy.gun.Get();
    if (!gun || copy.side != side || gun->gunType() != type) continue;
    copy.made.Renew(engine::World::Current());
    Restore(copy);
    // Poses and gun state are put back while the copy is still inactive from Build or Retire.
    gun->ResetAsMade();
    engine::Transform& root = gun->transform();
    gun->gameObject().SetActive(true);
    if (mount) {
      root.SetPosition(mount->transform().position());
      root.SetLocalRotation(mount->transform().localRotation());
    }
    return gun;
  }
  return nullptr;
}

void SecondaryGunRack::Restore(const Copy& copy) const {
  engine::Transform& root = copy.gun->transform();
  // Detached first, because the root's recorded local pose was taken without a parent.
  root.SetParent(nullptr, false);
  for (const Pose& pose : copy.poses) {
    engine::GameObject* object = pose.object.Get();
    // Parts destroyed since the copy was made are skipped.
    if (!object) continue;
    engine::Transform& transform = object->transform();
    transform.SetLocalPosition(pose.position);
    transform.SetLocalRotation(pose.rotation);
    transform.SetLocalScale(pose.scale);
  }
  if (engine::GameObject* holder = _holder.Get()) root.SetParent(&holder->transform());
}

void SecondaryGunRack::Retire(BossGunBase& gun) {
  gun.ResetAsMade();
  gun.gameObject().SetActive(false);
}

}  // namespace game
