/*
 * Objects are handed out and taken back through static calls that look up the tag's pool in the
 * manager's map. A take tries returned objects first, then those made in advance, and builds one
 * only when both run out. A take that leaves too few waiting marks its pool low and raises the
 * manager's flag, and LateUpdate then has each low pool build one object a frame. The map is
 * filled by InitializationSingleton and emptied by DestroySingleton; outside that span every tag
 * is reported as missing.
 */
#include "game/combat/PoolManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/World.h"
#include "engine/content/Fields.h"

namespace game {

IPoolObj* PoolManager::TakeFromPool(PoolTag tag) {
  PoolManager* manager = Instance();
  const auto found = manager->_poolDictinaty.find(tag);
  if (found == manager->_poolDictinaty.end()) {
    engine::Debug::LogError("PoolObject, take, not have tag:" + PoolTagName(tag) + "!");
    return nullptr;
  }
  IPoolObj* obj = found->second.Take();
  // Read after Take, which is what updates the mark. The manager's flag spares LateUpdate a walk
  // over all pools in frames where none is low.
  if (found->second.low()) manager->_growAhead = true;
  return obj;
}

void PoolManager::ReturnedToPool(IPoolObj& obj) {
  PoolManager* manager = Instance();
  const auto found = manager->_poolDictinaty.find(obj.Tag());
  if (found == manager->_poolDictinaty.end()) {
    engine::Debug::LogError("PoolObject, returned, not have tag:" + PoolTagName(obj.Tag()) + "!");
    return;
  }
  found->second.Return(obj);
}

void PoolManager::LoadFields(engine::FieldReader& reader) {
  Singleton::LoadFields(reader);
  reader.Read(_fields);
}

void PoolManager::InitializationSingleton() {
  _poolDictinaty.clear();
  for (const PoolSetting& setting : _fields._pools) {
    if (!setting.Prefab) {
      engine::Debug::LogError("PoolObject, setup, no prefab for tag:" + PoolTagName(setting.Tag) +
                              "!");
      continue;
    }
    // A second setting for a tag is a mistake in the pool list: the first one stands.
    if (!_poolDictinaty.try_emplace(setting.Tag, setting).second) {
      engine::Debug::LogError("PoolObject, setup, duplicate tag:" + PoolTagName(setting.Tag) + "!");
    }
  }
  // Runs in tag order, since the map is sorted, not in the order of the setting list.
  for (auto& [tag, pool] : _poolDictinaty) pool.Fill();
}

void PoolManager::LateUpdate() {
  if (!_growAhead) return;
  // Lowered before the loop, so that it stays up for the next frame only if some pool is still low
  // after its one new object.
  _growAhead = false;
  for (auto& [tag, pool] : _poolDictinaty) {
    if (pool.low() && pool.GrowAhead()) _growAhead = true;
  }
}

void PoolManager::DestroySingleton() {
  for (auto& [tag, pool] : _poolDictinaty) pool.Clear();
  _poolDictinaty.clear();
}

PoolManager::Pool::Pool(const PoolSetting& setting) : _setting(setting) {
  // Room for every object made in advance to wait idle at once, so that returns allocate nothing.
  const int filled = std::min(setting.Prefill, setting.MaxSize);
  // The 0 keeps a negative setting from turning into a huge size_t. With Size 10, Prefill 40 and
  // MaxSize 100 the list gets room for 40.
  _idle.reserve(static_cast<size_t>(std::max({setting.Size, filled, 0})));
}

void PoolManager::Pool::Fill() {
  const int target = std::min(_setting.Prefill, _setting.MaxSize);
  _unused.reserve(static_cast<size_t>(std::max(target, 0)));
  // Stops at the first object that cannot be made, so a failing template is tried once here and
  // not once per missing object.
  while (static_cast<int>(_unused.size()) < target && MakeInAdvance()) {
  }
}

bool PoolManager::Pool::FewerWaitThan(int shareOfFill) const {
  const int fill = std::min(_setting.Prefill, _setting.MaxSize);
  // Entries before _nextUnused have been taken but stay in the vector, so they are subtracted.
  const size_t waiting = _idle.size() + (_unused.size() - _nextUnused);
  // Integer division sets the thresholds. A fill of 40 gives 5 for an eighth and 10 for a quarter:
  // the pool turns low with 4 waiting and grows until 10 wait. A fill of 7 gives 0 for an eighth,
  // which no count is below.
  return waiting < static_cast<size_t>(std::max(fill, 0) / shareOfFill);
}

bool PoolManager::Pool::RunsLow() const { return FewerWaitThan(8); }

bool PoolManager::Pool::GrowAhead() {
  _low = false;
  // Returns since the take may have refilled the pool already, in which case nothing is made.
  if (_broken || !FewerWaitThan(4)) return false;
  const int fill = std::min(_setting.Prefill, _setting.MaxSize);
  if (!_grown) {
    _grown = true;
    engine::Debug::Log("PoolObject, " + PoolTagName(_setting.Tag) + " grows beyond its fill of " +
                       std::to_string(fill) + ": more are in play at once");
  }
  // The room of those already taken serves again, so that growing allocates only the object.
  if (_nextUnused == _unused.size()) {
    _unused.clear();
    _nextUnused = 0;
  }
  // Once low, it grows until a quarter of its fill waits, so that a pool that stays busy is not
  // made to grow again at every take that dips under an eighth.
  _low = MakeInAdvance() && FewerWaitThan(4);
  return _low;
}

bool PoolManager::Pool::MakeInAdvance() {
  engine::World& world = engine::World::Current();
  // Must be read before Create, so that the count marks where this object's own creations begin.
  const uint64_t before = world.objectsMade();
  IPoolObj* obj = Create();
  if (!obj) {
    _broken = true;
    return false;
  }
  obj->PoolGameObject().SetActive(false);
  Unused& unused = _unused.emplace_back();
  unused.pooled = Pooled(ComponentOf(*obj), *obj);
  unused.made.Keep(world, before);
  return true;
}

IPoolObj* PoolManager::Pool::TakeUnused() {
  while (_nextUnused < _unused.size()) {
    // The cursor moves on even when the entry turns out to be destroyed, so each entry is handed
    // out at most once and nothing is shifted.
    Unused& unused = _unused[_nextUnused++];
    IPoolObj* obj = unused.pooled.Get();
    if (!obj) continue;
    unused.made.Renew(engine::World::Current());
    return obj;
  }
  return nullptr;
}

IPoolObj* PoolManager::Pool::Take() {
  IPoolObj* obj = nullptr;
  while (!obj && !_idle.empty()) {
    obj = _idle.back().Get();
    // Popped whether or not the object still lives, so dead entries drop out and the loop ends.
    _idle.pop_back();
  }
  if (!obj) obj = TakeUnused();
  if (!obj) obj = Create();
  if (!obj) return nullptr;
  // Once set, the mark stays until GrowAhead clears it. It is checked after the object has left
  // its list, so that object no longer counts as waiting.
  _low = _low || RunsLow();
  obj->PoolGameObject().SetActive(true);
  obj->OnTakeFromPool();
  return obj;
}

void PoolManager::Pool::Return(IPoolObj& obj) {
  obj.PoolGameObject().SetActive(false);
  obj.OnReturnedToPool();
  // Only returned objects count towards the cap, not those still waiting in _unused. With MaxSize
  // 100, a return that finds 99 idle is kept and one that finds 100 is destroyed, after
  // OnReturnedToPool has run in either case.
  if (static_cast<int>(_idle.size()) < _setting.MaxSize) {
    _idle.emplace_back(ComponentOf(obj), obj);
  } else {
    engine::Destroy(&obj.PoolGameObject());
  }
}

void PoolManager::Pool::Clear() {
  for (const Pooled& idle : _idle) {
    if (IPoolObj* obj = idle.Get()) engine::Destroy(&obj->PoolGameObject());
  }
  _idle.clear();
  // Starts at the cursor because earlier entries were taken: they are in play, or were returned
  // and handled through _idle. Starting at 0 would destroy objects still in play.
  for (size_t i = _nextUnused; i < _unused.size(); ++i) {
    if (IPoolObj* obj = _unused[i].pooled.Get()) {
      engine::Destroy(&obj->PoolGameObject());
    }
  }
  _unused.clear();
  _nextUnused = 0;
}

IPoolObj* PoolManager::Pool::Create() const {
  engine::GameObject* object =
      engine::Instantiate(_setting.Prefab, CREATE_POSITION, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  if (!object) return nullptr;
  auto* obj = object->GetComponent<IPoolObj>();
  if (!obj) {
    engine::Debug::LogError("PoolObject, create, template \"" + _setting.Prefab.name() +
                            "\" has no pooled component for tag:" + PoolTagName(_setting.Tag) +
                            "!");
    engine::Destroy(object);
  }
  return obj;
}

engine::Component* PoolManager::Pool::ComponentOf(IPoolObj& obj) {
  const std::type_info& type = typeid(obj);
  // Within one class the distance from the IPoolObj part to the Component part is fixed, so it is
  // measured once and then added. A different type_info address only costs another lookup, and a
  // failed cast leaves the remembered class as it was.
  if (&type != _class) {
    auto* component = dynamic_cast<engine::Component*>(&obj);
    if (!component) return nullptr;
    _class = &type;
    _componentAt = reinterpret_cast<char*>(component) - reinterpret_cast<char*>(&obj);
  }
  return reinterpret_cast<engine::Component*>(reinterpret_cast<char*>(&obj) + _componentAt);
}

}  // namespace game
