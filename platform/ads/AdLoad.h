#pragma once
// AdLoad: the load state of one advertisement of the local stand-in: not loaded, loading until
// a given real time, or loaded. A load ends loaded, or failed for the reason given when it
// began, or because the network is unreachable when it ends.

#include <string>

namespace platform {

class AdLoad {
public:
    enum class Outcome { None, Loaded, Failed };

    // Real times this close count as equal, seconds: frame lengths add up in float.
    static constexpr double kTimeSlop = 1e-4;

    bool loaded() const { return state_ == State::Loaded; }
    // Why the last load failed.
    const std::string& failure() const { return failure_; }

    // Starts a load that ends at real time `end` (seconds) and fails for `failure` when that is
    // not empty. Does nothing while loading or loaded.
    void Begin(double end, std::string failure);
    // At real time `now` (seconds): ends the load if it is due and tells how it ended.
    Outcome Advance(double now, bool networkReachable);
    // The loaded advertisement was shown: it needs a new load.
    void Consume();

private:
    enum class State { Idle, Loading, Loaded };
    State state_ = State::Idle;
    double end_ = 0;
    std::string failure_;
};

} // namespace platform
