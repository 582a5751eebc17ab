#pragma once
// One pool of the game scene's pool list: which objects, made from which template, and how many
// idle ones it keeps.

#include "engine/content/FieldsFwd.h"
#include "engine/content/Prefab.h"
#include "game/combat/PoolTag.h"

namespace game {

struct PoolSetting {
  PoolTag Tag = PoolTag::Bullet;
  engine::Prefab Prefab;
  int Size = 10;      // initial capacity of the idle list, which has room for Prefill in any case
  int MaxSize = 100;  // most idle objects kept; a return beyond it destroys the object
  // Objects made idle when the pools are set up at level start, so that play makes none (at most
  // MaxSize are kept).
  int Prefill = 0;

  template <class V>
  void VisitFields(V& visit) {
    visit("Tag", Tag);
    visit("Prefab", Prefab);
    visit("Size", Size);
    visit("MaxSize", MaxSize);
    visit("Prefill", Prefill);
  }
};

}  // namespace game
