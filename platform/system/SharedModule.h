#pragma once
// SharedModule: a shared object loaded at run time, kept loaded for the life of the program
// (objects it hands out may live until exit). Its undefined symbols are bound to the program's
// own when it is loaded, so a missing one fails the load rather than a later call.

#include "platform/system/Result.h"

#include <string>

namespace platform {

class SharedModule {
public:
    // No module: every symbol is null.
    SharedModule() = default;

    // Loads the module at the path `file` (never searched for elsewhere); fails with the
    // loader's reason.
    static Result<SharedModule> Open(const std::string& file);

    // The address of the exported symbol `name`; null when there is none.
    void* Symbol(const char* name) const;

private:
    explicit SharedModule(void* handle) : handle_(handle) {}
    void* handle_ = nullptr;
};

// The directory of the running program's executable, empty when it cannot be told.
std::string ExecutableDirectory();

} // namespace platform
