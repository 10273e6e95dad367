#pragma once
// The save file's name in the data directory.

namespace game {

inline constexpr const char* kSaveFileName = "ML.dat";

} // namespace game
