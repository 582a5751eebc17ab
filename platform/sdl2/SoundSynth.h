#pragma once
// The game's sound effects, made from waveforms in code: no audio files ship with the game.
// Mono samples in [-1, 1].

#include <vector>

#include "engine/Audio.h"

namespace platform::sdl2 {

// One play of an effect; a higher pitch plays it higher and shorter. The motor gives half a
// second that loops without a click.
std::vector<float> SynthesizeEffect(engine::SoundEffect effect, int sampleRate, float pitch);

// The motor hum generated as it plays, so that its pitch can glide with the steering.
class MotorHum {
 public:
  float NextSample(float pitch, int sampleRate);

 private:
  double phase_ = 0.0;  // in turns of the base tone
};

}  // namespace platform::sdl2
