#pragma once
// A fixture of the layer check: a low game layer that includes a higher one.
#include "engine/Core.h"
#include "game/low/Low.h"
#include "game/high/High.h"
