#pragma once
// A fixture of the layer check: the engine may not reach up, nor call SDL.
#include "engine/Core.h"
#include "game/low/Low.h"
#include <SDL2/SDL.h>
