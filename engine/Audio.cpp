/*
 * Routes sounds from AudioSource components to the installed backend, or to a silent one. Three
 * switches are reduced to two gains, and each setter that changes a switch or the backend sends
 * them again, which keeps the two in step. A looping source remembers its voice id, through which
 * later volume, pitch and stop calls reach it.
 */
#include "engine/Audio.h"

#include "engine/WorldLocal.h"
#include "engine/content/Fields.h"

namespace engine {
namespace {

class SilentAudio final : public AudioBackend {
 public:
  void PlayOneShot(SoundEffect, float, float) override {}
  // Loops get an id, so that sources keep their playing state as they would with sound.
  int StartLoop(SoundEffect, float, float) override { return ++lastVoice_; }
  void SetLoop(int, float, float) override {}
  void StopLoop(int) override {}

 private:
  // Incremented before use, so the first id is 1; AudioSource reads 0 as not playing.
  int lastVoice_ = 0;
};

SilentAudio& Silent() {
  static WorldLocal<SilentAudio> silent;
  return *silent;
}

AudioBackend*& InstalledBackend() {
  static WorldLocal<AudioBackend*> backend;
  return *backend;
}

struct Switches {
  bool effects = true;
  bool music = true;
  bool focusMuted = false;
};

Switches& AudioSwitches() {
  static WorldLocal<Switches> switches;
  return *switches;
}

// With effects on and music off the gains are 1 and 0. Focus muting makes both 0 but leaves the
// two switches alone, so the player's choice returns with the focus.
void ApplyGains() {
  const Switches& state = AudioSwitches();
  const float heard = state.focusMuted ? 0.0f : 1.0f;
  Audio::backend().SetGains(state.effects ? heard : 0.0f, state.music ? heard : 0.0f);
}

}  // namespace

void Audio::SetBackend(AudioBackend* backend) {
  InstalledBackend() = backend;
  // Without this a new backend would get no gains until a switch is next set.
  ApplyGains();
}

void Audio::SetEffectsOn(bool on) {
  AudioSwitches().effects = on;
  ApplyGains();
}

void Audio::SetMusicOn(bool on) {
  AudioSwitches().music = on;
  ApplyGains();
}

void Audio::SetFocusMuted(bool muted) {
  AudioSwitches().focusMuted = muted;
  ApplyGains();
}

bool Audio::effectsOn() { return AudioSwitches().effects; }
bool Audio::musicOn() { return AudioSwitches().music; }
bool Audio::focusMuted() { return AudioSwitches().focusMuted; }

AudioBackend& Audio::backend() {
  return InstalledBackend() ? *InstalledBackend() : Silent();
}

void AudioSource::SetVolume(float volume) {
  _fields._volume = volume;
  // One-shots never set _voice, so a change reaches a running loop alone; otherwise the value
  // waits for the next Play.
  if (_voice != 0) Audio::backend().SetLoop(_voice, _fields._volume, _fields._pitch);
}

void AudioSource::SetPitch(float pitch) {
  _fields._pitch = pitch;
  if (_voice != 0) Audio::backend().SetLoop(_voice, _fields._volume, _fields._pitch);
}

void AudioSource::Play() {
  if (!isActiveAndEnabled()) return;
  if (!_fields._loop) {
    Audio::backend().PlayOneShot(_fields._clip, _fields._volume, _fields._pitch);
    return;
  }
  // Overwriting _voice while a loop runs would lose the id needed to stop it.
  Stop();
  _voice = Audio::backend().StartLoop(_fields._clip, _fields._volume, _fields._pitch);
}

// Clearing the id makes a repeated call do nothing.
void AudioSource::Stop() {
  if (_voice == 0) return;
  Audio::backend().StopLoop(_voice);
  _voice = 0;
}

void AudioSource::OnEnable() {
  if (_fields._playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::LoadFields(FieldReader& reader) { reader.Read(_fields); }

}  // namespace engine
