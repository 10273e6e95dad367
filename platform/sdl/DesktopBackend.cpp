/*
 * Gives the engine a stateless factory: a call makes a new window loop from a copy of the options,
 * or a new picture taker bound to the engine. One static instance, built on first use, serves both
 * entry points.
 */
#include "platform/sdl/DesktopBackend.h"

#include "platform/sdl/DesktopApp.h"
#include "platform/sdl/Screenshot.h"

namespace platform {
namespace {

class Desktop final : public Backend {
public:
    std::unique_ptr<AppLoop> WindowLoop(const WindowOptions& options) override {
        return std::make_unique<DesktopLoop>(options);
    }
    std::unique_ptr<ScreenCapture> Capture(Engine& engine) override {
        return std::make_unique<Screenshots>(engine);
    }
};

} // namespace

Backend& DesktopBackend() {
    static Desktop desktop;
    return desktop;
}

} // namespace platform

// The module's entry (its name is kBackendEntry).
extern "C" __attribute__((visibility("default"))) platform::Backend* PlatformBackend() {
    return &platform::DesktopBackend();
}
