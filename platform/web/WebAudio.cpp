/*
 * Plays the engine's effects through the browser's audio graph. A play first gets a buffer for its
 * effect and rounded pitch, synthesised in C++ and copied into the page when it is not there yet,
 * then a script function joins a fresh source and gain to the effects or the music output. Loops
 * also get a voice number, recorded both in the C++ map and in the page's table, by which later
 * volume, pitch and stop calls find them. The sample rate from opening the context tells whether
 * sound is available, and the calls test it, or the loop map, before they reach into the page.
 */
#include "platform/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sdl2/SoundSynth.h"

// The audio graph lives on the Module object: a context, a gain for the effects and one for the
// music, the buffers by id and the playing loops by voice.
EM_JS(int, OpenWebAudio, (), {
  const Context = window.AudioContext || window.webkitAudioContext;
  if (!Context) return 0;
  const context = new Context();
  const audio = {context : context, buffers : [], loops : {}, wanted : false};
  audio.effects = context.createGain();
  audio.music = context.createGain();
  audio.effects.connect(context.destination);
  audio.music.connect(context.destination);
  // Sound only once a person has touched the page, and only while it is seen and focused.
  const audible = function() { return audio.wanted && !document.hidden && document.hasFocus(); };
  const follow = function() {
    // Suspending halts the context's own clock, so a running loop goes on from where it was when
    // the page comes back.
    if (audible()) context.resume(); else if (context.state === "running") context.suspend();
  };
  const unlock = function() { audio.wanted = true; follow(); };
  for (const name of ["pointerdown", "touchend", "keydown"]) {
    // Capturing on the window sees the gesture before a handler deeper in the page could stop it.
    window.addEventListener(name, unlock, {capture : true, passive : true});
  }
  document.addEventListener("visibilitychange", follow);
  window.addEventListener("blur", follow);
  window.addEventListener("focus", follow);
  Module.brickfireAudio = audio;
  return context.sampleRate;
});

EM_JS(void, CloseWebAudio, (), {
  const audio = Module.brickfireAudio;
  if (audio) audio.context.close();
  Module.brickfireAudio = null;
});

// The heap view is indexed by floats, so the byte address is divided by four: address 4096 is
// element 1024. An empty effect still gets one silent sample, since a buffer of length zero is
// refused. The list of buffers only grows, so a returned index stays good until the audio is
// closed.
EM_JS(int, MakeWebAudioBuffer, (const float* samples, int count, int sampleRate), {
  const audio = Module.brickfireAudio;
  const buffer = audio.context.createBuffer(1, Math.max(count, 1), sampleRate);
  buffer.getChannelData(0).set(HEAPF32.subarray(samples >> 2, (samples >> 2) + count));
  audio.buffers.push(buffer);
  return audio.buffers.length - 1;
});

// A Web Audio source can be started only once, so each play builds its own. Voice 0 marks a
// one-shot, which is not recorded and cannot be changed later.
EM_JS(void, PlayWebAudio, (int buffer, float volume, int music, int voice, float rate), {
  const audio = Module.brickfireAudio;
  const source = audio.context.createBufferSource();
  source.buffer = audio.buffers[buffer];
  source.playbackRate.value = rate;
  const gain = audio.context.createGain();
  gain.gain.value = volume;
  source.connect(gain);
  gain.connect(music ? audio.music : audio.effects);
  if (voice > 0) {
    source.loop = true;
    audio.loops[voice] = {source : source, gain : gain};
  }
  source.start();
});

// A rate of zero leaves the playback speed alone and changes just the volume.
EM_JS(void, SetWebAudioLoop, (int voice, float volume, float rate), {
  const loop = Module.brickfireAudio.loops[voice];
  if (!loop) return;
  loop.gain.gain.value = volume;
  if (rate > 0) loop.source.playbackRate.value = rate;
});

EM_JS(void, StopWebAudioLoop, (int voice), {
  const audio = Module.brickfireAudio;
  const loop = audio.loops[voice];
  if (!loop) return;
  loop.source.stop();
  delete audio.loops[voice];
});

EM_JS(void, SetWebAudioGains, (float effects, float music), {
  const audio = Module.brickfireAudio;
  audio.effects.gain.value = effects;
  audio.music.gain.value = music;
});

namespace platform::web {
namespace {

constexpr int PITCH_STEPS = 20;  // one-shots are made again per 1/20 of pitch, as on the desktop

}  // namespace

WebAudio::WebAudio() : sampleRate_(OpenWebAudio()) {}

WebAudio::~WebAudio() {
  if (available()) CloseWebAudio();
}

int WebAudio::BufferFor(engine::SoundEffect effect, float pitch) {
  // Pitch 1.03 gives 20.6, rounded to step 21 and synthesised at 1.05. Nearby pitches share that
  // buffer, which bounds how many are made; anything that rounds below 1 uses step 1, pitch 0.05.
  const int step = std::max(1, static_cast<int>(std::lround(pitch * PITCH_STEPS)));
  const auto key = std::pair(effect, step);
  if (const auto found = buffers_.find(key); found != buffers_.end()) return found->second;
  const std::vector<float> samples = platform::sdl2::SynthesizeEffect(
      effect, sampleRate_, static_cast<float>(step) / PITCH_STEPS);
  const int buffer =
      MakeWebAudioBuffer(samples.data(), static_cast<int>(samples.size()), sampleRate_);
  buffers_[key] = buffer;
  return buffer;
}

void WebAudio::PlayOneShot(engine::SoundEffect effect, float volume, float pitch) {
  if (!available()) return;
  PlayWebAudio(BufferFor(effect, pitch), volume, effect == engine::SoundEffect::Music, 0, 1.0f);
}

int WebAudio::StartLoop(engine::SoundEffect effect, float volume, float pitch) {
  if (!available()) return 0;
  const int voice = ++lastVoice_;
  // The motor's pitch glides with the steering: its half-second loop, made once, is played
  // faster or slower. Other loops keep the pitch they started with.
  const bool motor = effect == engine::SoundEffect::Motor;
  // At pitch 1.3 the motor takes the buffer of step 20 and plays it at rate 1.3, while another
  // effect takes the buffer of step 26 at rate 1.
  PlayWebAudio(BufferFor(effect, motor ? 1.0f : pitch), volume,
               effect == engine::SoundEffect::Music, voice, motor ? pitch : 1.0f);
  loops_[voice] = effect;
  return voice;
}

void WebAudio::SetLoop(int voice, float volume, float pitch) {
  const auto found = loops_.find(voice);
  if (found == loops_.end()) return;
  SetWebAudioLoop(voice, volume, found->second == engine::SoundEffect::Motor ? pitch : 0.0f);
}

void WebAudio::StopLoop(int voice) {
  // Without Web Audio no voice was ever recorded, so this test also keeps the call away from a
  // page state that does not exist.
  if (loops_.erase(voice) == 0) return;
  StopWebAudioLoop(voice);
}

void WebAudio::SetGains(float effects, float music) {
  if (!available()) return;
  SetWebAudioGains(effects, music);
}

}  // namespace platform::web
