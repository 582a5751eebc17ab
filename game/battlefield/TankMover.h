#pragma once
// The drive of an enemy tank: set up by its block for a cell's MoveType, it waits
// `_delayStartMove` seconds of play, then drives the tank along the tank's own forward axis
// (+z, up the field: the pool places tanks unturned) at `_forwardMovingSpeed` units a second,
// backwards for Back, and not at all for None. It sits on the tank's body, so that the first
// contact with a block (or another tank) stops it for good, until the next set-up. The body's
// collider may be solid or a trigger (one that the moving walls of the field cannot push
// along); either contact counts. The body is switched off while the tank stands (dead, idle or
// stopped), which leaves its collider a static one that shells and the player's tank still
// meet and the physics steps for nothing, and on while it drives, so that a block it reaches is
// reported.
//
// It acts only in play, unpaused, while its block has hit points. A mover never set up, or
// reset when its tank went back to the pool, does nothing.

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "game/battlefield/BlockTypes.h"

namespace game {

class Block;

class TankMover : public engine::Component {
 public:
  struct Fields {
    float _delayStartMove = 0.0f;      // seconds before it starts to drive
    float _forwardMovingSpeed = 0.0f;  // units per second
    template <class V>
    void VisitFields(V& visit) {
      visit("_delayStartMove", _delayStartMove);
      visit("_forwardMovingSpeed", _forwardMovingSpeed);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // Drives for `block` as `moveType` says, after the start delay.
  void Initialization(Block& block, MoveType moveType);
  // Forgets its block and its drive, for the tank's next life out of the pool.
  void ResetAsMade();

  MoveType Type() const { return _type; }
  // Seconds of waiting left; negative once it drives.
  float DelayMoving() const { return _delayMoving; }

 protected:
  void Awake() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  void Touch(const engine::GameObject* other);
  // Switches the body off (`still`) or on, where it is not so already.
  void HoldStill(bool still);

  Fields _fields;
  engine::Rigidbody* _body = nullptr;  // on this object, so it lives as long as the mover
  engine::Ref<Block> _main;
  MoveType _type = MoveType::None;
  float _delayMoving = 0.0f;
};

}  // namespace game
