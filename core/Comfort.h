#pragma once
// Comfort: the player's comfort settings as the game below the menus reads them: the lanes,
// the boat's crashes and pickups, the storm and the chests. The settings drop-down (ui/Settings)
// holds and changes them; the registry hands it out (Scripts::comfort()).

namespace game {

class Comfort {
public:
    virtual ~Comfort() = default;

    // A tap on either half of the sea changes lane that way.
    virtual bool SteersByTaps() const = 0;
    // Lightning as a soft glow of the sky, the camera never shaken or thrown back, the chest's
    // rays and sways still.
    virtual bool FlashingReduced() const = 0;
    // A short vibration of `milliseconds`, when the player wants them and the device can.
    virtual void Vibrate(int milliseconds) = 0;

    // How long each vibration lasts, milliseconds.
    static constexpr int kCrashVibration = 120;
    static constexpr int kChestVibration = 40;
    static constexpr int kPowerUpVibration = 25;
};

// The same questions where there may be no settings (a scene without the drop-down).
inline void Vibrate(Comfort* comfort, int milliseconds) {
    if (comfort)
        comfort->Vibrate(milliseconds);
}
inline bool FlashingReduced(const Comfort* comfort) {
    return comfort && comfort->FlashingReduced();
}

} // namespace game
