// Sound sources against a recording backend, and the effects made in code.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/Audio.h"
#include "engine/World.h"
#include "platform/sdl2/SoundSynth.h"

namespace platform {
namespace {

// Writes the calls it receives down as short strings in one list, so a test can compare both what
// reached the backend and in which order. Volumes are left out, so a change of volume alone would
// not show.
class RecordingAudio final : public engine::AudioBackend {
 public:
  void PlayOneShot(engine::SoundEffect, float, float pitch) override {
    // std::to_string gives a float six decimals, so 1.2f becomes "1.200000" and the first three
    // characters leave "1.2". This hides float rounding and suits pitches below 10.
    calls.push_back("shot " + std::to_string(pitch).substr(0, 3));
  }
  int StartLoop(engine::SoundEffect, float, float) override {
    calls.push_back("start");
    // An arbitrary voice number. Seeing it again in "set 7" and "stop 7" proves that the source
    // hands back the voice it was given.
    return 7;
  }
  void SetLoop(int voice, float, float pitch) override {
    calls.push_back("set " + std::to_string(voice) + " " + std::to_string(pitch).substr(0, 3));
  }
  void StopLoop(int voice) override { calls.push_back("stop " + std::to_string(voice)); }

  std::vector<std::string> calls;
};

TEST(AudioSourceTest, AMotorLoopFollowsItsPitchAndStopsWithItsObject) {
  RecordingAudio audio;
  engine::Audio::SetBackend(&audio);
  {
    engine::World world;
    engine::GameObject* tank = world.CreateGameObject("Tank");
    auto* hum = tank->AddComponent<engine::AudioSource>();
    hum->SetClip(engine::SoundEffect::Motor);
    hum->SetLoop(true);
    hum->Play();
    EXPECT_TRUE(hum->isPlaying());
    hum->SetPitch(1.2f);
    auto* gun = tank->AddComponent<engine::AudioSource>();
    gun->SetPitch(0.8f);
    gun->Play();
    EXPECT_FALSE(gun->isPlaying());  // a one-shot is not a playing loop
    tank->SetActive(false);
    EXPECT_FALSE(hum->isPlaying());
    gun->Play();  // an inactive source stays silent
  }
  EXPECT_EQ(audio.calls, (std::vector<std::string>{"start", "set 7 1.2", "shot 0.8", "stop 7"}));
}

TEST(SoundSynthTest, EveryEffectIsAudibleBoundedAndShorterWhenHigher) {
  for (const auto& [effect, name] : engine::EnumNames<engine::SoundEffect>::VALUES) {
    const std::vector<float> normal = sdl2::SynthesizeEffect(effect, 44100, 1.0f);
    const std::vector<float> higher = sdl2::SynthesizeEffect(effect, 44100, 1.5f);
    ASSERT_FALSE(normal.empty()) << name;
    float peak = 0.0f;
    for (const float sample : normal) peak = std::max(peak, std::abs(sample));
    EXPECT_GT(peak, 0.1f) << name;
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_LT(higher.size(), normal.size()) << name;
  }
}

TEST(SoundSynthTest, TheMusicLoopsEightSecondsWithoutAClick) {
  const std::vector<float> music = sdl2::SynthesizeEffect(engine::SoundEffect::Music, 44100, 1.0f);
  EXPECT_EQ(music.size(), 8u * 44100u);
  // The end meets the start: both near silence, so the loop has no seam.
  EXPECT_LT(std::abs(music.front()), 0.02f);
  EXPECT_LT(std::abs(music.back()), 0.02f);
}

// The player's switches and the window's focus reach the backend as gains, at once.
TEST(AudioSwitchesTest, EffectsMusicAndFocusCombineIntoTheGains) {
  struct GainsAudio final : engine::AudioBackend {
    void PlayOneShot(engine::SoundEffect, float, float) override {}
    int StartLoop(engine::SoundEffect, float, float) override { return 1; }
    void SetLoop(int, float, float) override {}
    void StopLoop(int) override {}
    void SetGains(float effectsGain, float musicGain) override {
      effects = effectsGain;
      music = musicGain;
    }
    float effects = -1.0f;
    float music = -1.0f;
  } audio;
  engine::World world;
  engine::Audio::SetBackend(&audio);
  struct Case {
    bool effectsOn, musicOn, focusMuted;
    float effects, music;
  };
  for (const Case c : {Case{true, true, false, 1, 1}, Case{false, true, false, 0, 1},
                       Case{true, false, false, 1, 0}, Case{true, true, true, 0, 0}}) {
    engine::Audio::SetEffectsOn(c.effectsOn);
    engine::Audio::SetMusicOn(c.musicOn);
    engine::Audio::SetFocusMuted(c.focusMuted);
    EXPECT_EQ(audio.effects, c.effects);
    EXPECT_EQ(audio.music, c.music);
  }
}

}  // namespace
}  // namespace platform
