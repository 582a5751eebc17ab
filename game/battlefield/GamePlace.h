#pragma once
// The play field: every frame it finds where the edges of the screen meet the ground (worked out
// from the camera and the ground's top, and only when the camera moved; told to the walls only
// when the points moved) and zooms the camera until the width at the bottom of the screen fits
// the wanted number of blocks. The rest of the battlefield asks it where the spawn line (top),
// the despawn line (bottom) and the left and right limits lie. Measures and zooms in every
// status, paused or not.
//
// Axes: x across the field, z up it (towards the spawn line), y height above the ground.

#include <cstdint>
#include <glm/vec2.hpp>
#include <glm/ext/vector_int2.hpp>
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "engine/AnimationCurve.h"
#include "engine/Camera.h"
#include "engine/Event.h"
#include "engine/WorldLocal.h"
#include "engine/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Footprint.h"
#include "engine/physics/Ray.h"
#include "game/combat/Unit.h"
#include "game/frame/Singleton.h"

namespace game {

class GamePlace : public Singleton<GamePlace> {
 public:
  static constexpr int COUNT_BASE_BLOCK = 5;  // the base width of the field, in blocks
  static constexpr float BLOCK_SIZE = 2.2f;   // world units of one block (Block::SIZE)
  static constexpr float RAY_DISTANCE = 1000.0f;

  struct Fields {
    engine::Ref<engine::Camera> _camera;  // the main camera when empty
    engine::Ref<Unit> _player;
    std::vector<std::string> _mask{"Ground"};  // names of the layers that count as ground
    int _countBlock = COUNT_BASE_BLOCK;
    float _speedChange = 6.0f;  // orthographic size per second at curve value 1
    // Zoom speed by the remaining width error (world units): slowing down over the last two.
    engine::AnimationCurve _speedCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 2.0f, 1.0f);
    float _border = 0.05f;  // fraction of the screen width
    float _delta = 0.05f;   // world units
    template <class V>
    void VisitFields(V& visit) {
      visit("_camera", _camera);
      visit("_player", _player);
      visit("_mask", _mask);
      visit("_countBlock", _countBlock);
      visit("_speedChange", _speedChange);
      visit("_speedCurve", _speedCurve);
      visit("_border", _border);
      visit("_delta", _delta);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  static float GetLeftBorder() { return Instance()->_poins[0].x; }
  static float GetRightBorder() { return Instance()->_poins[2].x; }
  static float GetBottomBorder() { return Instance()->_poins[0].z; }
  static float GetDistanceOffSceen() { return Instance()->_poins[0].z; }
  static float GetTopBorder() { return Instance()->_poins[1].z; }
  static float GetDistanceStart() { return Instance()->_poins[1].z; }
  static float GetWorldScreenDistance() {
    return Instance()->_poins[1].z - Instance()->_poins[0].z;
  }
  static int CountBlock() { return Instance()->_fields._countBlock; }
  static bool IsCompletedMove() { return !Instance()->_isMove; }
  static float GetProcentBasePlace() {
    return static_cast<float>(CountBlock()) / static_cast<float>(COUNT_BASE_BLOCK);
  }
  static float Place() { return Instance()->_place; }
  static Unit* GetPlayer() { return Instance()->_fields._player.Get(); }
  static const std::vector<glm::vec3>& Point() { return Instance()->_poins; }

  // A new wanted width, in blocks; the zoom towards it starts at once.
  static void SetPlace(int countBlock);

  // After a frame's measuring, when the four world points moved (the first measure included),
  // with the points as measured (before the zoom).
  static inline engine::WorldEvent<const std::vector<glm::vec3>&> OnPlaceChangeEvent;

 protected:
  void InitializationSingleton() override;
  void Update() override;

 private:
  // True when a point moved.
  bool Measure(engine::Camera& camera);
  // Where the ray meets the top of the ground of `footprint`, worked out as a raycast would;
  // false when the raycast itself must answer (the ray misses its top).
  static bool GroundPoint(const engine::Ray& ray, const engine::Footprint& footprint,
                          glm::vec3& point);
  engine::Collider* Ground();
  void Zoom(engine::Camera& camera);

  Fields _fields;
  uint32_t _groundMask = 0;
  // Screen fractions (x from the left, y from the bottom): bottom-left, top-left, bottom-right,
  // top-right once set up.
  std::vector<glm::vec2> _screenPoint{{0.0f, 0.0f}, {0.0f, 1.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
  std::vector<glm::vec3> _poins = std::vector<glm::vec3>(4, glm::vec3(0.0f));
  bool _isMove = false;
  float _place = 0.0f;
  // The one collider on the ground layers, found once; none when there are several.
  engine::Ref<engine::Collider> _ground;
  bool _groundSearched = false;
  // What the last measure saw: the camera's placement, its size and the screen's.
  uint64_t _measuredCameraStamp = UINT64_MAX;
  float _measuredSize = 0.0f;
  glm::ivec2 _measuredScreen{0};
};

}  // namespace game
