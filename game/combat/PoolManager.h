#pragma once
// One pool per PoolTag for the objects that come and go all the time (shells, blocks, tanks,
// bosses, rockets, decoration). A pool hands out its most recently returned idle object, or makes
// a new one from its template when none is idle; only the number of idle objects is capped. A pool
// may be filled with idle objects when it is set up, so that the objects a level needs are made
// before it is played. A filled pool that comes near its end in play (fewer than an eighth of its
// fill waiting) grows ahead of need, one object at a frame's end until a quarter of its fill
// waits (saying so once in the log), so that a shot or a hit never waits for an object to be
// built.

#include <cstddef>
#include <map>
#include <typeinfo>
#include <vector>

#include "engine/Ref.h"
#include "game/combat/IPoolObj.h"
#include "game/combat/MadeInAdvance.h"
#include "game/combat/PoolSetting.h"
#include "game/frame/Singleton.h"

namespace game {

class PoolManager : public Singleton<PoolManager> {
 public:
  // Where a new object stands until its taker places it.
  static constexpr glm::vec3 CREATE_POSITION{0.0f, -999.0f, 0.0f};

  struct Fields {
    std::vector<PoolSetting> _pools;
    template <class V>
    void VisitFields(V& visit) {
      visit("_pools", _pools);
    }
  };

  // An active object of that pool, already told OnTakeFromPool; nullptr (and an error logged)
  // when no pool has the tag. The caller places and initialises it.
  static IPoolObj* TakeFromPool(PoolTag tag);
  // Deactivates the object and keeps it idle in the pool of its Tag, or destroys it when that
  // pool already holds MaxSize idle objects. Returning an object twice is not checked.
  static void ReturnedToPool(IPoolObj& obj);

  void LoadFields(engine::FieldReader& reader) override;

 protected:
  void InitializationSingleton() override;
  void DestroySingleton() override;
  void LateUpdate() override;

 private:
  class Pool {
   public:
    explicit Pool(const PoolSetting& setting);
    // Makes idle objects up to the setting's Prefill (within MaxSize).
    void Fill();
    // One more object made in advance when a filled pool runs low (see above); true while it
    // stays low.
    bool GrowAhead();
    IPoolObj* Take();
    bool low() const { return _low; }
    IPoolObj* TakeUnused();
    void Return(IPoolObj& obj);
    void Clear();

   private:
    IPoolObj* Create() const;
    // Fewer than an eighth of its fill wait; never for a pool filled with fewer than eight (a
    // boss's, which holds what one fight uses at once) or not filled (made on demand).
    bool RunsLow() const;
    // Fewer than a `shareOfFill`th of its fill wait (idle or made in advance).
    bool FewerWaitThan(int shareOfFill) const;
    // One object made in advance, waiting in `_unused`; false when the template fails (logged).
    bool MakeInAdvance();
    // The component that is the object. A pool's objects are most often of one class, where the
    // component stands at one place: it is looked up through the class tree once per class.
    engine::Component* ComponentOf(IPoolObj& obj);

    PoolSetting _setting;
    const std::type_info* _class = nullptr;  // the class last looked up, and where its component is
    std::ptrdiff_t _componentAt = 0;
    // A pooled object as the pool keeps it. Its component is held, so an object destroyed while
    // in the pool (or whose pooled component went) is skipped instead of handed out.
    class Pooled {
     public:
      Pooled() = default;
      Pooled(engine::Component* component, IPoolObj& obj) : _component(component), _obj(&obj) {}
      IPoolObj* Get() const { return _component.Get() ? _obj : nullptr; }

     private:
      engine::Ref<engine::Component> _component;
      IPoolObj* _obj = nullptr;  // the same object, read only while the component lives
    };
    std::vector<Pooled> _idle;  // last in, first out
    // An object made in advance, with every object its template made.
    struct Unused {
      Pooled pooled;
      MadeInAdvance made;
    };
    // Taken in the order they were made and only when none is idle: exactly where a pool without
    // them would make a new one. Renewed in the world then, so they come into play in the same
    // order as objects made on demand.
    std::vector<Unused> _unused;
    size_t _nextUnused = 0;
    bool _low = false;     // ran low at a take: grows at the frame's end
    bool _grown = false;   // it said that it grows beyond its fill
    bool _broken = false;  // its template failed: not tried again and again
  };

  Fields _fields;
  std::map<PoolTag, Pool> _poolDictinaty;
  bool _growAhead = false;  // some pool ran low: the frame's end makes objects for it
};

}  // namespace game
