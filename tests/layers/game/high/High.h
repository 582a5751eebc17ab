#pragma once
// A fixture of the layer check: a high layer may include those below it.
#include "game/low/Low.h"
