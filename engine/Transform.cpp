/*
 * Holds an object's placement relative to its parent and works out world values by going up the
 * parent chain. Setters store local values and take a new stamp from the world; world setters
 * first convert through the parent's inverse. The matrix and a child's position are recomputed
 * only when the newest stamp in the chain differs from the one they were cached at, while rotation
 * and scale are multiplied out on each call. Reparenting relies on the same conversions to hold an
 * object in place.
 */
#include "engine/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/GameObject.h"
#include "engine/World.h"

namespace engine {

// The rightmost factor acts first. For example, (0, 90, 0) turns +z onto +x.
glm::quat EulerDegrees(const glm::vec3& degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Raises the chain stamp of every descendant too, so their caches go stale without a visit to
// them.
void Transform::Touch() { stamp_ = owner_->world().NextTransformStamp(); }

void Transform::SetLocalPosition(const glm::vec3& position) {
  localPosition_ = position;
  Touch();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
  localRotation_ = rotation;
  TouchShape();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
  localScale_ = scale;
  TouchShape();
}

glm::vec3 Transform::ChildPosition() const {
  const uint64_t stamp = chainStamp();
  if (stamp != positionStamp_) {
    position_ = parent_->TransformPoint(localPosition_);
    positionStamp_ = stamp;
  }
  return position_;
}

void Transform::SetPosition(const glm::vec3& position) {
  // Under an unrotated root parent at x = 10 with scale 2, world x = 14 becomes local x = 2.
  localPosition_ = parent_ ? parent_->InverseTransformPoint(position) : position;
  Touch();
}

glm::quat Transform::rotation() const {
  return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(const glm::quat& rotation) {
  localRotation_ = parent_ ? glm::inverse(parent_->rotation()) * rotation : rotation;
  TouchShape();
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
  SetPosition(position);
  SetRotation(rotation);
}

glm::vec3 Transform::eulerAngles() const {
  // Inverse of EulerDegrees (y * x * z order).
  const glm::mat3 m = glm::mat3_cast(rotation());
  // m[2][1] is -sin(x). Rounding can push it just past 1, where asin would give NaN, hence the
  // clamp.
  const float x = std::asin(std::clamp(-m[2][1], -1.0f, 1.0f));
  float y;
  float z;
  if (std::abs(m[2][1]) < 0.9999f) {
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near x = ±90 the y and z turns share an axis, so y takes the whole turn: (90, 30, 10) reads
    // back as (90, 20, 0).
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0.0f;
  }
  glm::vec3 degrees = glm::degrees(glm::vec3(x, y, z));
  for (int i = 0; i < 3; ++i) {
    if (degrees[i] < 0.0f) degrees[i] += 360.0f;
  }
  return degrees;
}

void Transform::SetEulerAngles(const glm::vec3& degrees) { SetRotation(EulerDegrees(degrees)); }

// Multiplied per axis without regard to rotation, so it is inexact when a child is turned under an
// unevenly scaled parent.
glm::vec3 Transform::lossyScale() const {
  return parent_ ? parent_->lossyScale() * localScale_ : localScale_;
}

glm::vec3 Transform::forward() const { return rotation() * glm::vec3(0, 0, 1); }
glm::vec3 Transform::right() const { return rotation() * glm::vec3(1, 0, 0); }
glm::vec3 Transform::up() const { return rotation() * glm::vec3(0, 1, 0); }

void Transform::RemakeMatrix(uint64_t stamp) const {
  // Translation * rotation * scale, written out: the rotation's columns scaled, the position
  // last. The products of the full matrices would only add zeros to these same terms.
  if (shapeChanged_) {
    const glm::mat3 rotation = glm::mat3_cast(localRotation_);
    localMatrix_[0] = glm::vec4(rotation[0] * localScale_.x, 0.0f);
    localMatrix_[1] = glm::vec4(rotation[1] * localScale_.y, 0.0f);
    localMatrix_[2] = glm::vec4(rotation[2] * localScale_.z, 0.0f);
    shapeChanged_ = false;
  }
  localMatrix_[3] = glm::vec4(localPosition_, 1.0f);
  // The parent checks its own stamp, so unchanged ancestors reuse their matrices.
  matrix_ = parent_ ? parent_->localToWorldMatrix() * localMatrix_ : localMatrix_;
  matrixStamp_ = stamp;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
  glm::vec3 point = localPosition_ + localRotation_ * (localScale_ * localPoint);
  return parent_ ? parent_->TransformPoint(point) : point;
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
  // Undoes the outermost parent first, then this transform's offset, rotation and scale. An axis
  // scaled to zero has no inverse and gives 0.
  glm::vec3 point = parent_ ? parent_->InverseTransformPoint(worldPoint) : worldPoint;
  point = glm::inverse(localRotation_) * (point - localPosition_);
  return glm::vec3(localScale_.x != 0 ? point.x / localScale_.x : 0.0f,
                   localScale_.y != 0 ? point.y / localScale_.y : 0.0f,
                   localScale_.z != 0 ? point.z / localScale_.z : 0.0f);
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
  return rotation() * localDirection;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // A parent from its own subtree would close a loop, and the walks up the chain would never end.
  if (parent == parent_ || parent == this || (parent && parent->IsChildOf(*this))) return;
  // World values must be read before the parent changes.
  const glm::vec3 worldPosition = position();
  const glm::quat worldRotation = rotation();
  const glm::vec3 worldScale = lossyScale();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = parent;
  if (parent_) parent_->children_.push_back(this);
  // Needed even with local values unchanged: if this stamp was already the chain's newest, the new
  // chain would match the old caches.
  Touch();
  if (worldPositionStays) {
    SetPosition(worldPosition);
    SetRotation(worldRotation);
    const glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
    // World scale 6 under parent scale 2 gives local 3.
    localScale_ = glm::vec3(parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                            parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y,
                            parentScale.z != 0 ? worldScale.z / parentScale.z : worldScale.z);
    TouchShape();
  }
  owner_->OnParentChanged();
}

Transform* Transform::Find(std::string_view path) const {
  const Transform* current = this;
  while (!path.empty()) {
    const size_t slash = path.find('/');
    const std::string_view name = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    // Takes the first child with that name and never backtracks to a namesake. An empty path
    // returns this transform.
    const auto found = std::find_if(current->children_.begin(), current->children_.end(),
                                    [&](Transform* child) { return child->owner_->name() == name; });
    if (found == current->children_.end()) return nullptr;
    current = *found;
  }
  return const_cast<Transform*>(current);
}

// A transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t; t = t->parent_) {
    if (t == &ancestor) return true;
  }
  return false;
}

Transform& Transform::root() {
  Transform* t = this;
  while (t->parent_) t = t->parent_;
  return *t;
}

}  // namespace engine
