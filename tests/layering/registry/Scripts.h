#pragma once
#include "core/Listed.h"
#include "run/Allowed.h"
