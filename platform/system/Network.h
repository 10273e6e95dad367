#pragma once

namespace platform {

// Whether the network can be reached. There is no probing: the flag is what the settings file and
// the script driver say, reachable until told otherwise.
class Network {
public:
    // True when the network is reachable.
    bool Reachable() const { return reachable; }

    // Turns reachability on or off.
    void SetReachable(bool value) { reachable = value; }

private:
    bool reachable = true;
};

} // namespace platform
