// The continue offer: paying in gold, the free continue by video, and the not-enough prompt.
#include "BoatFixture.h"

#include "platform/physics/BoxCollider2D.h"
#include "platform/ui/Text.h"
#include "quests/Chest.h"
#include "run/SaveMe.h"
#include "ui/Panels.h"

using namespace platform;

namespace {

// Crashes the boat with a rock and answers the offer that follows by paying, by watching a video,
// by lacking the gold or by doing nothing. Each test starts in a fresh run, and repeated crashes
// within it show what a run remembers: the growing price and the spent free continue. A new crash
// needs the blinking of the last rebirth to be over.
class SaveMeTest : public BoatTest {
protected:
    void SetUp() override {
        Boot();
        StartRun();
    }
    // A rock on the boat, and the offer two seconds later.
    void CrashAndOffer() {
        // The rock is complete, with tag, shape and place, before the single physics step that
        // brings the contact.
        GameObject* rock = engine.world().CreateObject("Rock");
        rock->SetTag("Rock");
        rock->AddComponent<BoxCollider2D>()->size = {0.4f, 0.4f};
        rock->transform().SetPosition(boat().position());
        Steps(1);
        // A failed assertion ends only this helper; the calling test goes on.
        ASSERT_FALSE(pc().live);
        Seconds(2.1f);
        ASSERT_TRUE(Open(panels().saveMePanel));
    }
    game::SaveMe& saveMe() { return *scripts().saveMe; }
    game::Panels& panels() { return *scripts().panels; }
    bool Open(const Ref<GameObject>& panel) { return panel && panel->activeSelf(); }
    bool Shown(const Ref<GameObject>& object) { return object && object->activeSelf(); }
};

// The price is 2 to the power of the continues already paid. Five of them cost 1 + 2 + 4 + 8 + 16
// = 31, leaving 69 of the 100.
TEST_F(SaveMeTest, EachPaidContinueOfARunDoublesThePrice) {
    dd().totalGold = 100;
    int gold = 100;
    for (int price : {1, 2, 4, 8, 16}) {
        SCOPED_TRACE(price);
        CrashAndOffer();
        EXPECT_EQ(saveMe().price, price);
        EXPECT_EQ(saveMe().saveMeNeedGoldText->text, std::to_string(price));
        EXPECT_EQ(saveMe().saveMeTotalGoldText->text, std::to_string(gold));
        saveMe().SaveMePay();
        gold -= price;
        EXPECT_EQ(dd().totalGold, gold);
        EXPECT_FALSE(Open(panels().saveMePanel));
        EXPECT_TRUE(pc().live) << "reborn";
        Seconds(3); // the blinking is over
    }
    EXPECT_EQ(saveMe().saveMePower, 5);
    EXPECT_EQ(Events(72), 5) << "gold spent, through the bill";
}

TEST_F(SaveMeTest, TheFreeContinueComesOnceARunAndKeepsThePrice) {
    dd().totalGold = 10;
    CrashAndOffer();
    ASSERT_TRUE(Shown(saveMe().freeSaveMe));
    saveMe().SaveMeFree();
    // The request waits in dd() as a reward name and the object to receive it; the rebirth follows
    // only once the video is watched.
    EXPECT_EQ(dd().reward, "saveMe");
    EXPECT_EQ(dd().obj.Get(), &saveMe());
    EXPECT_TRUE(Open(panels().saveMePanel)) << "nothing before the video was watched";
    WatchVideo();
    EXPECT_TRUE(saveMe().saveMeFree);
    EXPECT_FALSE(Open(panels().saveMePanel));
    EXPECT_TRUE(pc().live);
    EXPECT_EQ(dd().totalGold, 10) << "free";
    // The prices start at 1 although a continue was already used, and 10 - 1 - 2 - 4 leaves 3.
    for (int price : {1, 2, 4}) {
        SCOPED_TRACE(price);
        Seconds(3); // the blinking is over
        CrashAndOffer();
        EXPECT_FALSE(Shown(saveMe().freeSaveMe)) << "hidden at every later crash";
        EXPECT_EQ(saveMe().price, price) << "the free continue does not raise the price";
        saveMe().SaveMePay();
        EXPECT_TRUE(pc().live);
    }
    EXPECT_EQ(dd().totalGold, 3);
}

TEST_F(SaveMeTest, TooLittleGoldStopsTheCountdownUntilThePromptCloses) {
    dd().totalGold = 0;
    CrashAndOffer();
    Animator& countdown = *saveMe().anim;
    saveMe().SaveMePay();
    EXPECT_TRUE(Open(panels().notEnoughGoldPanel));
    EXPECT_TRUE(Open(panels().saveMePanel));
    EXPECT_FALSE(pc().live);
    EXPECT_EQ(dd().totalGold, 0) << "nothing spent";
    EXPECT_EQ(Events(72), 0);
    const float at = countdown.NormalizedTime(0);
    // Longer than the six seconds after which an unanswered offer is seen closed in the last test.
    Seconds(10);
    EXPECT_FLOAT_EQ(countdown.NormalizedTime(0), at) << "the countdown waits";
    EXPECT_TRUE(Open(panels().saveMePanel));

    dd().totalGold = 3; // bought meanwhile
    // Closing the prompt refreshes the gold shown in the offer and lets the countdown go on from
    // where it stood.
    panels().Close(panels().notEnoughGoldPanel.Get());
    EXPECT_EQ(saveMe().saveMeTotalGoldText->text, "3");
    Seconds(0.5f);
    EXPECT_GT(countdown.NormalizedTime(0), at) << "and runs again";
    saveMe().SaveMePay();
    EXPECT_EQ(dd().totalGold, 2);
    EXPECT_TRUE(pc().live);
}

TEST_F(SaveMeTest, TheOfferEndsInTheChestPanelWhenAChestWaits) {
    // Set before the crash, so the chest is already waiting when the offer runs out.
    scripts().chest->luckyChest = 1;
    CrashAndOffer();
    Seconds(6);
    EXPECT_FALSE(Open(panels().saveMePanel));
    EXPECT_TRUE(Open(panels().luckyChestPanel));
    EXPECT_FALSE(Open(panels().achievementsPanel));
}

} // namespace
