#pragma once
// Boost: one entry of a boosts list, bought with coins. Keys 0..2 sell one bubble shield, comet
// or rocket; key 3 one lucky chest, opened at once; keys 4..6 raise the diving mask, coin magnet
// or X2 duration by one level, from 0 to 6.
//
// The entries of a list form an accordion: expanding one collapses the others (`closeBoost`).
// `anim` carries the accordion on layer 0 ("Idle", triggers "Open"/"Close", whose clips call
// OpenStart/OpenEnd/CloseStart/CloseEnd) and the level bar on layer 1 ("Upgrade", six marks,
// PauseUpgrade at each, playback speed the float "Speed").
//
// Prices are the texts of the price labels: `priceSingle` for a single-use entry, the first of
// `priceUpgrade` for an upgrade (the scene's text at level 0, then `prices`). A label that holds
// no price buys nothing and is reported to the log.

#include "platform/object/TypeBuilder.h"

#include <array>
#include <vector>

namespace platform {
class Animator;
class Text;
} // namespace platform

namespace game {

class Scripts;

class Boost : public platform::Component {
    PLATFORM_COMPONENT(Boost)
public:
    static constexpr int kMaxLevel = 6;

    platform::Ref<Scripts> s;
    platform::Ref<platform::GameObject> description; // shown while expanded
    platform::Ref<platform::GameObject> buy;         // shown while expanded, below the maximum level
    platform::Ref<platform::GameObject> price;       // shown while collapsed, below the maximum level
    platform::Ref<platform::GameObject> arrow;       // shown while collapsed
    platform::Ref<platform::GameObject> max;         // the maximum-level mark; null on single-use entries
    platform::Ref<platform::Animator> anim;
    platform::Ref<platform::Text> youHaveText;                 // the stock of a single-use entry
    platform::Ref<platform::Text> priceSingle;                 // a single-use entry's price
    std::array<platform::Ref<platform::Text>, 2> priceUpgrade; // the next level's price: header and body
    int key = 0;
    std::vector<platform::Ref<Boost>> closeBoost; // the other entries of the same list
    int duration = 0;                             // the upgrade's level, copied on every refresh
    int check = 0;                                // level marks passed since the last refresh
    bool open = false;
    bool upgrade = false; // a level was just bought: the bar advances by one mark
    std::array<int, 5> prices{1500, 3000, 10000, 30000, 60000}; // next level's price at levels 1..5

    static void Describe(platform::TypeBuilder<Boost>& t);

    // Shows the stock of keys 0..2.
    void WriteSingle();
    // Copies the level of keys 4..6, shows the next price or the maximum mark, and refills the
    // level bar from empty (or, after a purchase, moves it on by one mark).
    void FillUpgrade();
    // Buys one single-use item; too few coins open the coin prompt, with the free gift only
    // outside a run.
    void Buy();
    // Buys one level; too few coins open the coin prompt with the free gift.
    void Upgrade();
    // The header: expands or collapses the entry (only while the accordion is at rest).
    void OpenClose();
    // The level bar reached a mark.
    void PauseUpgrade();
    void OpenStart();
    void OpenEnd();
    void CloseStart();
    void CloseEnd();

private:
    bool AtMaximum() const;
    int* Level() const; // the saved level of keys 4..6, else null
};

} // namespace game
