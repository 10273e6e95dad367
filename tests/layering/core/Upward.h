#pragma once
#include "run/Boat.h"
