#pragma once
// The run as core/ reads it: the persistent object and the bill ask the boat of the current
// scene (run/PlayerController.h) through this, handed out by the registry (Scripts::run).

namespace game {

class RunView {
public:
    // The scene's developer marker is shown.
    virtual bool DeveloperMode() const = 0;
    // A run is under way and not paused.
    virtual bool RunPlaying() const = 0;
    // The boat is inside a storm.
    virtual bool RunInStorm() const = 0;
    // The menus' totals bar is on screen.
    virtual bool TotalsShown() const = 0;
    // Writes `value` into the totals bar's coin label (`coins`) or gold label.
    virtual void ShowTotal(bool coins, int value) = 0;

protected:
    ~RunView() = default;
};

} // namespace game
