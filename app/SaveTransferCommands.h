#pragma once
// --export-save and --import-save: the progress code of a data directory's save, written to a
// file or read from one, without starting the game.

#include <iosfwd>
#include <string>

namespace platform {
class DataDirectory;
struct LocalDateTime;
} // namespace platform

namespace marlune {

// Writes the code of the save in `directory` to `file`, replacing it. Returns the exit status:
// 0, or 2 when there is no readable save or the file cannot be written (`err` says why).
int ExportSave(const platform::DataDirectory& directory, const std::string& file,
               const platform::LocalDateTime& now, std::ostream& out, std::ostream& err);

// Reads the code in `file`, checks it whole as a save file is checked when it loads, and makes
// it the save of `directory`, the previous save becoming the backup; `out` lists what it holds.
// Returns 0, or 2 with the save left untouched when the file or its code is refused (`err`
// says why in the player's words).
int ImportSave(const platform::DataDirectory& directory, const std::string& file, std::ostream& out,
               std::ostream& err);

} // namespace marlune
