#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>
#include <numbers>

#include "engine/ColorFields.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WorldLocal.h"
#include "engine/content/Fields.h"
#include "engine/render/FloatLanes.h"

namespace engine {
namespace {

constexpr float BOUNCE = 0.35f;      // share of the fall speed kept on a bounce
constexpr float FRICTION = 0.6f;     // share of the ground speed kept on a bounce
constexpr float FADE_SHARE = 0.35f;  // the last part of a lifetime fades out

uint64_t NextBurstSeed() {
  static WorldLocal<uint64_t> bursts;
  return ++*bursts;
}

static_assert(ParticleBurst::PIECE_SLACK == FLOAT_LANES - 1);

// Turns about the vertical a piece may fly out at, as points of the unit circle: a table, so
// that a burst of a block's pieces works out no sine or cosine, finer than any eye tells apart.
constexpr size_t AZIMUTHS = 1024;
constexpr int AZIMUTH_SHIFT = 22;  // of a 32-bit random number, its top 10 bits
static_assert(size_t{1} << (32 - AZIMUTH_SHIFT) == AZIMUTHS);
// The rest of that number, the height: a share of 1 in steps of HEIGHT_STEP.
constexpr uint32_t HEIGHT_BITS = (1u << AZIMUTH_SHIFT) - 1u;
constexpr float HEIGHT_STEP = 1.0f / static_cast<float>(1u << AZIMUTH_SHIFT);
// A 16-bit half of a random number as a share of 1.
constexpr float HALF_STEP = 1.0f / 65536.0f;

const std::array<glm::vec2, AZIMUTHS>& Circle() {
  static const std::array<glm::vec2, AZIMUTHS> circle = [] {
    std::array<glm::vec2, AZIMUTHS> points;
    for (size_t i = 0; i < AZIMUTHS; ++i) {
      const float azimuth = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                            static_cast<float>(AZIMUTHS);
      points[i] = {std::cos(azimuth), std::sin(azimuth)};
    }
    return points;
  }();
  return circle;
}

template <class Action>
void ForEachArray(ParticleBurst::Pieces& pieces, Action action) {
  for (std::vector<float>* values :
       {&pieces.x, &pieces.y, &pieces.z, &pieces.vx, &pieces.vy, &pieces.vz, &pieces.size}) {
    action(*values);
  }
}

}  // namespace

void ParticleBurst::Awake() {
  _random.Seed(NextBurstSeed());
}

void ParticleBurst::OnEnable() {
  if (_fields._playOnAwake) Play();
}

void ParticleBurst::Play() {
  if (!isActiveAndEnabled() || _fields._count <= 0) return;
  const glm::vec3 origin = transform().position();
  const glm::vec3 lift(0.0f, _fields._upward + 1e-4f, 0.0f);
  const std::array<glm::vec2, AZIMUTHS>& circle = Circle();
  const size_t count = static_cast<size_t>(_fields._count);
  const size_t begin = MakeRoom(count);
  // Plain pointers: stores through a vector's own would make every store fetch them again.
  float* x = _pieces.x.data();
  float* y = _pieces.y.data();
  float* z = _pieces.z.data();
  float* vx = _pieces.vx.data();
  float* vy = _pieces.vy.data();
  float* vz = _pieces.vz.data();
  float* size = _pieces.size.data();
  for (size_t i = begin; i < begin + count; ++i) {
    // Two draws a piece, each split in two shares: the turn about the vertical (the top bits)
    // and the height, then the speed and the size (16 bits each), all finer than any eye tells
    // apart. A direction even over the sphere: an even height and an even turn.
    const uint32_t aim = _random.NextUInt();
    const uint32_t spread = _random.NextUInt();
    const glm::vec2 turn = circle[aim >> AZIMUTH_SHIFT];
    const float height = 2.0f * HEIGHT_STEP * static_cast<float>(aim & HEIGHT_BITS) - 1.0f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - height * height));
    const glm::vec3 around(ring * turn.x, height, ring * turn.y);
    const glm::vec3 direction = glm::normalize(around + lift);
    const float speedShare = HALF_STEP * static_cast<float>(spread >> 16);
    const float speed = _fields._speed * (0.5f + 0.5f * speedShare);
    const glm::vec3 velocity = direction * speed;
    x[i] = origin.x;
    y[i] = origin.y;
    z[i] = origin.z;
    vx[i] = velocity.x;
    vy[i] = velocity.y;
    vz[i] = velocity.z;
    size[i] = _fields._size * (0.6f + 0.4f * HALF_STEP * static_cast<float>(spread & 0xFFFFu));
  }
  // Throws of the same age stay of one age: one throw for all that start before time moves.
  if (!_throws.empty() && _throws.back().age == 0.0f) {
    _throws.back().end += static_cast<uint32_t>(count);
  } else {
    _throws.push_back({0.0f, static_cast<uint32_t>(begin), static_cast<uint32_t>(begin + count)});
  }
}

size_t ParticleBurst::MakeRoom(size_t count) {
  const size_t first = _throws.empty() ? 0 : _throws.front().begin;
  const size_t end = _throws.empty() ? 0 : _throws.back().end;
  const size_t length = _pieces.x.size();
  if (end + count + PIECE_SLACK <= length) return end;
  // The places of ended throws are taken back before the arrays grow.
  if (first > 0) {
    ForEachArray(_pieces, [&](std::vector<float>& values) {
      std::copy(values.begin() + first, values.begin() + end, values.begin());
    });
    for (Throw& thrown : _throws) {
      thrown.begin -= first;
      thrown.end -= first;
    }
  }
  const size_t needed = end - first + count + PIECE_SLACK;
  if (needed > length) {
    ForEachArray(_pieces,
                 [&](std::vector<float>& values) { values.resize(std::max(needed, 2 * length)); });
  }
  return end - first;
}

void ParticleBurst::Update() {
  if (_throws.empty()) return;
  const float dt = Time::deltaTime();
  for (Throw& thrown : _throws) thrown.age += dt;
  // An older throw has had the same steps added to a larger start, so it is at least as old:
  // the ended throws come first.
  const float lifetime = _fields._lifetime;
  _throws.erase(_throws.begin(),
                std::find_if(_throws.begin(), _throws.end(),
                             [&](const Throw& thrown) { return thrown.age < lifetime; }));
  if (_throws.empty()) return;
  MovePieces(_throws.front().begin, _throws.back().end, dt);
}

void ParticleBurst::MovePieces(size_t begin, size_t end, float dt) {
  // Plain pointers: stores through a vector's own would make every load fetch them again.
  float* x = _pieces.x.data();
  float* y = _pieces.y.data();
  float* z = _pieces.z.data();
  float* vx = _pieces.vx.data();
  float* vy = _pieces.vy.data();
  float* vz = _pieces.vz.data();
  const float* size = _pieces.size.data();
  const float fall = _fields._gravity * dt;
  for (size_t i = begin; i < end; i += FLOAT_LANES) {
    const FloatLanes across = LoadLanes(vx + i);
    const FloatLanes up = LoadLanes(vy + i) - fall;
    const FloatLanes along = LoadLanes(vz + i);
    const FloatLanes height = LoadLanes(y + i) + up * dt;
    StoreLanes(x + i, LoadLanes(x + i) + across * dt);
    StoreLanes(z + i, LoadLanes(z + i) + along * dt);
    // A piece that went below the ground sits on it and bounces back, slowed: chosen lane by
    // lane, with a factor of one where nothing changes.
    const FloatLanes floor = LoadLanes(size + i) * 0.5f;
    const auto bounced = height < floor;
    StoreLanes(y + i, bounced ? floor : height);
    StoreLanes(vy + i, up * (bounced ? SpreadLanes(-BOUNCE) : SpreadLanes(1.0f)));
    const FloatLanes kept = bounced ? SpreadLanes(FRICTION) : SpreadLanes(1.0f);
    StoreLanes(vx + i, across * kept);
    StoreLanes(vz + i, along * kept);
  }
}

ParticleBurst::Fade ParticleBurst::FadeAt(float age) const {
  const float left = 1.0f - age / std::max(_fields._lifetime, 1e-6f);
  return {std::sqrt(std::clamp(left, 0.0f, 1.0f)),
          _fields._color.a * std::clamp(left / FADE_SHARE, 0.0f, 1.0f)};
}

void ParticleBurst::LoadFields(FieldReader& reader) {
  reader.Read(_fields);
  if (_fields._playsAtOnce < 1) reader.context().Fail("_playsAtOnce", "must be at least 1");
  // The room now, when the object is made: a pooled or replayed effect's bursts in play then
  // allocate nothing.
  const auto plays = static_cast<size_t>(_fields._playsAtOnce);
  const size_t count = static_cast<size_t>(std::max(_fields._count, 0)) * plays;
  ForEachArray(_pieces, [&](std::vector<float>& values) {
    values.resize(std::max(values.size(), count + PIECE_SLACK));
  });
  _throws.reserve(plays);
}

}  // namespace engine
