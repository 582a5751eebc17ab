#pragma once
// The tank's link to the blocks of the field: a block that reaches the tank hurts it by its colour
// and bursts, even when the shield or the grace time keeps the tank's hit points; and every block's
// death is passed to the tank for its life steal (the tank, a layer below the blocks, cannot
// follow them itself).

#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/combat/Player.h"

namespace game {

class PlayerTriggerLose : public engine::Component {
 public:
  // Contact damage per unit of the enemy's base power, by block colour.
  static constexpr double RED_FACTOR = 6.0;
  static constexpr double ORANGE_FACTOR = 5.0;
  static constexpr double GREEEN_FACTOR = 4.0;

  struct Fields {
    engine::Ref<Player> _player;
    template <class V>
    void VisitFields(V& visit) {
      visit("_player", _player);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

 protected:
  void Awake() override;
  void OnDestroy() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Touch(engine::GameObject* other);

  Fields _fields;
  engine::Subscription _onBlockDead;
};

}  // namespace game
