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

}  // namespace

void Audio::SetBackend(AudioBackend* backend) {
  InstalledBackend() = backend;
}

AudioBackend& Audio::backend() {
  return InstalledBackend() ? *InstalledBackend() : Silent();
}

void AudioSource::SetVolume(float volume) {
  _fields._volume = volume;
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
  Stop();
  _voice = Audio::backend().StartLoop(_fields._clip, _fields._volume, _fields._pitch);
}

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
