#pragma once
// WebDevice: the browser's view of the device, read once when the game starts. A coarse pointer
// (a finger, not a mouse) is the sign of a handheld device; such a device vibrates through
// navigator.vibrate where the browser has it (not every browser does; a desktop browser that
// has it drives no motor, so there the device counts as one that cannot vibrate). The owner's
// wish for less motion is the media query prefers-reduced-motion: reduce.

#include "platform/system/Device.h"

namespace platform {

class WebDevice final : public Device {
public:
    WebDevice();

    bool CanVibrate() const override { return canVibrate; }
    void Vibrate(int milliseconds) override;
    bool PrefersReducedMotion() const override { return reducedMotion; }
    bool IsHandheld() const override { return handheld; }

private:
    bool canVibrate = false;
    bool reducedMotion = false;
    bool handheld = false;
};

} // namespace platform
