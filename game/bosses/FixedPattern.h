#pragma once
// The skeleton of the fixed patterns that the small secondary guns fire: aim, a set number of
// salvoes at a fixed interval, a wait, with every number built in. Each pattern gives its rhythm
// and its salvo; this class runs the three states.
//
// Aim-at-once patterns look straight at the target in a single aiming frame; slow-aim patterns
// aim for a full second, turning towards the target, then look straight at it.

#include <vector>

#include "engine/GameObject.h"
#include "game/bosses/PatternBase.h"

namespace game {

class FixedPattern : public PatternBase {
 public:
  struct Fields {
    std::vector<engine::Ref<engine::GameObject>> shotPoints;
    float rotationTime = 0.2f;  // share of the remaining turn done each frame
    template <class V>
    void VisitFields(V& visit) {
      visit("shotPoints", shotPoints);
      visit("rotationTime", rotationTime);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  void Initialization(PatternBase& pattern) override;
  void Initialization() override;
  void Shot(engine::Transform& target, float power) override;

  int shotsCount() const { return _shotsCount; }

 protected:
  static constexpr float SLOW_AIM_TIME = 1.0f;

  struct Rhythm {
    float interval = 0.0f;    // between salvoes, seconds
    bool firstAtOnce = true;  // the first salvo fires as shooting starts
    int salvoes = 1;
    float wait = 0.0f;  // after the last salvo, seconds
    bool slowAim = false;
    bool followAiming = false;
    bool followShooting = false;
    bool followWaiting = false;
    bool soundAtAimEnd = false;  // else with every salvo
    bool onShotAtSalvo = false;  // the volley counts as it fires, not after the wait
  };

  virtual const Rhythm& rhythm() const = 0;
  // Fires one salvo at `target` with the gun's `power`.
  virtual void Salvo(const engine::Transform& target, float power) = 0;
  // The aiming frames of a slow-aim pattern; the default turns towards the target.
  virtual void Aim(const engine::Transform& target, float time);

  // From muzzle `index` along its forward direction turned by `angle` degrees.
  void FireBullet(size_t index, float angle, float power, float scale, float speed) const;
  const Fields& fixedFields() const { return _fields; }
  void Follow(const engine::Transform& target) const;

 private:
  void LookAt(const engine::Transform& target) const;

  Fields _fields;
  float time = 0.0f;
  int _shotsCount = 0;
};

}  // namespace game
