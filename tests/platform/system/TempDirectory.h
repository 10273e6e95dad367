#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

// A fresh directory under /tmp for one test, removed with everything in it afterwards.
class TempDirectory {
public:
    TempDirectory() {
        std::string pattern = "/tmp/marlune-system-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) {
            path = pattern;
        }
    }
    ~TempDirectory() {
        if (!path.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    }
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    // The directory's path; empty if it could not be made.
    const std::string& Path() const { return path; }

    // The path of `name` inside the directory.
    std::string operator/(const std::string& name) const { return path + "/" + name; }

private:
    std::string path;
};
