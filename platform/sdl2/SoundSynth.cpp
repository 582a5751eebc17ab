#include "platform/sdl2/SoundSynth.h"

#include <algorithm>
#include <array>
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

// The tune: sixteen half-second steps of a light melody over a bass line, eight seconds that
// loop without a seam (every note dies away inside its own step).
constexpr double MUSIC_STEP = 0.5;
constexpr int MUSIC_STEPS = 16;

double NoteFrequency(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

float MusicSample(double t) {
  // Semitones from A4 (C major pentatonic, with a rest where the value is 99).
  static constexpr std::array<int, MUSIC_STEPS> MELODY{3, 7, 10, 7, 12, 10, 7, 5,
                                                       3, 5, 7, 99, 10, 7, 5, 3};
  static constexpr std::array<int, 4> BASS{-21, -16, -19, -14};  // C, F, D, G: one per bar
  const int step = std::clamp(static_cast<int>(t / MUSIC_STEP), 0, MUSIC_STEPS - 1);
  const double inStep = t - step * MUSIC_STEP;
  double value = 0.0;
  if (MELODY[step] != 99) {
    const double phase = NoteFrequency(MELODY[step]) * inStep;
    const double triangle = 4.0 * std::abs(phase - std::floor(phase + 0.5)) - 1.0;
    value += 0.22 * triangle * std::exp(-inStep * 6.0) * std::min(1.0, inStep * 200.0);
  }
  const double inBar = t - (step / 4) * 4 * MUSIC_STEP;
  const double bassEnvelope = std::exp(-inBar * 1.6) * std::min(1.0, inBar * 200.0) *
                              std::min(1.0, (4 * MUSIC_STEP - inBar) * 40.0);
  value += 0.18 * std::sin(TWO_PI * NoteFrequency(BASS[step / 4]) * inBar) * bassEnvelope;
  return static_cast<float>(value);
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
  static const Shape MUSIC{MUSIC_STEP * MUSIC_STEPS,
                           [](double t, double, Noise&, float&) { return MusicSample(t); }};
  switch (effect) {
    case SoundEffect::Music:
      return MUSIC;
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
