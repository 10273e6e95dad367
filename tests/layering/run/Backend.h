#pragma once
#include "platform/headless/Runner.h"
