#pragma once
// Dresses the sides of the field with pooled decoration (fences, rocks, grass) and keeps the
// number of pieces constant as the player drives: a piece that falls 5 units below the screen
// goes back to its pool and a new one comes 5 units beyond the top, in the same frame.
//
// Pieces stand beside the lanes, never in them: a draw d in [0, 1) places a piece in the strip
// left of the lanes for d < 0.5 and in the strip right of them otherwise, further out the
// further d is from 0.5 on its side (see SideX). The strips are `_sideWidth` of the field's width
// wide, past each piece's own radius, and the pieces follow the lanes' edges when the camera
// zooms, so a wider formation never stands on one.
//
// Every draw comes from `r`, a source of its own seeded from the game's at set-up without taking
// a number from it: decoration changes nothing of what the game's seed plays.

#include <limits>
#include <vector>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/content/FieldsFwd.h"
#include "game/battlefield/Decoration.h"
#include "game/combat/PoolTag.h"
#include "game/frame/Singleton.h"

namespace game {

class GeneratorDecoration : public Singleton<GeneratorDecoration> {
 public:
  struct Fields {
    std::vector<PoolTag> _tags;  // the pools pieces are drawn from, uniformly
    int _count = 10;             // live pieces kept
    // Width of the strip on each side of the lanes, as a share of the field's width (the screen
    // shows about 5.5% of it beyond each edge of the lanes).
    float _sideWidth = 0.06f;
    template <class V>
    void VisitFields(V& visit) {
      visit("_tags", _tags);
      visit("_count", _count);
      visit("_sideWidth", _sideWidth);
    }
  };

  static constexpr float HIDE_SECONDS = 2.0f;        // what TempPause hides the new pieces for
  static constexpr float OFF_SCREEN = 5.0f;          // beyond the top and bottom edges, world units
  static constexpr float FIRST_FILL_FROM = 0.75f;    // the first fill draws d from here to 1
  static constexpr float SPAWN_DRAW = 0.55f;         // a refill try spawns on a draw this high
  static constexpr float ZOOM_WAIT_SECONDS = 0.03f;  // the first fill's wait for a settled zoom

  void LoadFields(engine::FieldReader& reader) override;

  // Pieces spawned in the next 2 s of play stay hidden for their whole life on the field.
  void TempPause() { time = HIDE_SECONDS; }
  // Seconds of play for which new pieces are still hidden.
  float HideTime() const { return time; }
  // The live pieces, hidden ones included, oldest first.
  const std::vector<engine::Ref<Decoration>>& Decorations() const { return _decorations; }
  // A uniform draw in [0, 1) from the decoration's own source.
  float Draw() { return r.NextFloat(); }

  // The x at which a piece of `radius` dealt at `d` stands beside lanes from `left` to `right`,
  // with strips `strip` wide.
  static float SideX(float d, float radius, float left, float right, float strip);

 protected:
  void InitializationSingleton() override;
  void DestroySingleton() override;
  void Start() override;
  void Update() override;

 private:
  // Restarts the first fill: once the zoom has settled, up to the count in the right-hand outer
  // strip, anywhere between the bottom and the top of the screen.
  void StartFill();
  engine::Routine Fill();
  // Those that fell 5 units below the screen go back to their pools; one destroyed by something
  // else is dropped when its place falls there.
  void RemovePassed();
  // Up to the count again at once, the new pieces beyond the top of the screen.
  void Refill();
  // False when no piece could be had.
  bool SpawnOne();
  // A piece from a pool drawn from `_tags`, awake; nullptr (logged) when none could be had.
  Decoration* Take();
  // Places a piece dealt at `d` at `z` on the ground and counts it live.
  void Add(Decoration& decoration, float d, float z);
  void DropAt(size_t index);
  void FindLowest();
  // After a zoom, every piece moves out with the lanes' edges.
  void FollowLanes();
  float Strip() const;

  Fields _fields;
  float time = 0.0f;
  std::vector<engine::Ref<Decoration>> _decorations;
  // Where each live piece stands along the field, by the same index: pieces stand still where
  // they were put, so the frame's check for pieces left behind reads these and no object.
  std::vector<float> _placedZ;
  float _lowestZ = std::numeric_limits<float>::infinity();  // the least of _placedZ
  engine::RandomSource r;
  float _left = 0.0f;  // the lanes' edges the pieces were last placed beside
  float _right = 0.0f;
  engine::RoutineHandle _fill;
  engine::Subscription _onStartNewGame;
};

}  // namespace game
