#pragma once
// The configurable pattern of the large boss guns: every number of its aim-shoot-wait cycle is
// content, so one class gives the gatling, turret and rocket patterns, and the tuning panels edit
// them live. The shared copies live in the gun manager; the gun that takes one binds its own
// muzzles, flashes and sound to it for as long as it fires it.
//
// A volley is one salvo, or `multipleShotsCount` salvoes 1.5 × `shotTimeDelay` apart; with packs
// it is `shotsCountDelay` + 1 such packs `packsDelay` apart. OnShot follows the whole volley.

#include <glm/vec2.hpp>
#include <vector>

#include "engine/GameObject.h"
#include "game/bosses/PatternBase.h"
#include "game/combat/EffectObj.h"

namespace game {

class GunPattern : public PatternBase {
 public:
  // Enemy shells fly at this many units per second at speed factor 1.
  static constexpr float BASE_SPEED = 10.0f;
  // Rockets land this far up the field from the player, where the tank will be unless it turns.
  static constexpr float ROCKET_LEAD = 7.5f;
  static constexpr float MARKER_HEIGHT = 0.09f;
  static constexpr float GUIDE_HEIGHT = 4.0f;

  struct Fields {
    engine::Ref<engine::GameObject> trans;  // the turning part; the pattern's own object if absent
    std::vector<engine::Ref<engine::GameObject>> shotPoints;
    std::vector<engine::Ref<EffectObj>> shotParticle;
    float startWaitingTime = 1.0f;
    float aimingTime = 0.5f;
    float shotTimeDelay = 0.2f;
    bool isRandomDelay = false;
    float minDelay = 0.1f;
    float maxDelay = 0.3f;
    bool isMultipleShots = false;
    int multipleShotsCount = 1;
    bool isHaveDelays = false;
    int shotsCountDelay = 0;
    float packsDelay = 0.5f;
    int shotcCountFromOnePoint = 1;
    bool isHaveSpread = false;
    std::vector<Spread> spreadsList;
    bool isHaveRandomSpread = false;
    glm::vec2 spreadV{0.0f, 0.0f};
    float powerMultiplier = 1.0f;
    float currentSpeed = 1.0f;
    bool isHaveRandomSpeed = false;
    float speedMultiplier = 0.0f;
    bool isGatling = false;
    bool isRocketTower = false;
    bool isMini = false;
    bool isFollowOnAiming = true;
    bool isFollowOnShooting = false;
    bool isFollowOnWaiting = false;
    float rotationTime = 0.1f;
    bool isAnimatedRotation = false;
    float animatedRotationSpeed = 0.0f;
    bool isIncreaseRotation = false;
    bool isRotateOnShooting = false;
    float shootingRotationSpeed = 0.0f;
    bool isForceSpeed = false;  // shown by the tuning panel only
    float forcedSpeed = 0.0f;
    template <class V>
    void VisitFields(V& visit) {
      visit("trans", trans);
      visit("shotPoints", shotPoints);
      visit("shotParticle", shotParticle);
      visit("startWaitingTime", startWaitingTime);
      visit("aimingTime", aimingTime);
      visit("shotTimeDelay", shotTimeDelay);
      visit("isRandomDelay", isRandomDelay);
      visit("minDelay", minDelay);
      visit("maxDelay", maxDelay);
      visit("isMultipleShots", isMultipleShots);
      visit("multipleShotsCount", multipleShotsCount);
      visit("isHaveDelays", isHaveDelays);
      visit("shotsCountDelay", shotsCountDelay);
      visit("packsDelay", packsDelay);
      visit("shotcCountFromOnePoint", shotcCountFromOnePoint);
      visit("isHaveSpread", isHaveSpread);
      visit("spreadsList", spreadsList);
      visit("isHaveRandomSpread", isHaveRandomSpread);
      visit("spreadV", spreadV);
      visit("powerMultiplier", powerMultiplier);
      visit("currentSpeed", currentSpeed);
      visit("isHaveRandomSpeed", isHaveRandomSpeed);
      visit("speedMultiplier", speedMultiplier);
      visit("isGatling", isGatling);
      visit("isRocketTower", isRocketTower);
      visit("isMini", isMini);
      visit("isFollowOnAiming", isFollowOnAiming);
      visit("isFollowOnShooting", isFollowOnShooting);
      visit("isFollowOnWaiting", isFollowOnWaiting);
      visit("rotationTime", rotationTime);
      visit("isAnimatedRotation", isAnimatedRotation);
      visit("animatedRotationSpeed", animatedRotationSpeed);
      visit("isIncreaseRotation", isIncreaseRotation);
      visit("isRotateOnShooting", isRotateOnShooting);
      visit("shootingRotationSpeed", shootingRotationSpeed);
      visit("isForceSpeed", isForceSpeed);
      visit("forcedSpeed", forcedSpeed);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  void ResetTimer() override;
  void Initialization(PatternBase& pattern) override;
  void Initialization() override;
  void Shot(engine::Transform& target, float power) override;

  // Fires from the muzzles, flashes and sound of `own` (the gun's own copy of this pattern) and
  // turns `gun` to aim. The muzzles are read from `own`, not copied: binding allocates nothing.
  void BindTo(const GunPattern& own, engine::GameObject& gun);

  Fields& fields() { return _fields; }
  const Fields& fields() const { return _fields; }
  float currentSpeed() const { return _currentSpeed; }
  int shotsCount() const { return _shotsCount; }

 private:
  engine::Transform& Trans() const;
  // The fields whose muzzles and flashes fire: the bound copy's once bound, else its own.
  const Fields& Muzzles() const;
  void Follow(const engine::Transform& target);
  void Waiting();
  void Aiming();
  void FireSalvo();
  void FireRocket(const engine::Transform& point, int k);

  Fields _fields;
  engine::Ref<const GunPattern> _boundTo;
  bool _bound = false;
  engine::Ref<engine::GameObject> _target;
  float _power = 0.0f;
  float time = 0.0f;
  float waitingTime = 0.0f;
  int _shotsCount = 0;
  int currentMultipleShotsCount = 0;
  int delayedShotsCount = 0;
  float _currentSpeed = 1.0f;
  float currentRotation = 0.0f;
  float currentShotingRotation = 0.0f;
};

}  // namespace game
