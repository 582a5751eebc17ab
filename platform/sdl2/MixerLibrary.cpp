/*
 * Resolves the SDL2_mixer calls from the shared library at run time into one process-wide table of
 * function pointers. Open loads the library and fills the table entry by entry. Callers get a
 * pointer to it only when every lookup succeeded, so they need no null check on single entries.
 */
#include "platform/sdl2/MixerLibrary.h"

#include <dlfcn.h>

namespace platform::sdl2 {
namespace {

constexpr const char* MIXER_SONAME = "libSDL2_mixer-2.0.so.0";

template <class F>
bool FindMixerCall(void* library, const char* name, F& call, std::string& problem) {
  call = reinterpret_cast<F>(dlsym(library, name));
  if (!call) problem = std::string(MIXER_SONAME) + " has no " + name;
  return call != nullptr;
}

}  // namespace

const MixerLibrary* MixerLibrary::Open(std::string& problem) {
  static MixerLibrary mixer;
  static bool found = false;
  // Once every call is found, later calls return the same table without loading again; after a
  // failure the next call tries from the start.
  if (found) return &mixer;
  void* library = dlopen(MIXER_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* error = dlerror();
    problem = error ? error : std::string(MIXER_SONAME) + " cannot be loaded";
    return nullptr;
  }
  // The && chain stops at the first missing symbol, so problem names that one.
  found = FindMixerCall(library, "Mix_OpenAudioDevice", mixer.OpenAudioDevice, problem) &&
          FindMixerCall(library, "Mix_AllocateChannels", mixer.AllocateChannels, problem) &&
          FindMixerCall(library, "Mix_ReserveChannels", mixer.ReserveChannels, problem) &&
          FindMixerCall(library, "Mix_PlayChannelTimed", mixer.PlayChannelTimed, problem) &&
          FindMixerCall(library, "Mix_Volume", mixer.Volume, problem) &&
          FindMixerCall(library, "Mix_HaltChannel", mixer.HaltChannel, problem) &&
          FindMixerCall(library, "Mix_RegisterEffect", mixer.RegisterEffect, problem) &&
          FindMixerCall(library, "Mix_UnregisterAllEffects", mixer.UnregisterAllEffects, problem) &&
          FindMixerCall(library, "Mix_CloseAudio", mixer.CloseAudio, problem);
  if (!found) {
    dlclose(library);
    return nullptr;
  }
  return &mixer;
}

}  // namespace platform::sdl2
