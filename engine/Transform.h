#pragma once
// Position, rotation and scale of a game object relative to its parent, and the hierarchy.
// World values are derived on request by walking up the parents (hierarchies here are shallow).
//
// Every change (a local value set, a new parent) takes a fresh stamp from the world's increasing
// counter, so `chainStamp()`, the newest stamp of this transform and its parents, tells whether
// anything that places it moved since it was last read: the world matrix and the world position
// are cached on it, and physics re-syncs only the colliders whose chain stamp is newer than their
// last sync. A cached value is the one the same arithmetic would give now, to the bit.

#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  GameObject& gameObject() const { return *owner_; }

  const glm::vec3& localPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position);
  const glm::quat& localRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation);
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale);

  // The newest change stamp of this transform and its parents (see above).
  uint64_t chainStamp() const {
    uint64_t stamp = stamp_;
    for (const Transform* t = parent_; t; t = t->parent_)
      stamp = t->stamp_ > stamp ? t->stamp_ : stamp;
    return stamp;
  }

  // A root object's position is its local one, read inline: shells and pieces ask every step.
  glm::vec3 position() const { return parent_ ? ChildPosition() : localPosition_; }
  void SetPosition(const glm::vec3& position);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& rotation);
  void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
  // Euler angles in degrees (x, y, z), applied z, then x, then y, as the content writes them.
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  // Unit axes in world space: forward is +z (up the field), right is +x, up is +y.
  glm::vec3 forward() const;
  glm::vec3 right() const;
  glm::vec3 up() const;

  void Translate(const glm::vec3& worldOffset) { SetPosition(position() + worldOffset); }

  glm::mat4 localToWorldMatrix() const {
    const uint64_t stamp = chainStamp();
    if (stamp != matrixStamp_) RemakeMatrix(stamp);
    return matrix_;
  }
  glm::vec3 TransformPoint(const glm::vec3& localPoint) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& worldPoint) const;
  glm::vec3 TransformDirection(const glm::vec3& localDirection) const;

  Transform* parent() const { return parent_; }
  // Keeps the world position, rotation and scale unless `worldPositionStays` is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  Transform* GetChild(size_t index) const { return children_[index]; }
  const std::vector<Transform*>& children() const { return children_; }
  // Room for `count` children in all, so that parenting that many later allocates nothing.
  void ReserveChildren(size_t count) { children_.reserve(count); }
  // Finds a descendant by a "/"-separated path of child names; nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform& ancestor) const;
  Transform& root();

 private:
  friend class World;

  void Touch();
  // A change of the local rotation or scale: the local matrix's first three columns go too.
  void TouchShape() {
    shapeChanged_ = true;
    Touch();
  }
  void RemakeMatrix(uint64_t stamp) const;
  glm::vec3 ChildPosition() const;  // from the parent's matrix, cached on the chain stamp

  GameObject* owner_;
  Transform* parent_ = nullptr;
  uint64_t stamp_ = 0;
  mutable uint64_t matrixStamp_ = UINT64_MAX;  // the chain stamp `matrix_` was made at
  mutable glm::mat4 matrix_{1.0f};
  // The local matrix; its rotation and scale columns are remade only after `shapeChanged_`, for
  // most things that move (shells, the tank) only move.
  mutable glm::mat4 localMatrix_{1.0f};
  mutable bool shapeChanged_ = true;
  mutable uint64_t positionStamp_ = UINT64_MAX;  // the chain stamp `position_` was found at
  mutable glm::vec3 position_{0.0f};
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
};

glm::quat EulerDegrees(const glm::vec3& degrees);

}  // namespace engine
