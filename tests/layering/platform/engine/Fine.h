#pragma once
// A higher layer using a lower one: allowed.
#include "platform/object/Upward.h"
