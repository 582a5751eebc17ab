#include "engine/render/ParticleBurst.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <numbers>

#include "engine/ColorFields.h"
#include "engine/Time.h"
#include "engine/Transform.h"
#include "engine/WorldLocal.h"
#include "engine/content/Fields.h"

namespace engine {
namespace {

constexpr float BOUNCE = 0.35f;      // share of the fall speed kept on a bounce
constexpr float FRICTION = 0.6f;     // share of the ground speed kept on a bounce
constexpr float FADE_SHARE = 0.35f;  // the last part of a lifetime fades out

uint64_t NextBurstSeed() {
  static WorldLocal<uint64_t> bursts;
  return ++*bursts;
}

}  // namespace

void ParticleBurst::Awake() {
  _random.Seed(NextBurstSeed());
}

void ParticleBurst::OnEnable() {
  if (_fields._playOnAwake) Play();
}

void ParticleBurst::Play() {
  if (!isActiveAndEnabled()) return;
  const glm::vec3 origin = transform().position();
  const float pi = std::numbers::pi_v<float>;
  for (int i = 0; i < _fields._count; ++i) {
    const float azimuth = 2.0f * pi * _random.NextFloat();
    const float height = 2.0f * _random.NextFloat() - 1.0f;
    const float ring = std::sqrt(std::max(0.0f, 1.0f - height * height));
    const glm::vec3 around(ring * std::cos(azimuth), height, ring * std::sin(azimuth));
    const glm::vec3 direction = glm::normalize(around + glm::vec3(0.0f, _fields._upward, 0.0f) +
                                               glm::vec3(0.0f, 1e-4f, 0.0f));
    const float speed = _fields._speed * (0.5f + 0.5f * _random.NextFloat());
    const float size = _fields._size * (0.6f + 0.4f * _random.NextFloat());
    _particles.push_back({origin, direction * speed, 0.0f, size});
  }
}

void ParticleBurst::Update() {
  const float dt = Time::deltaTime();
  for (Particle& particle : _particles) {
    particle.age += dt;
    particle.velocity.y -= _fields._gravity * dt;
    particle.position += particle.velocity * dt;
    const float floor = particle.size * 0.5f;
    if (particle.position.y < floor) {
      particle.position.y = floor;
      particle.velocity.y = -particle.velocity.y * BOUNCE;
      particle.velocity.x *= FRICTION;
      particle.velocity.z *= FRICTION;
    }
  }
  std::erase_if(_particles, [&](const Particle& p) { return p.age >= _fields._lifetime; });
}

ParticleBurst::Fade ParticleBurst::FadeAt(float age) const {
  const float left = 1.0f - age / std::max(_fields._lifetime, 1e-6f);
  return {std::sqrt(std::clamp(left, 0.0f, 1.0f)),
          _fields._color.a * std::clamp(left / FADE_SHARE, 0.0f, 1.0f)};
}

void ParticleBurst::LoadFields(FieldReader& reader) {
  reader.Read(_fields);
  // Room for one burst now, when the object is made: a pooled effect's first burst in play then
  // allocates nothing.
  _particles.reserve(static_cast<size_t>(std::max(_fields._count, 0)));
}

}  // namespace engine
