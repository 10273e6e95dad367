#pragma once
#include "tools/Thing.h"
