/*
 * Checks how price labels are read, then drives single shop entries through buying, upgrading and
 * the opening and closing of their bodies. The fixture boots a game and builds each entry by hand,
 * wiring its labels, parts and animator to the running scripts. A purchase reads its price from
 * the entry's own label, takes it from the coins in dd() and raises a stock or a level there, so
 * tests set coins and levels first and read the same record afterwards. Animations move only while
 * a test runs frames or seconds, so what a test sees depends on how long it waits.
 */
#include "ui/Boost.h"
#include "core/NotEnough.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/scene/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "quests/Chest.h"
#include "ui/Panels.h"
#include "ui/PriceLabel.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

using namespace platform;
using game::Boost;

namespace {

// A point or comma is accepted only as a thousands separator, with exactly three digits after it:
// "1.500" reads as 1500, while "1.5" and "1.5000" are refused. A refusal is an empty optional, not
// zero, because "0" is a price in its own right. A number too large for an int is refused as well.
TEST(PriceLabel, ReadsPlainAndGroupedPricesAndRefusesTheRest) {
    struct Case {
        const char* text;
        std::optional<int> price;
    };
    const Case cases[] = {
        {"1500", 1500},
        {"1.500", 1500},
        {"60,000", 60000},
        {"0", 0},
        {"1.000.000", 1000000},
        {"250", 250},
        {"", std::nullopt},
        {"1.5", std::nullopt},
        {".500", std::nullopt},
        {"1500.", std::nullopt},
        {"1.5000", std::nullopt},
        {"-5", std::nullopt},
        {"12 coins", std::nullopt},
        {"99999999999", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(game::ReadPrice(c.text), c.price);
    }
}

class BoostTest : public GameTest {
protected:
    void SetUp() override { Boot(); }

    // An entry with its parts, collapsed: arrow and price shown; `level0Price` is the scene's
    // text of the upgrade price labels, `single` the single-use price.
    Boost& Entry(int key, const char* single = "250", const char* level0Price = "500") {
        // The key goes into the object's name as well as the component, so several entries can
        // stand side by side in one test.
        GameObject* root = engine.world().CreateObject("Boost" + std::to_string(key));
        root->AddComponent<UiRect>();
        auto part = [&](const char* name, bool on) {
            GameObject* o = engine.world().CreateObject(name, &root->transform());
            o->AddComponent<UiRect>();
            o->SetActive(on);
            return o;
        };
        // Hands back the Text rather than its object, because the entry's label fields are filled
        // with it; label objects start active.
        auto label = [&](const char* name, const char* text) {
            GameObject* o = part(name, true);
            auto* t = o->AddComponent<Text>();
            t->text = text;
            return t;
        };
        auto* boost = root->AddComponent<Boost>();
        boost->s = &scripts();
        boost->key = key;
        boost->arrow = part("Arrow", true);
        boost->price = part("Price", true);
        boost->description = part("Description", false);
        boost->buy = part("Buy", false);
        // Only entries with key 4 and up get a maximum mark. For keys 0 to 3 the field stays
        // unset, so a test must not ask whether it is shown.
        if (key >= 4)
            boost->max = part("Max", false);
        GameObject* level = part("Level", true);
        // The bar's image sits one level deeper, under Level. Fill() finds it by the path
        // "Level/Fill", so both names must stay as they are.
        GameObject* fill = engine.world().CreateObject("Fill", &level->transform());
        fill->AddComponent<UiRect>();
        fill->AddComponent<Image>()->fillAmount = 0;
        boost->youHaveText = label("YouHave", "?");
        boost->priceSingle = label("PriceSingle", single);
        // Header and body carry the price separately and start with the same text; Prices() reads
        // both, so a label left behind by an update shows up.
        boost->priceUpgrade = {label("PriceHeader", level0Price), label("PriceBody", level0Price)};
        std::string error;
        auto* animator = root->AddComponent<Animator>();
        boost->anim = animator;
        animator->SetController(engine.resources().Load<AnimatorController>("UI/Boost", error));
        // This has to be an EXPECT: a fatal ASSERT returns from the function without a value,
        // which one returning a reference cannot do.
        EXPECT_EQ(error, "");
        return *boost;
    }
    float Fill(Boost& b) {
        return b.transform().Find("Level/Fill")->gameObject().GetComponent<Image>()->fillAmount;
    }
    bool Shown(const Ref<GameObject>& o) { return o->activeSelf(); }
    std::string Prices(Boost& b) { return b.priceUpgrade[0]->text + " " + b.priceUpgrade[1]->text; }
    // Expands or collapses the entry and lets the accordion run to its end.
    void Toggle(Boost& b) {
        // Half a second lets the animation finish. A second OpenClose while it still runs does not
        // turn the entry round, so two toggles need this wait between them.
        b.OpenClose();
        Seconds(0.5f);
    }
};

// The labels hold the price of the next level, not of the one owned. The scene's 500 buys level 1,
// after which they read 1500. All six levels cost 105000 together, so the million coins never run
// short.
TEST_F(BoostTest, ANewGameShowsTheScenesPricesAndEachLevelTheNextPrice) {
    dd().totalCoin = 1000000;
    Boost& magnet = Entry(5, "0", "500");
    magnet.FillUpgrade();
    EXPECT_EQ(Prices(magnet), "500 500");
    EXPECT_EQ(magnet.anim->CurrentStateName(1), "Empty") << "level 0 leaves the bar alone";

    const char* next[] = {"1500 1500", "3000 3000", "10000 10000", "30000 30000", "60000 60000"};
    int coins = dd().totalCoin;
    // paid[i] buys level i + 1, and next[i] is what the labels say afterwards, so next[i] equals
    // paid[i + 1].
    const int paid[] = {500, 1500, 3000, 10000, 30000, 60000};
    for (int level = 1; level <= 6; ++level) {
        SCOPED_TRACE(level);
        magnet.Upgrade();
        Seconds(1.5f);
        EXPECT_EQ(dd().magnetDuration, level);
        coins -= paid[level - 1];
        EXPECT_EQ(dd().totalCoin, coins);
        // After the sixth level there is no next price, and next[] has only five entries to
        // compare with.
        if (level < 6) {
            EXPECT_EQ(Prices(magnet), next[level - 1]);
        }
    }
    EXPECT_EQ(dd().maskDuration, 0);
    EXPECT_EQ(dd().x2Duration, 0);
}

// 2000 less 1500 leaves 500. Had reading stopped at the point, the charge would be 1 and 1999
// would remain.
TEST_F(BoostTest, AGroupedLevelPriceIsChargedInFull) {
    dd().totalCoin = 2000;
    Boost& mask = Entry(4, "0", "1.500");
    mask.Upgrade();
    EXPECT_EQ(dd().totalCoin, 500);
    EXPECT_EQ(dd().maskDuration, 1);
}

TEST_F(BoostTest, TheSixthLevelShowsTheMaximumMarkForGood) {
    dd().totalCoin = 100000;
    dd().x2Duration = 5;
    Boost& x2 = Entry(6);
    // Brings the labels from their initial 500 to the price that goes with level 5. The last level
    // then costs 60000, leaving 40000 of the 100000.
    x2.FillUpgrade();
    Toggle(x2);
    ASSERT_TRUE(Shown(x2.buy));
    x2.Upgrade();
    EXPECT_EQ(dd().totalCoin, 40000);
    EXPECT_EQ(dd().x2Duration, 6);
    EXPECT_TRUE(Shown(x2.max));
    EXPECT_FALSE(Shown(x2.buy));
    EXPECT_FALSE(Shown(x2.price));
    EXPECT_FALSE(x2.priceUpgrade[1]->gameObject().activeSelf()) << "nor a price in the body";
    // Each pass toggles twice, so the entry runs both ways; neither direction may bring back the
    // price or the buy button.
    for (int i = 0; i < 2; ++i) {
        Toggle(x2);
        Toggle(x2);
        EXPECT_FALSE(Shown(x2.buy));
        EXPECT_FALSE(Shown(x2.price));
        EXPECT_TRUE(Shown(x2.max));
    }
    x2.FillUpgrade();
    EXPECT_FALSE(Shown(x2.price));
}

// A level stands at level / 6 on the bar: 3 gives 0.5 and 4 gives about 0.667. FillUpgrade runs
// the bar up from empty, whereas Upgrade continues from where it stands.
TEST_F(BoostTest, TheLevelBarRefillsToItsMarkAndABoughtLevelAdvancesOneMark) {
    dd().totalCoin = 100000;
    dd().magnetDuration = 3;
    Boost& magnet = Entry(5);
    magnet.FillUpgrade();
    Frames(2);
    EXPECT_LT(Fill(magnet), 0.2f) << "the bar starts from empty";
    Seconds(2);
    EXPECT_NEAR(Fill(magnet), 0.5f, 0.03f) << "held on the third of six marks";
    EXPECT_EQ(magnet.check, 3);

    magnet.Upgrade();
    EXPECT_EQ(dd().magnetDuration, 4);
    // One frame is enough to tell the two apart: a restart would be near 0 here, while a continued
    // bar is still near 0.5.
    Frames(1);
    EXPECT_GT(Fill(magnet), 0.45f) << "no refill from empty";
    Seconds(2);
    EXPECT_NEAR(Fill(magnet), 4.0f / 6, 0.03f);
    EXPECT_FALSE(magnet.upgrade);
}

TEST_F(BoostTest, ExpandingOneEntryCollapsesTheOther) {
    Boost& comet = Entry(1);
    Boost& rocket = Entry(2);
    // The link is one-way, so each entry must list the other for either to close it.
    comet.closeBoost = {&rocket};
    rocket.closeBoost = {&comet};
    Toggle(comet);
    EXPECT_TRUE(comet.open);
    EXPECT_TRUE(Shown(comet.description));
    EXPECT_TRUE(Shown(comet.buy));
    EXPECT_FALSE(Shown(comet.price));
    EXPECT_FALSE(Shown(comet.arrow));

    Toggle(rocket);
    EXPECT_TRUE(rocket.open);
    EXPECT_FALSE(comet.open);
    EXPECT_TRUE(Shown(rocket.description));
    EXPECT_FALSE(Shown(comet.description));
    EXPECT_FALSE(Shown(comet.buy));
    EXPECT_TRUE(Shown(comet.price));
    EXPECT_TRUE(Shown(comet.arrow));
}

// The second call comes two frames into the opening and must not reverse it; the first animation
// then runs to its end and shows the description.
TEST_F(BoostTest, AHeaderTapDuringAnAnimationOnlyClicks) {
    Boost& bubble = Entry(0);
    bubble.OpenClose();
    Frames(2);
    bubble.OpenClose();
    EXPECT_TRUE(bubble.open);
    Seconds(0.5f);
    EXPECT_TRUE(Shown(bubble.description));
}

TEST_F(BoostTest, SingleUseItemsAddOneToTheirStockAndReportTheirEvent) {
    struct Case {
        int key;
        // A pointer to member lets one loop check three different stock fields of the same record.
        int game::DontDestroy::*stock;
        int event;
    };
    const Case cases[] = {{0, &game::DontDestroy::bubbleHave, 101},
                          {1, &game::DontDestroy::cometHave, 102},
                          {2, &game::DontDestroy::rocketHave, 103}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        dd().totalCoin = 1000;
        dd().*c.stock = 0;
        Boost& entry = Entry(c.key, "1.000");
        entry.WriteSingle();
        EXPECT_EQ(entry.youHaveText->text, "0");
        const int events = Events(c.event);
        entry.Buy();
        EXPECT_EQ(dd().*c.stock, 1);
        EXPECT_EQ(entry.youHaveText->text, "1");
        EXPECT_EQ(dd().totalCoin, 0);
        EXPECT_EQ(Events(c.event), events + 1);
    }
}

// The prompt states price less coins: 250 - 180 = 70 for the item and 500 - 180 = 320 for the
// level. The first coin offer is the gift.
TEST_F(BoostTest, TooFewCoinsOpenThePromptWithTheExactDifferenceAndTheGiftOnlyOutsideARun) {
    game::NotEnough& prompt = *scripts().notEnough;
    for (bool running : {false, true}) {
        SCOPED_TRACE(running);
        // Closed again for each pass, or the second would find the panel still open from the
        // first.
        scripts().panels->notEnoughCoinsPanel->SetActive(false);
        pc().started = running;
        dd().totalCoin = 180;
        dd().cometHave = 0;
        Boost& comet = Entry(1, "250");
        comet.Buy();
        EXPECT_EQ(dd().totalCoin, 180);
        EXPECT_EQ(dd().cometHave, 0);
        EXPECT_TRUE(scripts().panels->notEnoughCoinsPanel->activeSelf());
        EXPECT_EQ(prompt.neededCoins->text, "70");
        EXPECT_EQ(prompt.coinOffers.front()->activeSelf(), !running);
    }
    scripts().panels->notEnoughCoinsPanel->SetActive(false);
    // The loop ended with the run started, so the gift offered here shows that an upgrade does not
    // depend on that flag.
    Boost& mask = Entry(4, "0", "500");
    mask.Upgrade();
    EXPECT_EQ(dd().maskDuration, 0);
    EXPECT_EQ(prompt.neededCoins->text, "320");
    EXPECT_TRUE(prompt.coinOffers.front()->activeSelf()) << "levels always offer the gift";
}

TEST_F(BoostTest, ALuckyChestIsChargedReportedAndOpenedAtOnce) {
    GameObject* chestPanel = engine.world().CreateObject("LuckyChestPanel");
    chestPanel->SetActive(false);
    scripts().panels->luckyChestPanel = chestPanel;
    dd().totalCoin = 5000;
    Boost& chest = Entry(3, "2.000");
    chest.Buy();
    EXPECT_EQ(dd().totalCoin, 3000);
    EXPECT_EQ(scripts().chest->luckyChest, 0) << "the chest bought is the chest opened";
    EXPECT_EQ(Events(104), 1);
    EXPECT_TRUE(chestPanel->activeSelf());
}

// With 5000 coins in hand nothing is too dear, so only the unreadable label can be what stops each
// purchase.
TEST_F(BoostTest, ALabelWithoutAPriceBuysNothing) {
    dd().totalCoin = 5000;
    dd().bubbleHave = dd().maskDuration = 0;
    Boost& bubble = Entry(0, "free");
    bubble.Buy();
    Boost& mask = Entry(4, "0", "");
    mask.Upgrade();
    EXPECT_EQ(dd().totalCoin, 5000);
    EXPECT_EQ(dd().bubbleHave + dd().maskDuration, 0);
}

} // namespace
