#pragma once
// A backend on the engine: allowed.
#include "platform/engine/Fine.h"
