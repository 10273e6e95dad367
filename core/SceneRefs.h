#pragma once
// The engine's references under the game's names.

#include "platform/object/Asset.h"
#include "platform/object/Ref.h"

namespace game {

template <class T> using Ref = platform::Ref<T>;
template <class T> using AssetRef = platform::AssetRef<T>;

} // namespace game
