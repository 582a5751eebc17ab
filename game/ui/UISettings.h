#pragma once
// The settings pop-up (from the menu and from the pause menu): sound effects, music, vibration
// and reduce motion, each saved in the preferences ("SoundEffects", "Music", "Vibration",
// "ReduceMotion": 1 on, 0 off; the first three on by default, the last off) and applied at once. It also plays the music, mutes everything while the window is out of the
// player's attention, and rumbles on a hit on the tank and on a loss.

#include "engine/Component.h"
#include "engine/Event.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/content/FieldsFwd.h"
#include "game/ui/UIToggle.h"

namespace game {

class UISettings : public engine::Component {
 public:
  static constexpr const char* EFFECTS_KEY = "SoundEffects";
  static constexpr const char* MUSIC_KEY = "Music";
  static constexpr const char* VIBRATION_KEY = "Vibration";

  struct Fields {
    engine::Ref<engine::GameObject> settingsPopup;
    engine::Ref<UIToggle> effectsToggle;
    engine::Ref<UIToggle> musicToggle;
    engine::Ref<UIToggle> vibrationToggle;
    engine::Ref<UIToggle> reduceMotionToggle;
    float musicVolume = 0.45f;
    template <class V>
    void VisitFields(V& visit) {
      visit("settingsPopup", settingsPopup);
      visit("effectsToggle", effectsToggle);
      visit("musicToggle", musicToggle);
      visit("vibrationToggle", vibrationToggle);
      visit("reduceMotionToggle", reduceMotionToggle);
      visit("musicVolume", musicVolume);
    }
  };

  void LoadFields(engine::FieldReader& reader) override;
  Fields& fields() { return _fields; }

  void Open();
  void Close();
  // The saved settings, applied to the sound and the vibration.
  static void ApplySaved();

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  void Bind(const engine::Ref<UIToggle>& toggle, const char* key, void (*apply)(bool),
            bool byDefault = true);

  Fields _fields;
  engine::Subscription _onFocus;
  engine::Subscription _onLose;
  engine::Subscription _onPlayerHit;
};

}  // namespace game
