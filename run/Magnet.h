#pragma once
// Magnet: the coin magnet's pull area, its own scene object, active while the magnet runs. Coins
// of the boat's world (surface coins above water, underwater coins below) that enter the area
// while the magnet bar shows are listed and pulled toward `player` at 1.25 times the boat's
// speed until the boat's own contacts collect them. The magnet outlives its bar: it delivers
// the coins it holds, then switches itself off.

#include "platform/object/TypeBuilder.h"

#include <vector>

namespace game {

class Scripts;

class Magnet : public platform::Component {
    PLATFORM_COMPONENT(Magnet)
public:
    static constexpr float kPullFactor = 1.25f; // pull speed over the boat's speed

    platform::Ref<Scripts> s;
    platform::Ref<platform::Transform> player;             // where the coins are pulled to
    std::vector<platform::Ref<platform::Transform>> coins; // coins being pulled

    static void Describe(platform::TypeBuilder<Magnet>& t);

    // Destroys every coin being pulled (both dive transitions, so no coin changes worlds).
    void DestroyCoins();

    Magnet() { coins.reserve(64); } // room for a magnet's catch, so play does not grow it
    void OnTriggerEnter2D(platform::Collider2D& other) override; // lists the coins it catches
    void Update() override; // pulls, drops the coins gone, switches off when done
};

} // namespace game
