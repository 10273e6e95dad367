#pragma once
// A lower layer reaching up: the layering check must reject this.
#include "platform/engine/Engine.h"
