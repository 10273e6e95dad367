/*
 * Wraps the dynamic loader: Open turns a path into a module or a failure with a reason, Symbol
 * looks names up in it, and ExecutableDirectory follows the /proc link to the running program.
 */
#include "platform/system/SharedModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace platform {

Result<SharedModule> SharedModule::Open(const std::string& file) {
    if (file.find('/') == std::string::npos) // a bare name would search the library path
        return Result<SharedModule>::Fail(file + ": not a path");
    void* handle = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        // dlerror clears its message when read, so it is called once and the result kept.
        const char* why = dlerror();
        return Result<SharedModule>::Fail(why ? why : file + ": cannot be loaded");
    }
    return Result<SharedModule>::Success(SharedModule(handle));
}

void* SharedModule::Symbol(const char* name) const {
    return handle_ ? dlsym(handle_, name) : nullptr;
}

std::string ExecutableDirectory() {
    std::error_code ec;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : self.parent_path().string();
}

} // namespace platform
