#pragma once
// The base of everything that lives in the world (game objects and components): a life token that
// weak handles watch, so that a destroyed object reads as absent instead of dangling.

#include <memory>
#include <string>

namespace engine {

struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object() = default;
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { life_->alive = false; }

  // False once the world has carried out a destruction (Destroy itself is deferred to the end of
  // the frame, so an object stays usable for the rest of the frame in which it was destroyed).
  bool IsAlive() const { return life_->alive; }
  const std::shared_ptr<const LifeToken>& lifeToken() const { return token_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_ = std::make_shared<LifeToken>();
  std::shared_ptr<const LifeToken> token_ = life_;
};

}  // namespace engine
