#pragma once
// One backend using another, and headers that belong to other folders: the check must reject
// all three.
#include "platform/headless/Runner.h"
#include <dlfcn.h>
#include <emscripten.h>
