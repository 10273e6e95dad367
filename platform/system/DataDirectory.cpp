/*
 * Settles where persistent files live and builds paths inside that directory. DefaultPath only
 * composes a location from the environment; Open makes a location absolute, creates it and keeps
 * it as root. Path then joins root with a name that IsPlainName accepts, touching no files itself.
 * Failures come back as Result messages.
 */
#include "platform/system/DataDirectory.h"
#include "platform/system/Result.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace platform {

namespace {

bool IsSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

} // namespace

Result<DataDirectory> DataDirectory::Open(const std::string& location) {
    if (location.empty()) {
        return Result<DataDirectory>::Fail("no data directory named");
    }

    std::error_code ec;
    // Made absolute once, so a later change of working directory does not move the data.
    std::filesystem::path path = std::filesystem::absolute(location, ec);
    if (ec) {
        return Result<DataDirectory>::Fail("data directory " + location + ": " + ec.message());
    }
    // Works on the text alone, without following links: "/a/b/../c" becomes "/a/c".
    path = path.lexically_normal();
    std::filesystem::create_directories(path, ec);
    if (ec) {
        return Result<DataDirectory>::Fail("cannot create data directory " + path.string() + ": " +
                                           ec.message());
    }
    if (!std::filesystem::is_directory(path, ec)) {
        return Result<DataDirectory>::Fail("data directory " + path.string() + " is not a directory");
    }

    std::string root = path.string();
    // lexically_normal keeps a trailing separator from "dir/"; Path() adds its own.
    while (root.size() > 1 && root.back() == '/') {
        // The size check leaves "/" whole; an empty root would mean a directory that is not open.
        root.pop_back();
    }
    return Result<DataDirectory>::Success(DataDirectory(std::move(root)));
}

Result<std::string> DataDirectory::DefaultPath(std::string_view folder) {
    return DefaultPath(folder, std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

Result<std::string> DataDirectory::DefaultPath(std::string_view folder, const char* xdgDataHome,
                                               const char* home) {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules ask.
    if (IsSet(xdgDataHome) && xdgDataHome[0] == '/') {
        return Result<std::string>::Success(std::string(xdgDataHome) + "/" + std::string(folder));
    }
    // An empty HOME counts as unset, otherwise the path would start at "/.local".
    if (IsSet(home)) {
        return Result<std::string>::Success(std::string(home) + "/.local/share/" + std::string(folder));
    }
    return Result<std::string>::Fail("no data directory: neither XDG_DATA_HOME nor HOME is set");
}

bool DataDirectory::IsPlainName(std::string_view name) {
    if (name.empty() || name == ".") {
        return false;
    }
    // The length is given explicitly because a view built from the literal alone would end at the
    // NUL and not search for it.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string_view::npos) {
        return false;
    }
    // Two dots are refused anywhere in the name, so "a..b" fails too.
    return name.find("..") == std::string_view::npos;
}

Result<std::string> DataDirectory::Path(std::string_view name) const {
    // With an empty root the join below would give "/name", a file at the top of the file system.
    if (root.empty()) {
        return Result<std::string>::Fail("data directory is not open");
    }
    if (!IsPlainName(name)) {
        return Result<std::string>::Fail("refused file name \"" + std::string(name) +
                                         "\": only plain names inside the data directory are allowed");
    }
    return Result<std::string>::Success(root + "/" + std::string(name));
}

} // namespace platform
