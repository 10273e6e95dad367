#pragma once
// The engine including the game and SDL: the layering check must reject both.
#include "core/DontDestroy.h"
#include <SDL.h>
