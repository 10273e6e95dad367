#pragma once
// Backend: what a backend outside the program offers it. The desktop one (SDL) is a module of
// its own that app/ loads only when a window opens or a picture is taken, so a headless run
// never loads its libraries. It hands out its objects through one C function, kBackendEntry.

#include "platform/engine/AppLoop.h"
#include "platform/render/ScreenCapture.h"

#include <memory>

namespace platform {

class Engine;

class Backend {
public:
    virtual ~Backend() = default;

    // The loop of a window for `engine`; its Run returns kNoDisplay, having run nothing, when
    // no display can be used.
    virtual std::unique_ptr<AppLoop> WindowLoop(const WindowOptions& options) = 0;
    // Off-screen pictures of `engine`'s frames; one renderer serves them all.
    virtual std::unique_ptr<ScreenCapture> Capture(Engine& engine) = 0;
};

// The entry of a backend module: extern "C" Backend* <kBackendEntry>(), the backend living as
// long as the module.
using BackendEntry = Backend* (*)();
inline constexpr const char* kBackendEntry = "PlatformBackend";

} // namespace platform
