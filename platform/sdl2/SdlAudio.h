#pragma once
// Sound through SDL2_mixer, opened when the audio starts (see MixerLibrary.h). Effects are synthesised on first use (one per pitch step) and mixed
// on free channels; loops have channels of their own, and the motor hum is generated live on
// its channel so that its pitch follows the steering without restarting. Without an audio
// device or without the mixer library the problem is logged once and every call does nothing.

#include <SDL.h>

#include <array>
#include <atomic>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/Audio.h"
#include "platform/sdl2/MixerLibrary.h"
#include "platform/sdl2/SoundSynth.h"

namespace platform::sdl2 {

class SdlAudio final : public engine::AudioBackend {
 public:
  SdlAudio();
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  bool available() const { return open_; }

  void PlayOneShot(engine::SoundEffect effect, float volume, float pitch) override;
  int StartLoop(engine::SoundEffect effect, float volume, float pitch) override;
  void SetLoop(int voice, float volume, float pitch) override;
  void StopLoop(int voice) override;
  void SetGains(float effects, float music) override;

 private:
  static constexpr int LOOP_CHANNELS = 4;  // channels 0..3, kept out of the one-shots' way
  static constexpr int CHANNELS = 24;

  struct Chunk {
    std::vector<int16_t> samples;  // interleaved stereo
    Mix_Chunk chunk{};
  };
  // A loop's state, shared with the audio thread that mixes its channel. Only the motor's
  // pitch follows SetLoop; other loops keep the pitch they started with.
  struct Loop {
    int voice = 0;
    int sampleRate = 44100;
    std::atomic<float> pitch{1.0f};
    float volume = 1.0f;  // as asked, before the gain
    bool music = false;
    MotorHum hum;  // written by the audio thread only
  };

  Mix_Chunk* ChunkFor(engine::SoundEffect effect, float pitch);
  // The channel volume for `volume` of an effect or of the music, after the gains.
  int ChannelVolume(float volume, bool music) const;
  static void GenerateHum(int channel, void* stream, int length, void* loop);

  const MixerLibrary* mixer_ = nullptr;  // set when the library is found
  bool open_ = false;
  int sampleRate_ = 44100;
  std::map<std::pair<engine::SoundEffect, int>, std::unique_ptr<Chunk>> chunks_;
  std::array<std::unique_ptr<Loop>, LOOP_CHANNELS> loops_;
  int lastVoice_ = 0;
  float effectsGain_ = 1.0f;
  float musicGain_ = 1.0f;
};

}  // namespace platform::sdl2
