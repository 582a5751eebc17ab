/*
 * Plays effects and loops on SDL2_mixer channels, from samples made in memory and cached per
 * effect and pitch step. The constructor must get through library, audio subsystem and device
 * before it sets open_; without that, the public calls return early or find no loop to act on.
 * Each channel below LOOP_CHANNELS pairs with the slot of the same index in loops_, and a voice
 * number ties the caller to its slot. Channel volumes combine the asked volume, the effects or
 * music gain and MASTER_VOLUME.
 */
#include "platform/sdl2/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Log.h"

namespace platform::sdl2 {
namespace {

constexpr int PITCH_STEPS = 20;  // one-shots are made again per 1/20 of pitch
constexpr float MASTER_VOLUME = 0.7f;

// Full volume gives 1.0 * 0.7 * 128 = 89.6, rounded to 90 of the mixer's 128.
int MixVolume(float volume) {
  return static_cast<int>(
      std::lround(std::clamp(volume * MASTER_VOLUME, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The clamp comes first because a scaled value past 1.0 would not fit in int16_t; -1.0 becomes
// -32767.
int16_t ToSample(float value) {
  return static_cast<int16_t>(std::lround(std::clamp(value, -1.0f, 1.0f) * 32767.0f));
}

}  // namespace

SdlAudio::SdlAudio() {
  std::string problem;
  mixer_ = MixerLibrary::Open(problem);
  if (!mixer_) {
    engine::Debug::LogWarning("Audio: SDL2_mixer is missing (" + problem +
                              "); the game runs silent");
    return;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    engine::Debug::LogWarning(std::string("Audio: no sound device (") + SDL_GetError() +
                              "); the game runs silent");
    return;
  }
  // Exactly this format (SDL converts for the device), so the effects need no conversion.
  if (mixer_->OpenAudioDevice(sampleRate_, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    engine::Debug::LogWarning(std::string("Audio: no sound device (") + SDL_GetError() +
                              "); the game runs silent");
    // Undone here because open_ stays false, and the destructor then skips its own cleanup.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  mixer_->AllocateChannels(CHANNELS);
  // The -1 that PlayOneShot passes as channel then picks only from channels 4 to 23.
  mixer_->ReserveChannels(LOOP_CHANNELS);
  open_ = true;
}

SdlAudio::~SdlAudio() {
  if (!open_) return;
  // Playback must end before the members are destroyed: the channels read samples owned by
  // chunks_, and the hum callback uses a Loop owned by loops_.
  mixer_->HaltChannel(-1);
  for (int channel = 0; channel < LOOP_CHANNELS; ++channel) mixer_->UnregisterAllEffects(channel);
  mixer_->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudio::ChunkFor(engine::SoundEffect effect, float pitch) {
  // A pitch of 1.03 gives lround(20.6) = 21, so the effect is made at 1.05. The lower bound of 1
  // keeps the step positive.
  const int step = std::max(1, static_cast<int>(std::lround(pitch * PITCH_STEPS)));
  std::unique_ptr<Chunk>& cached = chunks_[{effect, step}];
  if (!cached) {
    cached = std::make_unique<Chunk>();
    const std::vector<float> mono =
        SynthesizeEffect(effect, sampleRate_, static_cast<float>(step) / PITCH_STEPS);
    cached->samples.reserve(mono.size() * 2);
    for (const float value : mono)
      cached->samples.insert(cached->samples.end(), 2, ToSample(value));
    // Zero tells SDL_mixer that the buffer is not its own to free. The samples vector owns it and
    // must not grow once abuf points into it.
    cached->chunk.allocated = 0;
    cached->chunk.abuf = reinterpret_cast<Uint8*>(cached->samples.data());
    cached->chunk.alen = static_cast<Uint32>(cached->samples.size() * sizeof(int16_t));
    cached->chunk.volume = MIX_MAX_VOLUME;
  }
  return &cached->chunk;
}

int SdlAudio::ChannelVolume(float volume, bool music) const {
  return MixVolume(volume * (music ? musicGain_ : effectsGain_));
}

void SdlAudio::PlayOneShot(engine::SoundEffect effect, float volume, float pitch) {
  if (!open_ || effectsGain_ <= 0.0f) return;
  const bool music = effect == engine::SoundEffect::Music;
  const int channel = mixer_->PlayChannelTimed(-1, ChunkFor(effect, pitch), 0, -1);
  // No free channel: in a storm of shots, one more is not missed.
  if (channel >= 0) mixer_->Volume(channel, ChannelVolume(volume, music));
}

void SdlAudio::SetGains(float effects, float music) {
  effectsGain_ = std::clamp(effects, 0.0f, 1.0f);
  musicGain_ = std::clamp(music, 0.0f, 1.0f);
  if (!open_) return;
  for (int channel = 0; channel < LOOP_CHANNELS; ++channel) {
    if (const Loop* loop = loops_[channel].get()) {
      mixer_->Volume(channel, ChannelVolume(loop->volume, loop->music));
    }
  }
  // One-shots already playing fade with the effects too (focus lost mid-explosion).
  for (int channel = LOOP_CHANNELS; channel < CHANNELS; ++channel) {
    // Only a zero gain touches running one-shots; above zero they keep the volume they started
    // with.
    if (effectsGain_ <= 0.0f) mixer_->HaltChannel(channel);
  }
}

void SdlAudio::GenerateHum(int, void* stream, int length, void* state) {
  auto& loop = *static_cast<Loop*>(state);
  auto* samples = static_cast<int16_t*>(stream);
  const float pitch = loop.pitch.load(std::memory_order_relaxed);
  // The length is in bytes, four to a stereo frame: 4096 bytes are 1024 frames.
  const size_t frames = static_cast<size_t>(length) / (2 * sizeof(int16_t));
  for (size_t i = 0; i < frames; ++i) {
    samples[2 * i] = samples[2 * i + 1] = ToSample(loop.hum.NextSample(pitch, loop.sampleRate));
  }
}

int SdlAudio::StartLoop(engine::SoundEffect effect, float volume, float pitch) {
  if (!open_) return 0;
  for (int channel = 0; channel < LOOP_CHANNELS; ++channel) {
    if (loops_[channel]) continue;
    auto loop = std::make_unique<Loop>();
    // Voices count up from 1, so a returned 0 can mean that no loop started.
    loop->voice = ++lastVoice_;
    loop->sampleRate = sampleRate_;
    loop->pitch = pitch;
    loop->volume = volume;
    loop->music = effect == engine::SoundEffect::Music;
    mixer_->Volume(channel, ChannelVolume(volume, loop->music));
    if (effect == engine::SoundEffect::Motor) {
      // The chunk only keeps the channel playing; the hum is written over it as it mixes.
      mixer_->RegisterEffect(channel, GenerateHum, nullptr, loop.get());
    }
    const bool hum = effect == engine::SoundEffect::Motor;
    if (mixer_->PlayChannelTimed(channel, ChunkFor(effect, hum ? 1.0f : pitch), -1, -1) < 0) {
      mixer_->UnregisterAllEffects(channel);
      return 0;
    }
    const int voice = loop->voice;
    // Moving the unique_ptr leaves the Loop at the same address, so the pointer registered with
    // the hum effect stays valid.
    loops_[channel] = std::move(loop);
    return voice;
  }
  return 0;  // every loop channel is busy
}

void SdlAudio::SetLoop(int voice, float volume, float pitch) {
  for (int channel = 0; channel < LOOP_CHANNELS; ++channel) {
    Loop* loop = loops_[channel].get();
    if (!loop || loop->voice != voice) continue;
    loop->pitch = pitch;
    loop->volume = volume;
    mixer_->Volume(channel, ChannelVolume(volume, loop->music));
  }
}

void SdlAudio::StopLoop(int voice) {
  for (int channel = 0; channel < LOOP_CHANNELS; ++channel) {
    if (!loops_[channel] || loops_[channel]->voice != voice) continue;
    // The order matters: the channel stops and the callback is removed before the Loop is freed,
    // since the audio thread reads it while mixing.
    mixer_->HaltChannel(channel);
    mixer_->UnregisterAllEffects(channel);
    loops_[channel].reset();
  }
}

}  // namespace platform::sdl2
