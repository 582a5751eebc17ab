#include "platform/sdl2/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace platform::sdl2 {
namespace {

constexpr double TWO_PI = 2.0 * std::numbers::pi;
constexpr double MOTOR_FREQUENCY = 46.0;  // Hz at pitch 1

// Repeatable noise, so an effect sounds the same every time it is made.
class Noise {
 public:
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
  }

 private:
  uint32_t state_ = 22222u;
};

// The motor's waveform at `phase` turns: a buzzing saw softened by its octave.
float MotorWave(double phase) {
  const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
  return static_cast<float>(0.45 * saw + 0.35 * std::sin(TWO_PI * 2.0 * phase));
}

struct Shape {
  double seconds;
  // The sample at time t (seconds), given running noise and a one-pole filter state.
  float (*sample)(double t, double pitch, Noise& noise, float& filtered);
};

const Shape& ShapeOf(engine::SoundEffect effect) {
  using engine::SoundEffect;
  static const Shape SHOT{
      0.09, [](double t, double pitch, Noise& noise, float&) {
        const double frequency = (900.0 - 6000.0 * t) * pitch;
        const double tone = std::sin(TWO_PI * frequency * t) > 0.0 ? 0.35 : -0.35;
        return static_cast<float>((tone + 0.3 * noise.Next()) * std::exp(-t * 40.0));
      }};
  static const Shape HIT{
      0.08, [](double t, double pitch, Noise& noise, float&) {
        const double frequency = (220.0 - 1100.0 * t) * pitch;
        return static_cast<float>((0.7 * std::sin(TWO_PI * frequency * t) + 0.4 * noise.Next()) *
                                  std::exp(-t * 35.0));
      }};
  static const Shape BURST{
      0.35, [](double t, double pitch, Noise& noise, float& filtered) {
        filtered += 0.15f * (noise.Next() - filtered);
        return static_cast<float>(1.6 * filtered * std::exp(-t * 9.0) +
                                  0.5 * std::sin(TWO_PI * 90.0 * pitch * t) * std::exp(-t * 14.0));
      }};
  static const Shape EXPLOSION{
      0.8, [](double t, double pitch, Noise& noise, float& filtered) {
        filtered += 0.06f * (noise.Next() - filtered);
        return static_cast<float>(2.6 * filtered * std::exp(-t * 4.5) +
                                  0.5 * std::sin(TWO_PI * 55.0 * pitch * t) * std::exp(-t * 6.0));
      }};
  static const Shape CLICK{0.035, [](double t, double pitch, Noise&, float&) {
                             return static_cast<float>(0.6 * std::sin(TWO_PI * 1400.0 * pitch * t) *
                                                       std::exp(-t * 120.0));
                           }};
  // Whole turns of the base tone, so that the end meets the start.
  static const Shape MOTOR{23.0 / MOTOR_FREQUENCY,
                           [](double t, double pitch, Noise& noise, float&) {
                             return MotorWave(MOTOR_FREQUENCY * pitch * t) + 0.04f * noise.Next();
                           }};
  switch (effect) {
    case SoundEffect::Shot:
      return SHOT;
    case SoundEffect::Hit:
      return HIT;
    case SoundEffect::Burst:
      return BURST;
    case SoundEffect::Explosion:
      return EXPLOSION;
    case SoundEffect::Motor:
      return MOTOR;
    case SoundEffect::Click:
      return CLICK;
  }
  return CLICK;
}

}  // namespace

std::vector<float> SynthesizeEffect(engine::SoundEffect effect, int sampleRate, float pitch) {
  const double safePitch = std::clamp(static_cast<double>(pitch), 0.25, 4.0);
  const Shape& shape = ShapeOf(effect);
  const auto count = static_cast<size_t>(shape.seconds / safePitch * sampleRate);
  std::vector<float> samples(count);
  Noise noise;
  float filtered = 0.0f;
  for (size_t i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / sampleRate;
    samples[i] = std::clamp(shape.sample(t, safePitch, noise, filtered), -1.0f, 1.0f);
  }
  return samples;
}

float MotorHum::NextSample(float pitch, int sampleRate) {
  phase_ += MOTOR_FREQUENCY * std::clamp(static_cast<double>(pitch), 0.25, 4.0) / sampleRate;
  phase_ -= std::floor(phase_);
  return MotorWave(phase_);
}

}  // namespace platform::sdl2
