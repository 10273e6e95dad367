#pragma once
#include "ui/Menu.h"
