#pragma once
// The game's sound in the page, through Web Audio: the effects made by the same synthesiser as on
// the desktop, each a buffer made once per effect and pitch step, played through two gains (the
// effects and the music). The browser lets a page sound only after a person has touched it, so
// the audio context starts on the first tap, click or key; a hidden or unfocused page is silent
// until it is back, as a phone's game is.

#include <map>
#include <utility>

#include "engine/Audio.h"

namespace platform::web {

class WebAudio final : public engine::AudioBackend {
 public:
  WebAudio();
  ~WebAudio() override;
  WebAudio(const WebAudio&) = delete;
  WebAudio& operator=(const WebAudio&) = delete;

  // False when the browser has no Web Audio; nothing plays then.
  bool available() const { return sampleRate_ > 0; }

  void PlayOneShot(engine::SoundEffect effect, float volume, float pitch) override;
  int StartLoop(engine::SoundEffect effect, float volume, float pitch) override;
  void SetLoop(int voice, float volume, float pitch) override;
  void StopLoop(int voice) override;
  void SetGains(float effects, float music) override;

 private:
  // The buffer of an effect at a pitch step, made on first use.
  int BufferFor(engine::SoundEffect effect, float pitch);

  int sampleRate_ = 0;
  std::map<std::pair<engine::SoundEffect, int>, int> buffers_;
  int lastVoice_ = 0;
  std::map<int, engine::SoundEffect> loops_;
};

}  // namespace platform::web
