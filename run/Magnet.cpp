/*
 * Pulls the listed coins toward the boat frame by frame. The trigger callback adds coins while the
 * magnet bar shows, and Update drops those that are gone and moves the rest. The object switches
 * itself off only when the bar is hidden and the list is empty.
 */
#include "run/Magnet.h"

#include "core/NullSafe.h"
#include "platform/object/Motion.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/time/Time.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "run/Underwater.h"

#include <algorithm>

namespace game {

void Magnet::Describe(platform::TypeBuilder<Magnet>& t) {
    t.PLATFORM_FIELD(s).PLATFORM_FIELD(player).PLATFORM_FIELD(coins).PLATFORM_OPERATION(DestroyCoins);
}

PLATFORM_REGISTER(Magnet)

void Magnet::DestroyCoins() {
    // The list itself is not cleared here; Update erases the entries whose coin is gone.
    for (const platform::Ref<platform::Transform>& coin : coins)
        if (coin)
            gameObject().world().Destroy(&coin->gameObject());
}

void Magnet::OnTriggerEnter2D(platform::Collider2D& other) {
    if (!Showing(s->pUps->magnetBar))
        return;
    const std::string& tag = other.gameObject().tag();
    bool dive = s->uw->dive;
    if (!(tag == "Coin" && !dive) && !(tag == "UWCoin" && dive))
        return;
    // A coin listed twice would be moved two steps in one frame.
    platform::Transform* coin = &other.gameObject().transform();
    // A magnet switched off and on again (a crash and a rebirth) meets its coins anew.
    if (std::none_of(coins.begin(), coins.end(), [coin](const auto& c) { return c.Get() == coin; }))
        coins.push_back(coin);
}

void Magnet::Update() {
    // This comes first so that the loop below can use each remaining coin without testing it.
    std::erase_if(coins, [](const platform::Ref<platform::Transform>& coin) { return !coin; });
    if (coins.empty() && !Showing(s->pUps->magnetBar)) {
        gameObject().SetActive(false);
        return;
    }
    if (!player)
        return;
    // At speed 8 the pull is 10 units/s, so a coin behind the boat still gains 2 units/s; a frame
    // of 0.02 s moves it 0.2 units.
    float step = s->pc->speed * kPullFactor * services().Get<platform::Time>().deltaTime();
    platform::Vec2 target = player->position().xy();
    for (const platform::Ref<platform::Transform>& coin : coins) {
        platform::Vec3 at = coin->position();
        platform::Vec2 p = platform::MoveTowards(at.xy(), target, step);
        coin->SetPosition({p.x, p.y, at.z});
    }
}

} // namespace game
