#pragma once
#include "core/Listed.h"
#include "platform/object/Ref.h"
#include "registry/Scripts.h"
#include <vector>
