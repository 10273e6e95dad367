#pragma once

#include <string>
#include <string_view>

namespace platform {

struct Status; // platform/system/Result.h
template <typename T> struct Result;

// The directory where the game keeps its persistent files (save file, backup, settings).
// Files are addressed by plain names only, so nothing can point outside the directory.
class DataDirectory {
public:
    // A directory that is not open: Path() refuses every name.
    DataDirectory() = default;

    // Opens the data directory at `path`, creating it with its parents when missing. Fails when
    // `path` is empty, cannot be created, or is not a directory.
    static Result<DataDirectory> Open(const std::string& path);

    // The default location of the application's folder `folder`, from the environment
    // variables XDG_DATA_HOME and HOME.
    static Result<std::string> DefaultPath(std::string_view folder);

    // The default location for the given variable values (nullptr or empty meaning unset):
    // `xdgDataHome`/`folder` when it is an absolute path, else `home`/.local/share/`folder`.
    // Fails when neither is usable.
    static Result<std::string> DefaultPath(std::string_view folder, const char* xdgDataHome,
                                           const char* home);

    // True when `name` is a plain file name: not empty, no '/', '\\', "..", NUL, and not ".".
    static bool IsPlainName(std::string_view name);

    // The directory's absolute path (empty when not open).
    const std::string& Root() const { return root; }

    // The path of the file `name` inside the directory; fails for a name that is not plain.
    Result<std::string> Path(std::string_view name) const;

private:
    explicit DataDirectory(std::string rootPath) : root(std::move(rootPath)) {}

    std::string root;
};

} // namespace platform
