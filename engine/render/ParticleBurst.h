#pragma once
// A burst of small pieces for impacts and deaths: Play throws `_count` pieces from the object's
// position, up and outwards; they fall, bounce on the ground (y = 0), shrink and fade over their
// lifetime. Simulated on game time, so the pieces freeze when time stops. Its pieces draw with
// the blocks, in one instanced draw per mesh.
//
// The pieces of one Play form a throw and share its age; every throw lives equally long, so
// throws end oldest first. Piece state is kept one array per quantity so that the simulation
// steps several pieces with each instruction. The arrays are made when the burst is, with room for
// `_playsAtOnce` plays flying together (an impact effect replayed at every hit needs many), so
// that playing allocates nothing until more fly at once.

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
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
    int _playsAtOnce = 1;  // plays whose pieces it has room for from the start, at least 1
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
      visit("_playsAtOnce", _playsAtOnce);
    }
  };

  // Where the pieces are and how they move, one array per quantity. Only the throws' places
  // hold flying pieces; the others hold ended ones or nothing. The arrays have one length, at
  // least `PIECE_SLACK` places past the last flying piece: the simulation steps the pieces in
  // groups, and the last group may overhang.
  struct Pieces {
    std::vector<float> x, y, z;     // centre
    std::vector<float> vx, vy, vz;  // units per second
    std::vector<float> size;        // edge at the start
    glm::vec3 position(size_t i) const { return {x[i], y[i], z[i]}; }
  };
  static constexpr size_t PIECE_SLACK = 3;
  // The pieces of one Play: [begin, end) of the arrays.
  struct Throw {
    float age;  // seconds
    uint32_t begin;
    uint32_t end;
  };

  void LoadFields(FieldReader& reader) override;

  // A new burst at the object's position, added to any pieces still flying.
  void Play();
  // All pieces vanish.
  void Stop() { _throws.clear(); }
  bool isPlaying() const { return !_throws.empty(); }

  const Color& color() const { return _fields._color; }
  void SetColor(const Color& color) { _fields._color = color; }
  PrimitiveMesh mesh() const { return _fields._mesh; }
  float lifetime() const { return _fields._lifetime; }
  // Oldest first.
  std::span<const Throw> throws() const { return _throws; }
  const Pieces& pieces() const { return _pieces; }

  // How far the pieces of an age have faded: each is drawn at `sizeShare` of its size, in
  // `alpha`. Drawing reads this once per throw.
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
  // The first place of room for `count` more pieces after the flying ones.
  size_t MakeRoom(size_t count);
  void MovePieces(size_t begin, size_t end, float dt);

  Fields _fields;
  Pieces _pieces;
  std::vector<Throw> _throws;
  // Its own numbers: effects must not shift the game's random sequence.
  RandomSource _random;
};

}  // namespace engine
