#pragma once
// SDL2_mixer opened at run time, when a window with sound starts: linked at start, the mixer and
// its decoders (MOD, MIDI, FLAC, Opus, MP3...) would load with every run, headless ones too, and
// run their static initialisers, for a game that plays only effects made in code. Only the calls
// the game makes are looked up.

#include <SDL_mixer.h>

#include <string>

namespace platform::sdl2 {

struct MixerLibrary {
  decltype(&::Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
  decltype(&::Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&::Mix_ReserveChannels) ReserveChannels = nullptr;
  decltype(&::Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&::Mix_Volume) Volume = nullptr;
  decltype(&::Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&::Mix_RegisterEffect) RegisterEffect = nullptr;
  decltype(&::Mix_UnregisterAllEffects) UnregisterAllEffects = nullptr;
  decltype(&::Mix_CloseAudio) CloseAudio = nullptr;

  // Loads the library (it stays loaded for the process) and finds every call; on failure it
  // returns nothing and `problem` says what is missing.
  static const MixerLibrary* Open(std::string& problem);
};

}  // namespace platform::sdl2
