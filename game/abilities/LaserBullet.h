#pragma once
// The laser perk's projectile: a beam that flies through everything over the screen's depth and
// damages, at full power, each unit it enters once it is on screen. Stops at the far border.
// Beams in flight all go back to their pool on the return to the menu, in the order they were
// taken, through one subscription per world made with the first beam.

#include <glm/vec3.hpp>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/physics/Collider.h"
#include "game/combat/FeedbackPlayer.h"
#include "game/combat/FloatingText.h"
#include "game/combat/IPoolObj.h"

namespace game {

class LaserBullet : public engine::Component, public IPoolObj {
 public:
  struct Fields {
    engine::Ref<engine::GameObject> laserObject;  // the beam model, scaled per shot
    engine::Ref<FeedbackPlayer> feedbackObject;   // shows the damage numbers
    template <class V>
    void VisitFields(V& visit) {
      visit("laserObject", laserObject);
      visit("feedbackObject", feedbackObject);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  void Shot(const glm::vec3& direction, double power, const glm::vec3& scale, float speed);

  bool IsMoving() const { return move; }
  const glm::vec3& Direction() const { return _direction; }
  double Power() const { return _power; }
  float Distance() const { return distance; }
  float MaxDistance() const { return maxDistance; }

  PoolTag Tag() const override { return PoolTag::LaserBullet; }
  engine::GameObject& PoolGameObject() override { return gameObject(); }
  void OnTakeFromPool() override;
  void OnReturnedToPool() override;

 protected:
  void Awake() override;
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDestroy() override;

 private:
  static void ReturnAllToPool();
  void LeaveFlight();
  void ReturnToPool();

  Fields _fields;
  engine::Ref<FloatingText> floatingText;
  float _speed = 0.0f;
  glm::vec3 _direction{0.0f, 0.0f, 1.0f};
  bool move = false;
  double _power = 0.0;
  float distance = 0.0f;
  float maxDistance = 0.0f;
};

}  // namespace game
