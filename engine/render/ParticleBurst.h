#pragma once
// A burst of small pieces for impacts and deaths: Play throws `_count` pieces from the object's
// position, up and outwards; they fall, bounce on the ground (y = 0), shrink and fade over their
// lifetime. Simulated on game time, so the pieces freeze when time stops. Its pieces draw with
// the blocks, in one instanced draw per mesh.

#include <glm/vec3.hpp>
#include <vector>

#include "engine/Color.h"
#include "engine/Component.h"
#include "engine/Random.h"
#include "engine/content/FieldsFwd.h"
#include "engine/render/Mesh.h"

namespace engine {

class ParticleBurst : public Component {
 public:
  struct Fields {
    int _count = 12;
    float _lifetime = 0.6f;  // seconds
    float _speed = 6.0f;     // units per second at the start, each piece between half and all
    float _size = 0.3f;      // edge of a piece at the start
    float _gravity = 15.0f;  // units per second squared, downwards
    float _upward = 0.8f;    // 0: all directions alike; larger: more up than out
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    PrimitiveMesh _mesh = PrimitiveMesh::Box;
    bool _playOnAwake = false;
    template <class V>
    void VisitFields(V& visit) {
      visit("_count", _count);
      visit("_lifetime", _lifetime);
      visit("_speed", _speed);
      visit("_size", _size);
      visit("_gravity", _gravity);
      visit("_upward", _upward);
      visit("_color", _color);
      visit("_mesh", _mesh);
      visit("_playOnAwake", _playOnAwake);
    }
  };

  struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float size;
  };

  void LoadFields(FieldReader& reader) override;

  // A new burst at the object's position, added to any pieces still flying.
  void Play();
  // All pieces vanish.
  void Stop() { _particles.clear(); }
  bool isPlaying() const { return !_particles.empty(); }

  const Color& color() const { return _fields._color; }
  void SetColor(const Color& color) { _fields._color = color; }
  PrimitiveMesh mesh() const { return _fields._mesh; }
  float lifetime() const { return _fields._lifetime; }
  const std::vector<Particle>& particles() const { return _particles; }

  // How far the pieces of an age have faded: each is drawn at `sizeShare` of its size, in
  // `alpha`. The pieces of one throw share their age, so drawing reads this once per throw.
  struct Fade {
    float sizeShare;
    float alpha;
  };
  Fade FadeAt(float age) const;

 protected:
  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override { Stop(); }

 private:
  Fields _fields;
  std::vector<Particle> _particles;
  // Its own numbers: effects must not shift the game's random sequence.
  RandomSource _random;
};

}  // namespace engine
