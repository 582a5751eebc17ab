#pragma once
// Measures the frame rate over the last `_frameRange` frames (a ring of samples) and publishes
// the average, the minimum and the maximum after every frame. Slots not yet written count as 0,
// so for the first `_frameRange` frames the minimum is 0 and the average reads low.

#include <cstdint>
#include <vector>

#include "engine/Event.h"
#include "engine/WorldLocal.h"
#include "engine/content/FieldsFwd.h"
#include "game/frame/Singleton.h"

namespace game {

class FPSCounter : public Singleton<FPSCounter> {
 public:
  struct Fields {
    int32_t _frameRange = 60;
    template <class V>
    void VisitFields(V& visit) {
      visit("_frameRange", _frameRange);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  static int32_t FrameRange() { return Instance()->_fields._frameRange; }
  static float AverageFPS() { return *_averageFPS; }
  static float MinFPS() { return *_minFPS; }
  static float MaxFPS() { return *_maxFPS; }

  // Raised after every calculation.
  static inline engine::WorldEvent<> OnUpdateFPS;

 protected:
  void Update() override;

 private:
  Fields _fields;
  std::vector<float> _fpsBuffer;
  int32_t _fpsBufferIndex = 0;

  static inline engine::WorldLocal<float> _averageFPS;
  static inline engine::WorldLocal<float> _minFPS;
  static inline engine::WorldLocal<float> _maxFPS;
};

}  // namespace game
