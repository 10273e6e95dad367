#pragma once
// WebDevice: the browser's view of the device. It vibrates through navigator.vibrate where the
// browser has it (not every browser does), and reads the owner's preferences from media
// queries once, when the game starts: prefers-reduced-motion: reduce, and a coarse pointer
// (a finger, not a mouse) as the sign of a handheld device.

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
