#pragma once
// Sound: a small set of effects that the platform generates in code (no audio files), played as
// one-shots or as looping voices whose pitch can follow the game (the motor hum). Game code uses
// AudioSource components; the platform installs a backend. Without one (headless runs, tests, a
// machine without an audio device) everything stays silent.

#include <array>
#include <string_view>
#include <utility>

#include "engine/Component.h"
#include "engine/content/FieldsFwd.h"

namespace engine {

// Music is the looping tune of the game; every other member is an effect.
enum class SoundEffect { Shot, Hit, Burst, Explosion, Motor, Click, Music };

template <>
struct EnumNames<SoundEffect> {
  static constexpr std::array VALUES{
      std::pair{SoundEffect::Shot, "Shot"},   std::pair{SoundEffect::Hit, "Hit"},
      std::pair{SoundEffect::Burst, "Burst"}, std::pair{SoundEffect::Explosion, "Explosion"},
      std::pair{SoundEffect::Motor, "Motor"}, std::pair{SoundEffect::Click, "Click"},
      std::pair{SoundEffect::Music, "Music"},
  };
};

class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void PlayOneShot(SoundEffect effect, float volume, float pitch) = 0;
  // A looping voice; returns its id (above 0), or 0 when nothing can play.
  virtual int StartLoop(SoundEffect effect, float volume, float pitch) = 0;
  virtual void SetLoop(int voice, float volume, float pitch) = 0;
  virtual void StopLoop(int voice) = 0;
  // Scales what plays and will play: effects by `effects`, the music by `music` (0 silences,
  // 1 is as asked). A backend that cannot mix keeps this default.
  virtual void SetGains(float effects, float music) {
    (void)effects;
    (void)music;
  }
};

class Audio {
 public:
  // The backend sounds are sent to; nullptr restores the silent one. Not owned.
  static void SetBackend(AudioBackend* backend);
  static AudioBackend& backend();

  // The player's settings and the window's attention, combined into the backend's gains: the
  // effects and the music each play while switched on and the window is focused.
  static void SetEffectsOn(bool on);
  static void SetMusicOn(bool on);
  static void SetFocusMuted(bool muted);
  static bool effectsOn();
  static bool musicOn();
  static bool focusMuted();
};

// A sound on a game object: a one-shot effect, or a loop (the motor hum) whose pitch and volume
// may change while it plays.
class AudioSource : public Component {
 public:
  struct Fields {
    SoundEffect _clip = SoundEffect::Shot;
    bool _loop = false;
    bool _playOnAwake = false;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    template <class V>
    void VisitFields(V& visit) {
      visit("_clip", _clip);
      visit("_loop", _loop);
      visit("_playOnAwake", _playOnAwake);
      visit("_volume", _volume);
      visit("_pitch", _pitch);
    }
  };

  void LoadFields(FieldReader& reader) override;

  SoundEffect clip() const { return _fields._clip; }
  void SetClip(SoundEffect clip) { _fields._clip = clip; }
  bool loop() const { return _fields._loop; }
  void SetLoop(bool loop) { _fields._loop = loop; }
  float volume() const { return _fields._volume; }
  void SetVolume(float volume);
  float pitch() const { return _fields._pitch; }
  void SetPitch(float pitch);

  // A one-shot plays over whatever plays already; a loop restarts.
  void Play();
  void Stop();
  // A looping source between Play and Stop.
  bool isPlaying() const { return _voice != 0; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Fields _fields;
  int _voice = 0;
};

}  // namespace engine
