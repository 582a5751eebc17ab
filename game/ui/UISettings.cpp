/*
 * Keeps each settings switch, its stored preference and its live effect in step. Start applies
 * what is saved before it binds the switches, so a missing switch loses only its control, not the
 * setting. From then on a press runs the listener made in Bind, which stores the choice and
 * applies it.
 */
#include "game/ui/UISettings.h"

#include "engine/content/Fields.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Haptics.h"
#include "engine/Preferences.h"
#include "engine/World.h"
#include "game/combat/Player.h"
#include "game/frame/GameStatus.h"
#include "game/frame/ReduceMotion.h"
#include "game/ui/UIToggle.h"

namespace game {
namespace {

constexpr float HIT_RUMBLE = 0.4f;
constexpr float HIT_RUMBLE_SECONDS = 0.12f;
constexpr float LOSE_RUMBLE = 0.9f;
constexpr float LOSE_RUMBLE_SECONDS = 0.45f;

// Zero reads as off and any other number as on; byDefault counts only while nothing is stored
// under the key.
bool Saved(const char* key, bool byDefault = true) {
  return engine::Preferences::GetInt(key, byDefault ? 1 : 0) != 0;
}

void ApplyEffects(bool on) { engine::Audio::SetEffectsOn(on); }
void ApplyMusic(bool on) { engine::Audio::SetMusicOn(on); }
void ApplyVibration(bool on) { engine::Haptics::SetEnabled(on); }

}  // namespace

void UISettings::ApplySaved() {
  ApplyEffects(Saved(EFFECTS_KEY));
  ApplyMusic(Saved(MUSIC_KEY));
  ApplyVibration(Saved(VIBRATION_KEY));
  ReduceMotion::LoadSaved();
}

void UISettings::Start() {
  ApplySaved();
  Bind(_fields.effectsToggle, EFFECTS_KEY, ApplyEffects);
  Bind(_fields.musicToggle, MUSIC_KEY, ApplyMusic);
  Bind(_fields.vibrationToggle, VIBRATION_KEY, ApplyVibration);
  Bind(_fields.reduceMotionToggle, ReduceMotion::KEY, ReduceMotion::Set, false);
  // The subscription hears only later changes, so the present focus is applied by hand first.
  engine::Audio::SetFocusMuted(!engine::Application::isFocused());
  _onFocus = engine::Application::focusChanged().Subscribe(
      [](bool focused) { engine::Audio::SetFocusMuted(!focused); });
  _onLose = GameStatus::LoseE.Subscribe(
      [] { engine::Haptics::Vibrate(LOSE_RUMBLE, LOSE_RUMBLE_SECONDS); });
  if (Player* player = world().FindObjectOfType<Player>(true)) {
    _onPlayerHit = player->OnTakeDamage.Subscribe(
        [](double) { engine::Haptics::Vibrate(HIT_RUMBLE, HIT_RUMBLE_SECONDS); });
  }
  if (auto* music = GetComponent<engine::AudioSource>()) {
    music->SetClip(engine::SoundEffect::Music);
    music->SetLoop(true);
    music->SetVolume(_fields.musicVolume);
    music->Play();
  }
}

// The mute is static audio state that outlives this object, so it is lifted here in case the
// window is unfocused now.
void UISettings::OnDestroy() { engine::Audio::SetFocusMuted(false); }

void UISettings::Bind(const engine::Ref<UIToggle>& toggle, const char* key, void (*apply)(bool),
                      bool byDefault) {
  UIToggle* shown = toggle.Get();
  if (!shown) return;
  // Leaves notify false, so showing the stored state does not write it back.
  shown->SetIsOn(Saved(key, byDefault));
  // Captures the key's pointer, not its text, so the string must outlive this listener.
  shown->onValueChanged().AddListener([key, apply](bool on) {
    engine::Preferences::SetInt(key, on ? 1 : 0);
    apply(on);
  });
}

void UISettings::Open() {
  if (engine::GameObject* popup = _fields.settingsPopup.Get()) popup->SetActive(true);
}

void UISettings::Close() {
  if (engine::GameObject* popup = _fields.settingsPopup.Get()) popup->SetActive(false);
}

void UISettings::LoadFields(engine::FieldReader& reader) { reader.Read(_fields); }

}  // namespace game
