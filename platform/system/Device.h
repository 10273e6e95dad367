#pragma once
// Device: what the device offers beyond the screen, the finger and sound: vibration, and the
// preferences its owner set in the system. This base class is the null device (no vibration,
// no preference), which every platform has; a backend that knows more provides its own
// (platform/web/WebDevice.h). StandInDevice plays a device of given traits for headless runs.

namespace platform {

class Device {
public:
    virtual ~Device() = default;

    // Whether the device has a way to vibrate.
    virtual bool CanVibrate() const { return false; }
    // Vibrates for `milliseconds`; nothing where the device cannot.
    virtual void Vibrate(int milliseconds) { (void)milliseconds; }
    // The owner asked the system for less motion on screen.
    virtual bool PrefersReducedMotion() const { return false; }
    // A phone or a tablet: a touch screen held in the hand is the main input.
    virtual bool IsHandheld() const { return false; }
};

// A device with the traits it is given, which counts the vibrations asked of it.
class StandInDevice final : public Device {
public:
    struct Traits {
        bool canVibrate = false;
        bool prefersReducedMotion = false;
        bool handheld = false;
    };
    explicit StandInDevice(Traits traits) : traits(traits) {}

    bool CanVibrate() const override { return traits.canVibrate; }
    void Vibrate(int milliseconds) override;
    bool PrefersReducedMotion() const override { return traits.prefersReducedMotion; }
    bool IsHandheld() const override { return traits.handheld; }

    int vibrations = 0;       // vibrations done
    int lastMilliseconds = 0; // the length of the last one

private:
    Traits traits;
};

} // namespace platform
