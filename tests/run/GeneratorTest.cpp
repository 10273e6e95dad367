// The generator in the main scene: which segment comes next, extra pairs, dives, storms, pickups,
// the end markers, and developer mode.

#include "run/Generator.h"
#include "core/DontDestroy.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/system/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quests/Daily.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "tests/support/TestEngine.h"

#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>

using namespace platform;
using game::DontDestroy;
using game::Generator;
using game::PlayerController;

namespace {

// Tests compare kinds and not segment numbers, because the number within a kind is drawn at
// random.
enum class Kind { Hard, Easy, Bonus, Storm, Underwater };

// The bounds agree with the ranges the pools are drawn from: 40 is still Hard, 41 Easy, 56 Bonus,
// 61 Storm and 66 Underwater. Nothing is range-checked, so the 0 that PlaceNext() returns when
// there is no end marker counts as Hard, and a number above 70 as Underwater.
Kind KindOf(int n) {
    return n <= 40   ? Kind::Hard
           : n <= 55 ? Kind::Easy
           : n <= 60 ? Kind::Bonus
           : n <= 65 ? Kind::Storm
                     : Kind::Underwater;
}

// Places segments on demand by moving the boat instead of waiting for it to sail. gen() looks the
// generator up at each call, so it finds the new one after a scene reload; a reference kept from
// before the reload must not be used again.
class GeneratorRun : public GameTest {
protected:
    // Starts a run. The boat takes no contacts, so it can be moved anywhere on the sea.
    void Go() {
        pc().Go();
        pc().live = false;
    }
    // Brings the boat within 20 units of the last end marker: the next segment is placed, and
    // on the frame after its marker takes over. Returns the segment's number.
    int PlaceNext() {
        // Kept from before the move, since a change of this pointer is the sign that the new
        // segment's marker has taken over.
        Transform* end = gen().endPoint.Get();
        EXPECT_NE(end, nullptr);
        if (!end)
            return 0;
        // 19.5 is half a unit inside the 20 unit limit, so the placement does not hang on
        // rounding.
        pc().playerTransform->SetPosition({0, end->position().y - 19.5f, 0});
        Frames(2);
        EXPECT_NE(gen().endPoint.Get(), end) << "no new segment";
        return gen().segment;
    }
    // The result is a snapshot, so a caller may destroy the objects while looping over it, as the
    // storm test does.
    std::vector<GameObject*> Tagged(const char* tag) {
        std::vector<GameObject*> found;
        engine.world().FindAllWithTag(tag, found);
        return found;
    }
    // The pickup placed on the segment whose end marker is `end`, and its slot; null if none.
    GameObject* PickupOn(Transform& end, int* slot = nullptr) {
        // A child of the end marker is a slot, and the slot's first child is what was placed
        // there; an empty slot is expected to give null. The search stops at the first filled
        // slot.
        for (int i = 0; i < end.childCount(); ++i)
            if (Transform* pickup = end.GetChild(i)->GetChild(0)) {
                if (slot)
                    *slot = i;
                return &pickup->gameObject();
            }
        // Here slot keeps the caller's value, which is why the tests start it at -1: a missing
        // pickup then cannot pass for slot 0.
        return nullptr;
    }

    // Dereferenced without a check, so it may be called only while a scene with a generator is
    // loaded.
    Generator& gen() { return *engine.world().FindObjectOfType<Generator>(); }
    // A segment template whose end marker has at least `slots` pickup slots.
    AssetRef<Template> SegmentWithSlots(int slots) {
        // Slots are counted on the prototype, so nothing is placed in the world by the search.
        // Empty entries are skipped; a template in the list must have a child named End.
        for (const auto& t : dd().segments)
            if (t && t->prototype()->transform().Find("End")->childCount() >= slots)
                return t;
        return nullptr;
    }
};

// Checks the scene data that the generator works from: which templates it holds, their tags, and
// the colliders that let the boat touch them.
TEST_F(GeneratorRun, TheSceneGivesTheStormThePickupsInOrderAndTheMarker) {
    Boot();
    const Generator& g = gen();
    std::vector<std::string> tags;
    for (const auto& pick : g.pick) {
        ASSERT_NE(pick, nullptr);
        tags.push_back(pick->prototype()->tag());
        EXPECT_NE(pick->prototype()->GetComponent<BoxCollider2D>(), nullptr) << pick->path;
    }
    // The order counts as much as the contents. Other tests tie usage counters to kinds one place
    // higher: Mask is at index 2 here and counted in usedPicks[3], Magnet is at 3 and counted in
    // usedPicks[4].
    EXPECT_EQ(tags, (std::vector<std::string>{"Bottle", "LuckyChest", "Mask", "Magnet", "X2"}));
    ASSERT_NE(g.x, nullptr);
    EXPECT_EQ(g.x->prototype()->tag(), "Untagged") << "the developer marker is touched by nothing";
    EXPECT_EQ(g.x->prototype()->GetComponent<BoxCollider2D>(), nullptr);

    ASSERT_NE(g.storm, nullptr);
    const GameObject& storm = *g.storm->prototype();
    EXPECT_EQ(storm.tag(), "EnterStorm");
    EXPECT_NE(storm.GetComponent<BoxCollider2D>(), nullptr);
    auto* animator = storm.GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->controller(), nullptr);
    // Looks in the given layer alone, so a state of the right name in another layer does not
    // satisfy the check.
    auto hasState = [&](int layer, const char* name) {
        for (const AnimatorState& state : animator->controller()->layers.at(layer).states)
            if (state.name == name)
                return true;
        return false;
    };
    EXPECT_TRUE(hasState(1, "Hide"));
    EXPECT_TRUE(hasState(2, "Lightning"));
    ASSERT_GE(storm.transform().childCount(), 2);
    // The children are told apart by position: child 0 ends the storm and child 1 is the
    // lightning, so reordering them in the template breaks this.
    for (int i : {0, 1}) {
        const GameObject& child = storm.transform().GetChild(i)->gameObject();
        EXPECT_EQ(child.tag(), i == 0 ? "ExitStorm" : "EnterLightning");
        EXPECT_NE(child.GetComponent<BoxCollider2D>(), nullptr);
    }

    // Goes through the whole alphabet, so a missing letter shows up as well as an unexpected J.
    for (char c = 'A'; c <= 'Z'; ++c) {
        std::string error;
        auto letter = engine.resources().Load<Template>(std::string("Pickups/Letters/") + c, error);
        if (c == 'J') {
            EXPECT_EQ(letter, nullptr) << "no word uses J";
            continue;
        }
        ASSERT_NE(letter, nullptr) << error;
        EXPECT_EQ(letter->prototype()->name(), std::string(1, c));
        EXPECT_EQ(letter->prototype()->tag(), "Letter");
        EXPECT_NE(letter->prototype()->GetComponent<BoxCollider2D>(), nullptr);
        const auto* glyph = letter->prototype()->GetComponentInChildren<WorldText>(true);
        ASSERT_NE(glyph, nullptr) << c;
        EXPECT_EQ(glyph->text, std::string(1, c)) << "the tile shows its own letter";
        const auto* tile = letter->prototype()->GetComponent<SpriteRenderer>();
        ASSERT_NE(tile, nullptr);
        EXPECT_GT(glyph->sortingOrder, tile->sortingOrder) << "the letter is drawn on its tile";
    }
}

// The pattern repeats after three segments, so seven placements cover two full rounds and the
// start of a third. The second half shows that a scene load starts it again from Easy, although
// the first run stopped in mid-round.
TEST_F(GeneratorRun, OrdinarySegmentsRunEasyHardHardFromEverySceneLoad) {
    Boot();
    Go();
    std::vector<Kind> kinds;
    for (int i = 0; i < 7; ++i)
        kinds.push_back(KindOf(PlaceNext()));
    std::vector<Kind> expected{Kind::Easy, Kind::Hard, Kind::Hard, Kind::Easy,
                               Kind::Hard, Kind::Hard, Kind::Easy};
    EXPECT_EQ(kinds, expected);
    EXPECT_EQ(gen().segmentCounter, 7);

    dd().go = true; // the next scene starts its run at once
    engine.scenes().LoadScene("Marlune");
    Frames(3); // the switch, the first frame of the run, the first segment's marker
    EXPECT_EQ(gen().segmentCounter, 1) << "the new scene placed its first segment at once";
    EXPECT_EQ(KindOf(gen().segment), Kind::Easy);
    // The new scene has its own controller, which was started by dd().go and not by the fixture's
    // Go(), so live has to be cleared here again before the boat is moved about.
    pc().live = false;
    // One segment is already down, so these are the second, third and fourth of the run: Hard,
    // Hard, and Easy as the next round begins.
    EXPECT_EQ(KindOf(PlaceNext()), Kind::Hard);
    EXPECT_EQ(KindOf(PlaceNext()), Kind::Hard);
    EXPECT_EQ(KindOf(PlaceNext()), Kind::Easy);
}

// NextSegment() removes a number from the list it is given and refills the list from the range
// once the last one is drawn.
TEST_F(GeneratorRun, ThePoolsDrawEachNumberOncePerRoundAndRefillOnTheLast) {
    Boot();
    DontDestroy& d = dd();
    struct Pool {
        std::vector<int>* list;
        int from, to;
    };
    // The ranges include `from` and exclude `to`: {41, 56} stands for 41 to 55, fifteen numbers,
    // the same as Easy in KindOf().
    for (Pool p :
         {Pool{&d.hardSegments, 1, 41}, Pool{&d.easySegments, 41, 56}, Pool{&d.bonusSegments, 56, 61},
          Pool{&d.stormSegments, 61, 66}, Pool{&d.underwaterSegments, 66, 71}}) {
        std::set<int> drawn;
        // The loop variable only counts draws; there are as many as the range has numbers, which
        // makes exactly one round.
        for (int i = p.from; i < p.to; ++i)
            drawn.insert(d.NextSegment(*p.list, p.from, p.to));
        // A set as large as the number of draws means no number came twice; with the smallest and
        // largest checked below, the draws must have been the whole range.
        EXPECT_EQ(static_cast<int>(drawn.size()), p.to - p.from)
            << "no repeat within a round from " << p.from;
        EXPECT_EQ(*drawn.begin(), p.from);
        EXPECT_EQ(*drawn.rbegin(), p.to - 1);
        // The refill happens within the draw that empties the list, so the list is not left empty
        // between two calls.
        EXPECT_EQ(static_cast<int>(p.list->size()), p.to - p.from) << "full again after the last draw";
    }

    // The last number of a round can be the first of the next.
    int repeats = 0;
    // With 47 alone in the list the first draw must give it and refill all fifteen. If the draw is
    // even, the second gives 47 once in 15, so 64 seeds without a repeat would have a chance of
    // about 1 in 80. The seeds are fixed, so the outcome does not vary between runs.
    for (int seed = 0; seed < 64; ++seed) {
        d.easySegments = {47};
        engine.random().Seed(seed);
        EXPECT_EQ(d.NextSegment(d.easySegments, 41, 56), 47);
        ASSERT_EQ(d.easySegments.size(), 15u);
        repeats += d.NextSegment(d.easySegments, 41, 56) == 47;
    }
    EXPECT_GT(repeats, 0);
}

// Follows a pair from its start to the return of ordinary segments, checking the flag, the counter
// and the number of storms after each half.
TEST_F(GeneratorRun, AfterTExtra175APairOfBonusOrStormSegmentsComesAndTheCountRestarts) {
    Boot();
    Go();
    std::set<Kind> pairs;
    // The kind of a pair is drawn at random, so rounds go on until both have been seen, with
    // twelve as the limit.
    for (int round = 0; round < 12 && pairs.size() < 2; ++round) {
        int ordinary = gen().segmentCounter;
        // Storms of earlier rounds may still be in the world, so the checks compare with this
        // count and not with zero.
        size_t storms = Tagged("EnterStorm").size();
        dd().tExtra = 176;
        Kind first = KindOf(PlaceNext());
        // Not exactly zero, because the timer runs on during the frames that PlaceNext() lets
        // pass.
        EXPECT_LT(dd().tExtra, 0.1f) << "restarted when the pair began";
        // The flag stays set between the two halves; it is what makes the next placement finish
        // the pair instead of going back to ordinary segments.
        EXPECT_TRUE(gen().segmentChosen);
        ASSERT_TRUE(first == Kind::Bonus || first == Kind::Storm);
        EXPECT_EQ(Tagged("EnterStorm").size(), storms + (first == Kind::Storm ? 1 : 0))
            << "a storm is laid before a storm pair only";
        EXPECT_EQ(KindOf(PlaceNext()), first);
        EXPECT_FALSE(gen().segmentChosen);
        EXPECT_EQ(gen().extraSegmentCounter, 0);
        // The count is the same as after the first half: one storm serves both segments of the
        // pair.
        EXPECT_EQ(Tagged("EnterStorm").size(), storms + (first == Kind::Storm ? 1 : 0));
        EXPECT_EQ(gen().segmentCounter, ordinary) << "a pair does not count as ordinary segments";
        // Either ordinary kind is right, since the pattern resumes where the pair interrupted it
        // and that place differs from round to round.
        int next = PlaceNext();
        EXPECT_TRUE(KindOf(next) == Kind::Easy || KindOf(next) == Kind::Hard) << "then ordinary again";
        pairs.insert(first);
    }
    EXPECT_EQ(pairs.size(), 2u) << "both kinds of pair come up";
}

// The mask takes precedence over a pair under way but does not cancel it: the flag and the count
// of 1 survive the dive, and the second half comes as soon as the mask is off.
TEST_F(GeneratorRun, DuringAMaskDiveEverySegmentIsUnderwaterAndAHalfPlacedPairFinishesAfter) {
    Boot();
    Go();
    dd().tExtra = 176;
    Kind pair = KindOf(PlaceNext());
    ASSERT_EQ(gen().extraSegmentCounter, 1);
    pc().mask = true;
    // Four placements are more than the pair still needs, so a dive that used up the pair's count
    // would show here.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(KindOf(PlaceNext()), Kind::Underwater);
    EXPECT_TRUE(gen().segmentChosen);
    EXPECT_EQ(gen().extraSegmentCounter, 1);
    pc().mask = false;
    EXPECT_EQ(KindOf(PlaceNext()), pair);
    EXPECT_FALSE(gen().segmentChosen);
    Kind next = KindOf(PlaceNext());
    EXPECT_TRUE(next == Kind::Easy || next == Kind::Hard);
}

// LayStorm() starts a storm at the generator's own height, so this distance of 20 decides how far
// ahead of the boat a storm begins.
TEST_F(GeneratorRun, TheGeneratorTravelsAheadOfTheBoatSoStormsAreLaidOnTheSeaToCome) {
    Boot();
    Go();
    Frames(600);
    float boat = pc().playerTransform->position().y;
    EXPECT_GT(boat, 20) << "the boat has sailed";
    EXPECT_NEAR(gen().transform().position().y, boat + 20, 1e-3f);
}

// Calls LayStorm() directly at both ends of the speed range and looks at what 40 different seeds
// produce.
TEST_F(GeneratorRun, AStormIsLaidAheadOfTheGeneratorByTheBoatsSpeed) {
    Boot();
    Go();
    const float g = 100;
    // p is the place between the slowest speed (0) and the fastest (1). The distances are measured
    // from the generator: end is where the storm's exit goes, and low and high bound the
    // lightnings.
    struct Case {
        float p;
        float end;
        int maxLightnings;
        float low, high;
    };
    // At the slowest speed the exit is 220 ahead, with up to 3 lightnings from 50 to 200; at the
    // fastest it is 180 ahead, with at most 1 from 100 to 150.
    for (Case c : {Case{0, 220, 3, 50, 200}, Case{1, 180, 1, 100, 150}}) {
        std::set<int> counts;
        for (int seed = 0; seed < 40; ++seed) {
            // The exit and the lightnings are detached from their storm once laid, so destroying
            // the storm would not take them along; each tag has to be cleared by itself.
            for (const char* tag : {"EnterStorm", "ExitStorm", "EnterLightning"})
                for (GameObject* o : Tagged(tag))
                    engine.world().Destroy(o);
            // Lets the destroyed objects go before the next storm is laid; otherwise the counts
            // below would include them.
            Frames(1);
            // Seeded after the frame, so that nothing drawn during that frame can shift the
            // numbers LayStorm() gets.
            engine.random().Seed(seed);
            pc().speed = pc().minSpeed + c.p * (pc().maxSpeed - pc().minSpeed);
            gen().transform().SetPosition({0, g, 0}); // it travels with the boat
            gen().transform().SetParent(nullptr);
            gen().LayStorm();
            Frames(1); // the lightning template goes at the end of the frame
            // Exactly one storm, or the reference taken below might be to a leftover of the seed
            // before.
            auto storms = Tagged("EnterStorm");
            ASSERT_EQ(storms.size(), 1u);
            GameObject& storm = *storms[0];
            EXPECT_EQ(storm.transform().parent(), nullptr);
            EXPECT_FLOAT_EQ(storm.transform().position().y, g);
            EXPECT_FALSE(storm.GetComponent<Animator>()->enabled()) << "on only once the boat is in it";
            auto ends = Tagged("ExitStorm");
            ASSERT_EQ(ends.size(), 1u);
            EXPECT_EQ(ends[0]->transform().parent(), nullptr);
            EXPECT_NEAR(ends[0]->transform().position().y, g + c.end, 1e-3f);
            auto lightnings = Tagged("EnterLightning");
            counts.insert(static_cast<int>(lightnings.size()));
            for (GameObject* l : lightnings) {
                EXPECT_EQ(l->transform().parent(), nullptr) << "the storm keeps no lightning of its own";
                EXPECT_GE(l->transform().position().y, g + c.low);
                EXPECT_LE(l->transform().position().y, g + c.high);
            }
        }
        // Over the 40 seeds each count from 0 to the maximum must come up and no other: {0, 1, 2,
        // 3} when slow, {0, 1} when fast. A storm without lightning is therefore a valid result.
        std::set<int> all;
        for (int n = 0; n <= c.maxLightnings; ++n)
            all.insert(n);
        EXPECT_EQ(counts, all) << "speed position " << c.p;
    }
}

// A table of cases run against PickUp() itself. Each case starts from cleared timers, counters and
// quest state, so what its `set` writes is what decides the result.
TEST_F(GeneratorRun, APickupGoesWhereItsTimersThresholdsAndConditionsAllow) {
    Boot();
    DontDestroy& d = dd();
    // Builds the day's word as letter templates, in reading order, so an index into the list is a
    // position in the word.
    auto letters = [&](std::string word) {
        std::vector<AssetRef<Template>> list;
        for (char c : word)
            list.push_back(engine.resources().Load<Template>(std::string("Pickups/Letters/") + c));
        return list;
    };
    // `set` runs after the common reset and writes through the captured reference to the game
    // state. `slot` is fixed only where the place is not random.
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* tag; // "" when nothing is placed
        const char* object;
        int slot; // -1: any
    };
    const std::vector<Case> cases{
        {"mask in slot 0",
         [&] {
             d.tOverall = 16;
             d.tMask = 31;
         },
         "Mask", "Mask", 0},
        {"nothing before 15 s",
         [&] {
             // Exactly 15 is still too early, although the mask's own timer is over: the overall
             // timer has to be past its limit.
             d.tOverall = 15;
             d.tMask = 31;
         },
         "", "", -1},
        {"nothing without a timer over",
         [&] {
             // The mask's and the chest's timers stand exactly on their limits of 30 and 100,
             // which does not count as over. A long overall wait places nothing by itself.
             d.tOverall = 100;
             d.tMask = 30;
             d.tLucky = 100;
         },
         "", "", -1},
        {"the least used wins",
         [&] {
             d.tOverall = 16;
             d.tMask = 31;
             d.tMagnet = 31;
             // Both pickups are due, so the usage counts decide: Mask (index 3) was used twice and
             // Magnet (index 4) once, and Magnet wins.
             d.usedPicks[3] = 2;
             d.usedPicks[4] = 1;
         },
         "Magnet", "Magnet", -1},
        {"chest after 100 s",
         [&] {
             d.tOverall = 16;
             d.tLucky = 101;
         },
         "LuckyChest", "LuckyChest", -1},
        {"X2",
         [&] {
             d.tOverall = 16;
             d.tX2 = 31;
         },
         "X2", "X2", -1},
        {"the next letter of the word",
         [&] {
             d.tOverall = 16;
             d.tLetter = 46;
             d.day = 0;
             // letterPicked is the position of the next letter: 1 in BOAT is O.
             d.letterPicked = 1;
         },
         "Letter", "O", -1},
        {"no letter once the word is done",
         [&] {
             d.tOverall = 16;
             d.tLetter = 46;
             d.day = 1;
             // The entry for the current day, 1, is set, so the letter stays away although its
             // timer is over.
             d.completedDay = {true, true, false, false};
         },
         "", "", -1},
        {"day 3 letters after days 0 to 2",
         [&] {
             d.tOverall = 16;
             d.tLetter = 46;
             d.day = 3;
             // The first three days are done and day 3 itself is not, so its word begins;
             // letterPicked is still 0, which gives B.
             d.completedDay = {true, true, true, false};
         },
         "Letter", "B", -1},
        {"no day 3 letter with a day missed",
         [&] {
             d.tOverall = 16;
             d.tLetter = 46;
             d.day = 3;
             // One gap, day 1, is enough to hold back the letters of day 3.
             d.completedDay = {true, false, true, false};
         },
         "", "", -1},
        {"bottle after 125 s",
         [&] {
             d.tOverall = 16;
             d.tBottle = 126;
             // No week is marked complete here, and the bottle still comes: the condition on
             // earlier weeks applies to week 3.
             d.week = 2;
         },
         "Bottle", "Bottle", -1},
        {"week 3 bottles after weeks 0 to 2",
         [&] {
             d.tOverall = 16;
             d.tBottle = 126;
             d.week = 3;
             d.completedWeek = {true, true, true, false};
         },
         "Bottle", "Bottle", -1},
        {"no week 3 bottle with a week missed",
         [&] {
             d.tOverall = 16;
             d.tBottle = 126;
             d.week = 3;
             // Here the gap is week 0, so the test also covers the first entry of the three.
             d.completedWeek = {false, true, true, false};
         },
         "", "", -1},
    };
    // A segment with several slots, far ahead of the boat.
    AssetRef<Template> segment = SegmentWithSlots(3);
    ASSERT_NE(segment, nullptr);
    float y = 1000;
    for (const Case& c : cases) {
        d.tLetter = d.tBottle = d.tLucky = d.tMask = d.tMagnet = d.tX2 = d.tOverall = 0;
        d.usedPicks = {};
        d.day = d.week = d.letterPicked = 0;
        d.completedDay = d.completedWeek = {};
        // Replaces whatever word the scene holds, so that the expected letters are known.
        engine.world().FindObjectOfType<game::Daily>()->randLetters = letters("BOAT");
        c.set();
        // Copied after `set`, which may have written usage counts of its own; the checks below
        // look at the change alone.
        std::array<int, 6> used = d.usedPicks;
        Vec3 at{0, y += 100, 0};
        GameObject* copy = Instantiate(segment, nullptr, &at);
        ASSERT_NE(copy, nullptr);
        Transform& end = *copy->transform().Find("End");
        // PickUp() works on the generator's current end marker, so it is pointed at the new copy.
        // No frame runs in this loop, so the copy's own marker has not asked for a pickup and the
        // one found is from this call.
        gen().endPoint = &end;
        gen().PickUp();
        int slot = -1;
        GameObject* pickup = PickupOn(end, &slot);
        if (!*c.tag) {
            EXPECT_EQ(pickup, nullptr) << c.name;
            // A call that places nothing must not count as a use, or the choice of the least used
            // kind would drift.
            EXPECT_EQ(d.usedPicks, used) << c.name;
            continue;
        }
        ASSERT_NE(pickup, nullptr) << c.name;
        EXPECT_EQ(pickup->tag(), c.tag) << c.name;
        EXPECT_EQ(pickup->name(), c.object) << c.name;
        if (c.slot >= 0) {
            EXPECT_EQ(slot, c.slot) << c.name;
        }
        // Exactly zero can be asked for, because no frame has passed since PickUp() restarted the
        // timer.
        EXPECT_EQ(d.tOverall, 0) << c.name;
        int placed = 0;
        for (int k = 0; k < 6; ++k)
            placed += d.usedPicks[k] - used[k];
        // The changes are summed over all six counters: a pickup is counted once in total.
        EXPECT_EQ(placed, 1) << c.name;
    }
}

TEST_F(GeneratorRun, TheMaskAlwaysGoesInSlotZeroAndOtherPickupsInAnySlot) {
    Boot();
    DontDestroy& d = dd();
    AssetRef<Template> segment = SegmentWithSlots(3);
    ASSERT_NE(segment, nullptr);
    float y = 1000;
    // The slots a pickup of the kind whose timer is `timer` lands in over `n` placements.
    auto slots = [&](float DontDestroy::*timer, int n) {
        std::set<int> seen;
        for (int i = 0; i < n; ++i) {
            // One timer alone is over in each placement, which fixes the kind. 200 is past every
            // limit in the table of cases above, the bottle's 125 being the highest.
            d.tLetter = d.tBottle = d.tLucky = d.tMask = d.tMagnet = d.tX2 = 0;
            d.tOverall = 16;
            d.*timer = 200;
            Vec3 at{0, y += 100, 0};
            Transform& end = *Instantiate(segment, nullptr, &at)->transform().Find("End");
            gen().endPoint = &end;
            gen().PickUp();
            int slot = -1;
            EXPECT_NE(PickupOn(end, &slot), nullptr);
            // If nothing was placed, the -1 goes into the set too, so the comparison with {0}
            // would fail as well.
            seen.insert(slot);
        }
        return seen;
    };
    EXPECT_EQ(slots(&DontDestroy::tMask, 12), (std::set<int>{0}));
    // With three equally likely slots, twelve placements in the same one would happen about once
    // in 177,000 tries, so a single slot means that the slot is not drawn.
    EXPECT_GT(slots(&DontDestroy::tMagnet, 12).size(), 1u) << "a slot drawn among all";
    EXPECT_GT(slots(&DontDestroy::tX2, 12).size(), 1u);
}

TEST_F(GeneratorRun, TheNextSegmentComesOnceTheBoatIsWithin20UnitsOfTheLastEnd) {
    Boot();
    Go();
    pc().forward = false; // the boat stays where it is put
    Transform* end = gen().endPoint.Get();
    ASSERT_NE(end, nullptr);
    // The two positions lie 0.1 on either side of the limit. Both get the two frames that
    // PlaceNext() gives a placement, so an unchanged marker here means no placement and not merely
    // a late one.
    pc().playerTransform->SetPosition({0, end->position().y - 20.1f, 0});
    Frames(2);
    EXPECT_EQ(gen().endPoint.Get(), end) << "20.1 units short of the end";
    pc().playerTransform->SetPosition({0, end->position().y - 19.9f, 0});
    Frames(2);
    EXPECT_NE(gen().endPoint.Get(), end);
}

// Takes the whole way that a run takes, from placing a segment through its marker to PickUp(),
// where the table of cases calls PickUp() directly.
TEST_F(GeneratorRun, PlacingAPickupRestartsItsTimerAndTheOverallOne) {
    Boot();
    Go();
    dd().tOverall = 20;
    dd().tMask = 40;
    PlaceNext(); // its marker asks for the pickup on its first frame
    EXPECT_LT(dd().tMask, 0.1f);
    EXPECT_LT(dd().tOverall, 0.1f);
    EXPECT_EQ(dd().usedPicks[3], 1);
    int slot = -1;
    GameObject* pickup = PickupOn(*gen().endPoint, &slot);
    ASSERT_NE(pickup, nullptr);
    EXPECT_EQ(pickup->tag(), "Mask");
    EXPECT_EQ(slot, 0);
}

TEST_F(GeneratorRun, ASegmentGoesWithItsPickupTenUnitsAfterTheBoatPassesItsEnd) {
    Boot();
    Go();
    dd().tOverall = 20;
    dd().tX2 = 40;
    PlaceNext();
    // Both are Refs and not pointers, because they turn false when their object is destroyed and
    // can still be asked afterwards.
    Ref<GameObject> segment = &gen().endPoint->parent()->gameObject();
    Ref<GameObject> pickup = PickupOn(*gen().endPoint);
    ASSERT_TRUE(pickup);
    // Copied now, since the end marker is part of the segment and goes with it.
    float endY = gen().endPoint->position().y;
    pc().forward = false; // the boat stays where it is put
    pc().playerTransform->SetPosition({0, endY + 9.9f, 0});
    Frames(1);
    EXPECT_TRUE(segment);
    pc().playerTransform->SetPosition({0, endY + 10.1f, 0});
    Frames(1);
    EXPECT_FALSE(segment);
    EXPECT_FALSE(pickup);
}

// Sails for 90 seconds without moving the boat by hand and records each segment's start and end
// when it first appears.
TEST_F(GeneratorRun, SegmentsFollowEachOtherWithoutGapsOrOverlaps) {
    Boot();
    Go();
    std::vector<std::pair<float, float>> placed;  // start, end
    std::set<std::pair<uint32_t, uint32_t>> seen; // handles of the segment roots met so far
    int most = 0;
    for (int frame = 0; frame < 90 * 60; ++frame) {
        Frames(1);
        int alive = 0;
        for (GameObject* root : engine.world().roots()) {
            if (root->name().rfind("Segment ", 0) != 0)
                continue;
            ++alive;
            // Index and generation together identify a root, so a later segment that reuses an
            // index still counts as new. insert() reports true only the first time, which keeps
            // one entry per segment, in order of appearance.
            if (seen.insert({root->Id().index, root->Id().generation}).second)
                placed.emplace_back(root->transform().position().y,
                                    root->transform().Find("End")->position().y);
        }
        most = std::max(most, alive);
        float boat = pc().playerTransform->position().y;
        ASSERT_FALSE(placed.empty());
        // The last entry is the newest segment, so its end is how far the sea is laid.
        EXPECT_GT(placed.back().second, boat + 10.4f) << "the sea is laid beyond the view";
    }
    ASSERT_GT(placed.size(), 10u);
    // Compared without a tolerance: a segment must start at the very value where the one before it
    // ends, so no rounding error can add up along the run.
    for (size_t i = 1; i < placed.size(); ++i)
        EXPECT_EQ(placed[i].first, placed[i - 1].second) << "segment " << i;
    EXPECT_LE(most, 4) << "passed segments go";
}

// Works the buttons first, with the wrap at both ends of each range, then checks that a run uses
// the values chosen.
TEST_F(GeneratorRun, DeveloperModeSpawnsTheStartSegmentAndMarksEverySlot) {
    Boot(true);
    Generator& g = gen();
    EXPECT_EQ(g.startSegmentText->text, "1");
    EXPECT_EQ(g.startSpeedText->text, "5");
    // The buttons are siblings of the history object, so they are found by name under its parent.
    auto click = [&](const char* button) {
        Transform* b = g.history->parent()->Find(button);
        ASSERT_NE(b, nullptr) << button;
        b->gameObject().GetComponent<Button>()->Click();
    };
    // Going down from 1 leads to 70, the highest segment number, and the next click up leads back
    // to 1. Eleven more clicks make 12.
    click("Segment Minus");
    EXPECT_EQ(dd().startSegment, 70);
    EXPECT_EQ(g.startSegmentText->text, "70");
    click("Segment Plus");
    EXPECT_EQ(dd().startSegment, 1);
    for (int i = 0; i < 11; ++i)
        click("Segment Plus");
    EXPECT_EQ(g.startSegmentText->text, "12");
    click("Speed Minus");
    EXPECT_EQ(pc().speed, pc().maxSpeed) << "below the slowest wraps to the fastest";
    click("Speed Plus");
    EXPECT_EQ(pc().speed, pc().minSpeed);
    click("Speed Plus");
    EXPECT_EQ(dd().startSpeed, pc().minSpeed + 1);
    EXPECT_EQ(g.startSpeedText->text, std::to_string(static_cast<int>(pc().minSpeed + 1)));

    Go();
    // These timers are past their limits, so an ordinary run would place real pickups; the markers
    // and the unchanged counters below then mean something.
    dd().tOverall = dd().tMask = dd().tX2 = 100;
    for (int i = 0; i < 3; ++i) {
        // The same number each time: the start segment replaces the easy, hard, hard pattern.
        EXPECT_EQ(PlaceNext(), 12);
        Transform& end = *g.endPoint;
        for (int slot = 0; slot < end.childCount(); ++slot) {
            ASSERT_EQ(end.GetChild(slot)->childCount(), 1);
            EXPECT_EQ(end.GetChild(slot)->GetChild(0)->gameObject().name(), "Marker");
        }
    }
    EXPECT_EQ(dd().usedPicks, (std::array<int, 6>{})) << "no real pickup";
    EXPECT_EQ(g.history->GetChild(0)->gameObject().GetComponent<Text>()->text, "12");
    EXPECT_EQ(pc().speed, pc().minSpeed + 1) << "the start speed holds";
    Frames(120);
    EXPECT_EQ(g.fpsText->text, "60");
}

TEST_F(GeneratorRun, RestartReloadsTheSceneWithoutARun) {
    Boot(true);
    // Set beforehand so that Restart() has something to clear; left set, it would make the new
    // scene start a run at once.
    dd().go = true;
    // Turns false once the old generator is gone, which proves that the scene was loaded anew and
    // not just reset.
    Ref<Generator> before = &gen();
    gen().Restart();
    Frames(2);
    EXPECT_FALSE(before) << "a new scene";
    EXPECT_FALSE(dd().go);
    EXPECT_FALSE(pc().started);
}

} // namespace
