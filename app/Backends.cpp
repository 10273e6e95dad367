/*
 * Loads the desktop backend's module at the first request and keeps the backend or the reason for
 * the failure in statics, so a failed load is not tried again.
 */
#include "app/Backends.h"

#include "platform/system/SharedModule.h"

namespace marlune {

platform::Backend* Desktop(std::string& error) {
    static platform::Backend* backend = nullptr;
    static std::string failure;
    if (!backend && failure.empty()) {
        const std::string dir = platform::ExecutableDirectory();
        // When the executable's directory is unknown, the module is looked for in the current
        // directory.
        auto module = platform::SharedModule::Open((dir.empty() ? "." : dir) + "/marlune_desktop.so");
        if (!module.Ok()) {
            failure = "no desktop backend: " + module.error;
        } else if (auto entry = reinterpret_cast<platform::BackendEntry>(
                       module.value.Symbol(platform::kBackendEntry))) {
            backend = entry();
        } else {
            failure = "no desktop backend: its module has no entry";
        }
    }
    // Written on each call, so a success also clears an old message in the caller's string.
    error = failure;
    return backend;
}

} // namespace marlune
