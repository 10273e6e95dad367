/*
 * Drives the boat carousel with presses, releases, flicks, taps and purchases, and checks where it
 * rests, which boat is shown and what is paid. Card i sits at scroll bar value i × 0.2, so six
 * cards span 0 to 1. A release picks a target, kept in newPos, and the following frames glide the
 * bar there; only at rest do the enlarged card, its button group and the boat's sprite change. The
 * first fixture wires hand-built objects into Players, while the last one uses the dock's own
 * linked scroll view for positions below 0.
 */
#include "ui/Players.h"
#include "core/NotEnough.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RecordingAudioBackend.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "tests/support/TestEngine.h"
#include "ui/MainMenu.h"
#include "ui/Panels.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace platform;
using game::Players;

namespace {

// The booted game's Players given a carousel of six cards (each with its selected marker) and
// six button groups (select, selected mark, buy with its price label), on a free scroll bar.
class PlayersTest : public GameTest {
protected:
    void SetUp() override {
        Boot();
        Players& p = players();
        GameObject* content = engine.world().CreateObject("Content");
        GameObject* buttons = engine.world().CreateObject("Buttons");
        for (int i = 0; i < 6; ++i) {
            GameObject* card = engine.world().CreateObject("Card" + std::to_string(i), &content->transform());
            // The marker has to be the card's first child, because Marker() reads child 0.
            engine.world().CreateObject("Marker", &card->transform())->SetActive(false);
            GameObject* group =
                engine.world().CreateObject("Group" + std::to_string(i), &buttons->transform());
            group->SetActive(false);
            // The order is fixed: Shown() turns child 0, 1 and 2 into S, M and B, and the price
            // label below hangs from child 2.
            for (const char* name : {"Select", "Selected", "Buy"})
                engine.world().CreateObject(name, &group->transform());
            prices[i] =
                engine.world().CreateObject("Price", group->transform().GetChild(2))->AddComponent<Text>();
        }
        p.content = content->AddComponent<UiRect>();
        p.playersButtons = buttons->AddComponent<UiRect>();
        p.sb = engine.world().CreateObject("Bar")->AddComponent<Scrollbar>();
        // A scroll view that only reports its velocity: the tests set it.
        sr = engine.world().CreateObject("View")->AddComponent<ScrollRect>();
        sr->SetEnabled(false);
        p.sr = sr;
        // Start() comes after the wiring because it acts on these objects: it already puts the bar
        // at 0.6 and turns on marker 3, before any frame has run.
        p.Start();
    }

    Players& players() { return *scripts().players; }
    float Bar() { return players().sb->value(); }
    GameObject& Card(int i) { return players().content->transform().GetChild(i)->gameObject(); }
    bool Marker(int i) { return Card(i).transform().GetChild(0)->gameObject().activeSelf(); }
    GameObject& Group(int i) { return players().playersButtons->transform().GetChild(i)->gameObject(); }
    // The children of boat i's button group that show: "S" select, "M" the mark, "B" buy.
    std::string Shown(int i) {
        std::string shown;
        // A group with only its second child active gives "M"; one with none active gives an empty
        // string.
        for (int c = 0; c < 3; ++c)
            if (Group(i).transform().GetChild(c)->gameObject().activeSelf())
                shown += "SMB"[c];
        return shown;
    }
    // The count covers everything recorded so far, so tests compare it with an earlier reading.
    int Slides() {
        return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend()).Count("UI", "Slide");
    }
    // The dock opens: a full snap and highlight on the next frame.
    void OpenDock() {
        // Card positions run from 0 to 1, so -1 matches none of them and no card passes for the
        // one already highlighted.
        players().oldPos = -1;
        players().aim = true;
        Frames(1);
    }
    // The finger leaves the carousel at `position`.
    void Release(float position) {
        // The press comes first because it halts a glide still running. The bar moves before the
        // release because the target depends on where the finger lets go.
        players().CarouselDown();
        players().sb->SetValue(position);
        players().CarouselUp();
    }

    ScrollRect* sr = nullptr;
    Text* prices[6] = {};
};

TEST_F(PlayersTest, ANewGameShowsBoatThreeCentredAndSelected) {
    EXPECT_FLOAT_EQ(Bar(), 0.6f);
    EXPECT_TRUE(Marker(3));
    OpenDock();
    EXPECT_EQ(players().ShownBoat(), 3);
    EXPECT_TRUE(Group(3).activeSelf());
    // The selected boat shows only the mark, with neither a select nor a buy button.
    EXPECT_EQ(Shown(3), "M");
    EXPECT_FLOAT_EQ(Card(3).transform().localScale().x, 1.25f);
    for (int i : {0, 1, 2, 4, 5}) {
        EXPECT_FALSE(Marker(i)) << i;
        EXPECT_FALSE(Group(i).activeSelf()) << i;
    }
}

TEST_F(PlayersTest, TheShownBoatIsTheIndexThatNamesTheSprite) {
    struct Case {
        const char* sprite;
        int boat;
    };
    // The part after the slash, or the whole name without one, must consist of digits that give 0
    // to 5; otherwise the answer is -1. Nothing is read in part: "boats/3a" is not 3, a sign is
    // refused, and a number too big for an int does not wrap into range.
    const Case cases[] = {{"boats/0", 0},
                          {"boats/5", 5},
                          {"4", 4},
                          {"boats/6", -1},
                          {"boat_3", -1},
                          {"boats/", -1},
                          {"boats/x3", -1},
                          {"boats/-1", -1},
                          {"boats/+2", -1},
                          {"boats/3a", -1},
                          {"boats/99999999999", -1},
                          {"", -1}};
    for (const Case& c : cases) {
        players().currentPlayer->sprite = c.sprite;
        EXPECT_EQ(players().ShownBoat(), c.boat) << c.sprite;
    }
}

// The scene's six pictures exist, and each names the boat it shows.
TEST_F(PlayersTest, EachBoatPictureExistsAndIsNamedByItsIndex) {
    const std::vector<std::string> sprites = players().playerSprites;
    ASSERT_EQ(sprites.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(sprites[i]);
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(MARLUNE_ASSETS_DIR) / "art" /
                                            (sprites[i] + ".svg")));
        // Order counts too: with two entries swapped both files would still exist, but entry i
        // would no longer name boat i.
        players().currentPlayer->sprite = sprites[i];
        EXPECT_EQ(players().ShownBoat(), i);
    }
}

TEST_F(PlayersTest, AReleaseSnapsToTheNearestCardAndHalfWayGoesToTheLowerBoat) {
    OpenDock();
    struct Case {
        float release;
        int boat;
    };
    // 0.5 lies midway between boat 2 at 0.4 and boat 3 at 0.6 and goes to 2, and 0.3 goes to 1 in
    // the same way. Just past the middle, 0.31 goes up to 2.
    const Case cases[] = {{0.5f, 2}, {0.71f, 4}, {0.29f, 1}, {0.3f, 1}, {0.31f, 2}, {1.0f, 5}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        const int before = players().ShownBoat();
        Release(c.release);
        Frames(1);
        EXPECT_FLOAT_EQ(players().newPos, c.boat * 0.2f);
        // Released at 1.0 or 0.0 the bar is already on its card, so the boat may change in that
        // first frame; the check applies only while a glide is under way.
        if (Bar() != c.boat * 0.2f) {
            EXPECT_EQ(players().ShownBoat(), before) << "the sea's boat changes once the carousel rests";
        }
        // The longest glide here is half a card gap, 0.1, which takes 0.2 s at half a bar per
        // second.
        Seconds(1);
        EXPECT_FLOAT_EQ(Bar(), c.boat * 0.2f);
        EXPECT_FALSE(players().fire);
        EXPECT_EQ(players().ShownBoat(), c.boat);
        EXPECT_EQ(players().currentPlayer->sprite, "boats/" + std::to_string(c.boat));
        EXPECT_FLOAT_EQ(Card(c.boat).transform().localScale().x, 1.25f);
        for (int k = 0; k < 6; ++k)
            if (k != c.boat) {
                EXPECT_FLOAT_EQ(Card(k).transform().localScale().x, 1) << k;
                EXPECT_FALSE(Group(k).activeSelf()) << k;
            }
    }
}

TEST_F(PlayersTest, TheGlideRunsAtHalfABarPerSecondOfScaledTime) {
    OpenDock();
    Seconds(1);
    Release(0.71f);
    Frames(10); // 10/60 s: 0.0833 of the 0.09 to go
    EXPECT_LT(Bar(), 0.8f);
    Frames(1); // 0.183 s
    // Eleven frames would cover 0.0917, more than the 0.09 to go, so landing on 0.8 also shows
    // that the last step is cut short at the target.
    EXPECT_FLOAT_EQ(Bar(), 0.8f);

    Release(0.71f);
    Frames(1);
    const float held = Bar();
    engine.time().SetTimeScale(0);
    // At normal speed 30 frames would cover 0.25 and finish this glide, so an unmoved bar can only
    // come from the time scale.
    Frames(30);
    EXPECT_FLOAT_EQ(Bar(), held) << "no glide while time stands still";
    engine.time().SetTimeScale(1);
    Seconds(1);
    EXPECT_FLOAT_EQ(Bar(), 0.8f);
}

TEST_F(PlayersTest, ReleasingOnTheHighlightedCardOnlyGlidesBack) {
    OpenDock();
    Release(0.4f);
    Seconds(3); // the slide cue has ended
    const int slides = Slides();
    // The nearest card to 0.43 is still boat 2 at 0.4, the one highlighted, so no new cue may
    // play.
    Release(0.43f);
    Seconds(1);
    EXPECT_EQ(Slides(), slides);
    EXPECT_FLOAT_EQ(Bar(), 0.4f);
    EXPECT_EQ(players().ShownBoat(), 2);

    Release(0.6f);
    // One frame is enough, because the bar was let go exactly on boat 3 and has no way to glide.
    Frames(1);
    EXPECT_EQ(Slides(), slides + 1) << "a new card slides";
}

// A flick (a release at 100 or faster) goes on to the next card the way it went, however fast,
// and the scroll's own glide stops.
TEST_F(PlayersTest, AFlickMovesToTheNextCardItWentTowardAndNoFurther) {
    struct Case {
        float velocity; // the content's, reference pixels per second: negative moves it left
        float release;
        int boat;
    };
    // Negative velocity leads to higher boats. From 0.62 a flick at -300 goes on to 0.8, boat 4,
    // although boat 3 is nearer; from 0.79 it also stops at 4, not 5. Speed 100 counts as a flick,
    // while 99 falls back to the nearest card. At either end the boat stays.
    const Case cases[] = {{-300, 0.62f, 4}, {-5000, 0.62f, 4}, {-100, 0.79f, 4}, {300, 0.58f, 2},
                          {5000, 0.58f, 2}, {-99, 0.62f, 3},   {-300, 1.0f, 5},  {300, 0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.velocity) + " at " + std::to_string(c.release));
        OpenDock();
        // Each case starts at rest on boat 3, so the one before it has no influence.
        Release(0.6f);
        Seconds(1);
        sr->velocity = {c.velocity, 0};
        Release(c.release);
        Frames(1);
        EXPECT_FALSE(players().aim);
        // This holds for the slow release at -99 as well as for the flicks.
        EXPECT_FLOAT_EQ(sr->velocity.x, 0) << "the carousel's glide takes over";
        Seconds(1);
        EXPECT_FLOAT_EQ(Bar(), c.boat * 0.2f);
        EXPECT_EQ(players().ShownBoat(), c.boat);
    }
}

TEST_F(PlayersTest, ATapOnACardGlidesToItAndHighlightsItThere) {
    OpenDock();
    players().CentreCard(4);
    // From 0.6 to 0.8 the glide needs 0.4 s, so after one frame the bar is still on its way.
    Frames(1);
    EXPECT_EQ(players().ShownBoat(), 3) << "not before the carousel rests";
    Seconds(1);
    EXPECT_FLOAT_EQ(Bar(), 0.8f);
    EXPECT_EQ(players().ShownBoat(), 4);
    EXPECT_TRUE(Group(4).activeSelf());
    EXPECT_FALSE(Group(3).activeSelf());
}

TEST_F(PlayersTest, APressStopsTheGlide) {
    OpenDock();
    Seconds(1);
    Release(0.71f);
    Frames(3);
    players().CarouselDown();
    const float stopped = Bar();
    // Without the press these ten frames would complete the glide, since only about 0.065 was left
    // after the first three.
    Frames(10);
    EXPECT_FLOAT_EQ(Bar(), stopped);
}

TEST_F(PlayersTest, BoatZeroCostsGoldTheOthersCoinsAndABoughtBoatIsSelected) {
    OpenDock();
    dd().totalCoin = 10000;
    dd().totalGold = 50;
    for (int boat : {0, 4}) {
        SCOPED_TRACE(boat);
        // The dot in a price separates thousands: "5.000" takes 5000 of the 10000 coins, and "30"
        // takes 30 of the 50 gold.
        prices[boat]->text = boat == 0 ? "30" : "5.000";
        Release(boat * 0.2f);
        Frames(1);
        ASSERT_EQ(Shown(boat), "B");
        players().PurchasePlayer(prices[boat]);
        EXPECT_TRUE(dd().purchasedPlayer[boat]);
        EXPECT_EQ(dd().selectedPlayer, boat);
        // No frame has run since the purchase, so PurchasePlayer itself must select the boat and
        // refresh its buttons.
        EXPECT_EQ(Shown(boat), "M");
        EXPECT_TRUE(Marker(boat));
        EXPECT_FALSE(Marker(3));
    }
    EXPECT_EQ(dd().totalGold, 20);
    EXPECT_EQ(dd().totalCoin, 5000);
    EXPECT_FALSE(Marker(0)) << "the marker moved on to boat 4";

    Release(0.6f);
    Frames(1);
    // Boat 3 is still owned after losing the selection, so it offers select and not buy.
    EXPECT_EQ(Shown(3), "S");
    // SelectPlayer takes no argument; it acts on the boat the carousel is resting on.
    players().SelectPlayer();
    EXPECT_EQ(dd().selectedPlayer, 3);
    EXPECT_EQ(Shown(3), "M");
    EXPECT_TRUE(Marker(3));
    EXPECT_FALSE(Marker(4));
}

TEST_F(PlayersTest, TooLittleMoneyOpensThePromptOfItsCurrencyAndBuysNothing) {
    OpenDock();
    dd().totalCoin = 100;
    dd().totalGold = 5;
    struct Case {
        int boat;
        const char* price;
        // Member pointers let one loop check both currencies: each row names the panel that must
        // open and the label that holds the missing amount.
        Ref<GameObject> game::Panels::*panel;
        Ref<Text> game::NotEnough::*needed;
        const char* shortfall;
    };
    // The label shows price minus purse, 30 - 5 = 25 and 2500 - 100 = 2400, written without the
    // thousands dot.
    const Case cases[] = {
        {0, "30", &game::Panels::notEnoughGoldPanel, &game::NotEnough::neededGold, "25"},
        {2, "2.500", &game::Panels::notEnoughCoinsPanel, &game::NotEnough::neededCoins, "2400"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.boat);
        prices[c.boat]->text = c.price;
        Release(c.boat * 0.2f);
        Seconds(1);
        players().PurchasePlayer(prices[c.boat]);
        EXPECT_TRUE(((*scripts().panels).*c.panel)->activeSelf());
        EXPECT_EQ(((*scripts().notEnough).*c.needed)->text, c.shortfall);
        EXPECT_FALSE(dd().purchasedPlayer[c.boat]);
        EXPECT_EQ(dd().selectedPlayer, 3);
        EXPECT_EQ(Shown(c.boat), "B");
        EXPECT_FLOAT_EQ(Bar(), c.boat * 0.2f);
    }
    EXPECT_EQ(dd().totalCoin, 100);
    EXPECT_EQ(dd().totalGold, 5);
}

} // namespace

// The dock's own carousel, its scroll bar linked to the scroll view, so the content can be held
// past its left edge (the spring slowed right down, as if the finger still rested there).
class CarouselEdgeTest : public GameTest {
protected:
    // The carousel is parked on boat 1 rather than 0, so that keeping the old target and snapping
    // to the nearest card give different results. The spring is slowed only after that move is
    // over.
    void SetUp() override {
        Boot();
        scripts().mm->Dock(0);
        Seconds(1);
        Players& p = players();
        p.CarouselDown();
        p.sb->SetValue(0.2f);
        p.CarouselUp();
        Seconds(1);
        p.sr->elasticity = 60;
    }
    Players& players() { return *scripts().players; }
    int Slides() {
        return dynamic_cast<RecordingAudioBackend&>(engine.audio().backend()).Count("UI", "Slide");
    }
};

TEST_F(CarouselEdgeTest, PastTheLeftEdgeBeyondATenthTheTargetStaysAndTheBarGlidesBack) {
    ASSERT_EQ(players().ShownBoat(), 1);
    ASSERT_FLOAT_EQ(players().sb->value(), 0.2f);
    struct Case {
        float release;
        int boat;
    };
    // Down to a tenth below 0 the nearest card wins, so -0.09 goes to boat 0. At -0.11 and -0.15
    // the target stays at boat 1's 0.2.
    const Case cases[] = {{-0.15f, 1}, {-0.11f, 1}, {-0.09f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.release);
        // Read afresh for each case, because the move back to boat 1 at the end of a case can add
        // a slide of its own.
        const int slides = Slides();
        players().CarouselDown();
        players().sb->SetValue(c.release);
        // If the bar were clamped to 0, the case would turn into an ordinary release on boat 0.
        ASSERT_NEAR(players().sb->value(), c.release, 1e-4) << "the content is held past the edge";
        players().CarouselUp();
        Frames(1);
        EXPECT_FLOAT_EQ(players().newPos, c.boat * 0.2f);
        // The longest way back, from -0.15 to 0.2, takes 0.7 s at half a bar per second.
        Seconds(1);
        EXPECT_EQ(players().ShownBoat(), c.boat);
        // Staying on boat 1 highlights nothing new and is silent, while reaching boat 0 plays one
        // slide.
        EXPECT_EQ(Slides(), slides + (c.boat == 1 ? 0 : 1));
        EXPECT_NEAR(players().sb->value(), c.boat * 0.2f, 1e-4);
        EXPECT_FALSE(players().fire);
        // Back on boat 1 for the next case.
        players().CarouselDown();
        players().sb->SetValue(0.2f);
        players().CarouselUp();
        Seconds(1);
    }
}
