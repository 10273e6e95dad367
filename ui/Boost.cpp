/*
 * Sells boosts and keeps each entry's look in step with the saved counts and levels. Buy and
 * Upgrade share one path: read the cost from the label on screen, charge it through the bill, and
 * only then raise the count in DontDestroy or the chest. The entry is redrawn from that saved
 * value by WriteSingle or FillUpgrade. Animation clips call back into PauseUpgrade and the open
 * and close steps, so the flags open, upgrade and check must be set before the clip reaches them.
 */
#include "ui/Boost.h"

#include "core/Audio.h"
#include "core/Bill.h"
#include "core/Counters.h"
#include "core/DontDestroy.h"
#include "core/MissionEvent.h"
#include "platform/anim/Animator.h"
#include "platform/system/Log.h"
#include "platform/ui/Text.h"
#include "quests/Chest.h"
#include "quests/Tasks.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "ui/PriceLabel.h"

#include <string>

namespace game {
namespace {

void Show(platform::GameObject* object, bool on) {
    if (object)
        object->SetActive(on);
}

} // namespace

void Boost::Describe(platform::TypeBuilder<Boost>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(description)
        .PLATFORM_FIELD(buy)
        .PLATFORM_FIELD(price)
        .PLATFORM_FIELD(arrow)
        .PLATFORM_FIELD(max)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(youHaveText)
        .PLATFORM_FIELD(priceSingle)
        .PLATFORM_FIELD(priceUpgrade)
        .PLATFORM_FIELD(key)
        .PLATFORM_FIELD(closeBoost)
        .PLATFORM_FIELD(duration)
        .PLATFORM_FIELD(check)
        .PLATFORM_FIELD(open)
        .PLATFORM_FIELD(upgrade)
        .PLATFORM_FIELD(prices)
        .PLATFORM_OPERATION(WriteSingle)
        .PLATFORM_OPERATION(FillUpgrade)
        .PLATFORM_OPERATION(Buy)
        .PLATFORM_OPERATION(Upgrade)
        .PLATFORM_OPERATION(OpenClose)
        .PLATFORM_OPERATION(PauseUpgrade)
        .PLATFORM_OPERATION(OpenStart)
        .PLATFORM_OPERATION(OpenEnd)
        .PLATFORM_OPERATION(CloseStart)
        .PLATFORM_OPERATION(CloseEnd);
}

PLATFORM_REGISTER(Boost)

int* Boost::Level() const {
    // Returns a pointer into DontDestroy, so Upgrade raises the same saved number that FillUpgrade
    // reads.
    DontDestroy& dd = *s->dd;
    switch (key) {
    case 4:
        return &dd.maskDuration;
    case 5:
        return &dd.magnetDuration;
    case 6:
        return &dd.x2Duration;
    default:
        return nullptr;
    }
}

// The mark itself serves as the state: FillUpgrade shows it at the top level. Single-use entries
// have none, so this is false for them and their price and buy button keep toggling.
bool Boost::AtMaximum() const {
    return max && max->activeSelf();
}

void Boost::WriteSingle() {
    const DontDestroy& dd = *s->dd;
    const int* stock = key == 0   ? &dd.bubbleHave
                       : key == 1 ? &dd.cometHave
                       : key == 2 ? &dd.rocketHave
                                  : nullptr;
    if (stock && youHaveText)
        youHaveText->text = std::to_string(*stock);
}

void Boost::Buy() {
    const std::optional<int> cost = ReadPrice(priceSingle.Get());
    if (!cost) {
        services().Get<platform::Log>().Warning("boost " + std::to_string(key) +
                                                ": the price label holds no price");
        return;
    }
    // When this returns false nothing has been bought, so leaving here keeps the stock and the
    // missions untouched.
    if (!s->bill->PayOrPrompt(*cost, "Coin", !s->pc->started))
        return;
    DontDestroy& dd = *s->dd;
    switch (key) {
    case 0:
        AddCount(dd.bubbleHave, 1);
        s->tasks->Mission(MissionEvent::BubbleBought);
        break;
    case 1:
        AddCount(dd.cometHave, 1);
        s->tasks->Mission(MissionEvent::CometBought);
        break;
    case 2:
        AddCount(dd.rocketHave, 1);
        s->tasks->Mission(MissionEvent::RocketBought);
        break;
    case 3:
        // The chest is counted before its panel opens. It has no stock text here, so this case
        // returns without WriteSingle.
        AddCount(s->chest->luckyChest, 1);
        s->tasks->Mission(MissionEvent::LuckyChestBought);
        s->chest->LuckyChestPanel();
        return;
    default:
        return;
    }
    WriteSingle();
}

void Boost::Upgrade() {
    const std::optional<int> cost = ReadPrice(priceUpgrade[0].Get());
    if (!cost) {
        services().Get<platform::Log>().Warning("boost " + std::to_string(key) +
                                                ": the level price label holds no price");
        return;
    }
    if (!s->bill->PayOrPrompt(*cost, "Coin", true))
        return;
    if (int* level = Level())
        AddCount(*level, 1);
    // Must be set before FillUpgrade, which would otherwise restart the level bar from empty
    // instead of letting it run on.
    upgrade = true;
    FillUpgrade();
}

void Boost::FillUpgrade() {
    if (const int* level = Level())
        duration = *level;
    // At level 0 neither the bar nor the labels are touched, so the price text set in the scene
    // stays valid.
    if (duration >= 1) {
        if (anim) {
            anim->SetFloat("Speed", 1);
            if (!upgrade)
                anim->Play("Upgrade", 1, 0);
        }
        if (duration >= kMaxLevel) {
            Show(price.Get(), false);
            Show(buy.Get(), false);
            Show(max.Get(), true);
            // No price anywhere once there is nothing left to buy, not even in the body.
            for (const platform::Ref<platform::Text>& label : priceUpgrade)
                if (label)
                    Show(&label->gameObject(), false);
        } else {
            // Levels 1 to 5 map to indexes 0 to 4: after buying level 3 the labels show prices[2],
            // 10000. Level 6 has no next price and takes the branch above.
            const std::string next = std::to_string(prices[duration - 1]);
            for (const platform::Ref<platform::Text>& label : priceUpgrade)
                if (label)
                    label->text = next;
        }
    }
    // Marks are counted from zero again, because a replayed bar passes all of them from the start.
    check = 0;
}

void Boost::PauseUpgrade() {
    // After a purchase the very next mark stops the bar, whatever its number, and clearing the
    // flag makes later refills count marks again.
    if (upgrade) {
        if (anim)
            anim->SetFloat("Speed", 0);
        upgrade = false;
        return;
    }
    ++check;
    // Stops at the mark that equals the level: for level 3, 2.5 is not above 3 but 3.5 is, so the
    // bar halts at the third mark.
    if (check + 0.5 > duration && anim)
        anim->SetFloat("Speed", 0);
}

void Boost::OpenClose() {
    s->aud->Button();
    // A tap while the entry is still moving has already clicked above but changes nothing, so open
    // cannot drift from the running clip.
    if (anim && anim->CurrentStateName(0) != "Idle")
        return;
    if (open) {
        if (anim)
            anim->SetTrigger("Close");
        open = false;
        return;
    }
    // The others are closed directly and not through their own OpenClose, which would play the
    // click again and refuse an entry still in motion.
    for (const platform::Ref<Boost>& other : closeBoost) {
        if (!other || !other->open)
            continue;
        if (other->anim)
            other->anim->SetTrigger("Close");
        other->open = false;
    }
    if (anim)
        anim->SetTrigger("Open");
    open = true;
}

void Boost::OpenStart() {
    Show(arrow.Get(), false);
    if (!AtMaximum())
        Show(price.Get(), false);
}

void Boost::OpenEnd() {
    Show(description.Get(), true);
    if (!AtMaximum())
        Show(buy.Get(), true);
}

void Boost::CloseStart() {
    Show(description.Get(), false);
    if (!AtMaximum())
        Show(buy.Get(), false);
}

void Boost::CloseEnd() {
    Show(arrow.Get(), true);
    if (!AtMaximum())
        Show(price.Get(), true);
}

} // namespace game
