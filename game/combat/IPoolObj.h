#pragma once
// The contract of every pooled object. The pool activates the object and then calls
// OnTakeFromPool when it hands it out; it deactivates it and then calls OnReturnedToPool when it
// takes it back. Implemented by components, which the pool finds on the template's root object.

#include "engine/GameObject.h"
#include "game/combat/PoolTag.h"

namespace game {

class IPoolObj {
 public:
  virtual ~IPoolObj() = default;

  virtual PoolTag Tag() const = 0;
  // The object that is activated and deactivated.
  virtual engine::GameObject& PoolGameObject() = 0;
  virtual void OnTakeFromPool() = 0;
  virtual void OnReturnedToPool() = 0;
};

}  // namespace game
