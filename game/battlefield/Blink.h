#pragma once
// The hit blink of a block: whenever the effect player on the same object plays, the renderer's
// material property jumps to `_force` × intensity and fades back to 0 over `_duration`. Which
// property it drives is chosen by the block at set-up (the emission, or the outline width when
// the outlined style is on). Left out under the reduce-motion setting.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "engine/render/MeshRenderer.h"

namespace game {

class Blink : public engine::Component {
 public:
  static constexpr std::string_view EMISSION_PROPERTY = "_EmissionForce";
  static constexpr std::string_view OUTLINE_PROPERTY = "_SelfShadingSizeExtra";

  struct Fields {
    engine::Ref<engine::MeshRenderer> _renderer;
    float _force = 1.0f;
    float _duration = 0.15f;  // seconds
    template <class V>
    void VisitFields(V& visit) {
      visit("_renderer", _renderer);
      visit("_force", _force);
      visit("_duration", _duration);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;

  // A renderer that blinks keeps a material of its own for life: MakeOwnLook makes it, with the
  // blink's properties in it, when the renderer's owner is made, and TakeLook gives it the look
  // of `shared` in place (what a renderer draws of a material: its colour, texture, texture
  // offset and scale, and emission; and the blink's properties). Sharing `shared` instead would
  // make the next blink copy it, and copying a whole material rebuilds its named properties,
  // which allocates.
  static void MakeOwnLook(engine::MeshRenderer& renderer);
  static void TakeLook(engine::MeshRenderer& renderer, const engine::Material& shared);

  // The property a blink drives from now on; the one driven so far goes back to 0.
  void SetProperty(std::string_view property);
  const std::string& Property() const { return _property; }

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Play(float intensity);
  engine::Routine Fade();
  void Set(float value);

  Fields _fields;
  std::string _property{EMISSION_PROPERTY};
  float _value = 0.0f;  // last value set, so that a block at rest writes nothing
  float _from = 0.0f;     // the value of the last play, fading to 0
  float _elapsed = 0.0f;  // seconds of fade since the last play
  uint64_t _playedFrame = 0;
  engine::Subscription _onPlay;
  engine::RoutineHandle _fade;
};

}  // namespace game
