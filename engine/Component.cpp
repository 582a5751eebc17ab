/*
 * Forwards a component's requests to its owner and its world: routines and delayed calls go to the
 * world's scheduler with this component as host, and a change of the enabled flag is reported to
 * the world.
 */
#include "engine/Component.h"

#include "engine/World.h"
#include "engine/content/Fields.h"

namespace engine {

size_t Component::NewClassId() {
  // Each call takes the next number from 0; relaxed order is enough, since the numbers need only
  // differ.
  static std::atomic<size_t> classes{0};
  return classes.fetch_add(1, std::memory_order_relaxed);
}

Transform& Component::transform() const { return owner_->transform(); }

World& Component::world() const { return owner_->world(); }

void Component::SetEnabled(bool enabled) {
  // Setting the same value again ends here, so the world hears of real changes only.
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  world().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return enabledNotified_; }

RoutineHandle Component::StartRoutine(Routine routine) {
  // Like a routine whose host is inactive, one started there never runs.
  if (!owner_->activeInHierarchy()) return {};
  return world().scheduler().Start(*this, std::move(routine), world().clock().frameCount);
}

void Component::StopRoutine(RoutineHandle handle) { world().scheduler().Stop(handle); }

void Component::StopAllRoutines() { world().scheduler().StopAllOf(*this); }

InvokeHandle Component::Invoke(std::function<void()> callback, float delay) {
  return world().scheduler().Invoke(*this, std::move(callback), world().clock().time + delay);
}

void Component::CancelInvoke(InvokeHandle handle) { world().scheduler().Cancel(handle); }

void Component::LoadFields(FieldReader&) {}

}  // namespace engine
