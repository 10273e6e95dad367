// The 70 segments as content: they load by path, each has its end marker with pickup slots,
// together they carry every tag the contact handler reads, and each kind has its character.

#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "run/Animals.h"
#include "run/Degenerator.h"
#include "run/Enemy.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

using namespace platform;

namespace {

// Checks the segment templates as data, reading their prototypes without placing them in a world.
// The suite loads all 70 once and the tests only read them, so they do not depend on each other's
// order. Most checks walk the whole object tree of a segment and look at tags, shapes, components
// or drawn bounds. Segment numbers run from 1, array places from 0.
class SegmentContent : public ::testing::Test {
protected:
    // Runs once for the suite, since loading 70 templates for each test would be wasteful. The
    // first one that fails to load stops the loop with the loader's message.
    static void SetUpTestSuite() {
        engine = new TestEngine;
        std::string error;
        for (int n = 1; n <= 70; ++n) {
            segments[n - 1] = engine->resources().Load<Template>("Segments/" + std::to_string(n), error);
            ASSERT_TRUE(segments[n - 1]) << error;
        }
    }
    static void TearDownTestSuite() {
        // The templates are let go while the engine that loaded them still exists; deleting it
        // first would leave the static handles to outlive it.
        segments = {};
        delete engine;
    }
    // Valid for n from 1 to 70; there is no range check, and 0 would read before the array.
    static const GameObject& Segment(int n) { return *segments[n - 1]->prototype(); }
    // Things carrying `tag` in segment n.
    static int Count(int n, const std::string& tag) {
        std::vector<Transform*> all;
        Segment(n).GetComponentsInChildren(all, true);
        return static_cast<int>(std::count_if(all.begin(), all.end(),
                                              [&](Transform* t) { return t->gameObject().tag() == tag; }));
    }

    static inline TestEngine* engine = nullptr;
    static inline std::array<AssetRef<Template>, 70> segments;
};

TEST_F(SegmentContent, EachHasItsEndMarkerWithSlotsNumberedFromZero) {
    for (int n = 1; n <= 70; ++n) {
        const GameObject& root = Segment(n);
        EXPECT_EQ(root.name(), "Segment " + std::to_string(n));
        Transform* end = root.transform().Find("End");
        ASSERT_NE(end, nullptr) << n;
        EXPECT_NE(end->gameObject().GetComponent<game::Degenerator>(), nullptr) << n;
        // The height of the end marker serves as the length of the segment, here and in the bounds
        // test.
        float length = end->localPosition().y;
        EXPECT_GE(length, 20) << n << ": a segment spans at least the distance at which the next is placed";
        EXPECT_LE(length, 45) << n;
        ASSERT_GE(end->childCount(), 1) << n;
        // A slot's name must equal its place among the children, so a gap, a duplicate or a
        // changed order fails.
        for (int i = 0; i < end->childCount(); ++i) {
            Transform* slot = end->GetChild(i);
            EXPECT_EQ(slot->gameObject().name(), std::to_string(i)) << n;
            // A world height is compared with a local length, which fits as long as the
            // prototype's root stands at the origin.
            EXPECT_GT(slot->position().y, 0) << n;
            EXPECT_LT(slot->position().y, length) << n;
        }
    }
}

// Works in both directions: each expected tag must occur somewhere, and no other tag may occur. A
// new contact tag therefore has to be added to both lists below.
TEST_F(SegmentContent, TogetherTheyCarryEveryTagOfTheContactsWithTriggerShapes) {
    std::map<std::string, int> tags;
    for (int n = 1; n <= 70; ++n) {
        std::vector<Transform*> all;
        Segment(n).GetComponentsInChildren(all, true);
        for (Transform* t : all) {
            const GameObject& o = t->gameObject();
            // Plain scenery and grouping objects carry no tag and need no shape.
            if (o.tag() == "Untagged")
                continue;
            ++tags[o.tag()];
            auto* shape = o.GetComponent<BoxCollider2D>();
            ASSERT_NE(shape, nullptr) << n << ": " << o.name() << " has a tag but no shape";
            EXPECT_TRUE(shape->isTrigger) << n << ": " << o.name();
        }
    }
    // Looking up a missing tag adds it to the map with a count of 0. That does not disturb the
    // next loop, because these names are allowed there.
    for (const char* tag : {"Coin", "UWCoin", "Rock", "BrokenShip", "Barrel", "Island", "Whirlpool", "Mud",
                            "EnemyGo", "AnimalGo", "Enemy"})
        EXPECT_GT(tags[tag], 0) << tag;
    // Catches a misspelt tag, which would otherwise sit in a segment without any effect.
    for (const auto& [tag, count] : tags)
        EXPECT_TRUE((std::set<std::string>{"Coin", "UWCoin", "Rock", "BrokenShip", "Barrel", "Island",
                                           "Whirlpool", "Mud", "EnemyGo", "AnimalGo", "Enemy"})
                        .count(tag))
            << "a tag no contact reads: " << tag;
}

TEST_F(SegmentContent, ReleaseTriggersHoldWhatTheyReleaseAndCreaturesWaitUnseen) {
    for (int n = 1; n <= 70; ++n) {
        std::vector<Transform*> all;
        Segment(n).GetComponentsInChildren(all, true);
        for (Transform* t : all) {
            const GameObject& o = t->gameObject();
            if (o.tag() == "EnemyGo") {
                // The creature is searched for below its trigger, so one placed beside it in the
                // segment would not be found.
                auto* enemy = o.GetComponentInChildren<game::Enemy>(true);
                ASSERT_NE(enemy, nullptr) << n;
                EXPECT_EQ(enemy->gameObject().tag(), "Enemy") << n;
                EXPECT_GT(enemy->speedMultiplier, 0) << n;
                EXPECT_NE(enemy->anim.Get(), nullptr) << n << ": the enemy's own animator";
            }
            if (o.tag() == "AnimalGo") {
                auto* animal = o.GetComponentInChildren<game::Animals>(true);
                ASSERT_NE(animal, nullptr) << n;
                // The renderer reference must point to the creature's own sprite, as that is what
                // its release makes visible.
                EXPECT_EQ(animal->sr.Get(), animal->gameObject().GetComponent<SpriteRenderer>()) << n;
                EXPECT_GT(animal->speedMultiplier, 0) << n;
            }
        }
    }
}

// Keeps neighbouring segments from drawing into each other: a sprite must lie between 0 and the
// end marker in height and between -3 and 3 across. Bounds are used, so the sprite's size counts
// and not only its centre.
TEST_F(SegmentContent, EverythingIsDrawnWithinItsSegmentAndBetweenTheWalls) {
    for (int n = 1; n <= 70; ++n) {
        float length = Segment(n).transform().Find("End")->localPosition().y;
        std::vector<SpriteRenderer*> sprites;
        Segment(n).GetComponentsInChildren(sprites, true);
        EXPECT_FALSE(sprites.empty()) << n;
        for (SpriteRenderer* s : sprites) {
            Bounds2D b = s->bounds();
            EXPECT_GE(b.min.y, 0) << n << ": " << s->gameObject().name();
            EXPECT_LE(b.max.y, length) << n << ": " << s->gameObject().name();
            EXPECT_GE(b.min.x, -3.0f) << n << ": " << s->gameObject().name();
            EXPECT_LE(b.max.x, 3.0f) << n << ": " << s->gameObject().name();
        }
    }
}

TEST_F(SegmentContent, EachKindHasItsCharacter) {
    // Only Enemy is listed and not its trigger EnemyGo, so an enemy counts once.
    const char* hazards[] = {"Rock", "BrokenShip", "Barrel", "Island", "Whirlpool", "Mud", "Enemy"};
    auto hazardCount = [&](int n) {
        int count = 0;
        for (const char* h : hazards)
            count += Count(n, h);
        return count;
    };
    // The number alone decides the kind: 1 to 40 hard, 41 to 55 easy, 56 to 60 bonus, 61 to 65
    // storm, 66 to 70 underwater. A segment moved to another range has to meet that range's
    // limits.
    for (int n = 1; n <= 65; ++n)
        EXPECT_EQ(Count(n, "UWCoin"), 0) << n << ": underwater coins are for the deep";
    for (int n = 1; n <= 40; ++n)
        EXPECT_GE(hazardCount(n), 6) << "hard segment " << n;
    for (int n = 41; n <= 55; ++n)
        EXPECT_LE(hazardCount(n), 4) << "easy segment " << n;
    for (int n = 56; n <= 60; ++n)
        EXPECT_GE(Count(n, "Coin"), 40) << "bonus segment " << n;
    // Either kind is enough: one whirlpool without an enemy passes, and so does the reverse.
    for (int n = 61; n <= 65; ++n)
        EXPECT_GE(Count(n, "Whirlpool") + Count(n, "Enemy"), 1) << "storm segment " << n;
    for (int n = 66; n <= 70; ++n) {
        EXPECT_GE(Count(n, "UWCoin"), 20) << "underwater segment " << n;
        EXPECT_EQ(Count(n, "Coin"), 0) << "underwater segment " << n;
        EXPECT_EQ(hazardCount(n), 0) << "underwater segment " << n << ": the boat may surface in it";
    }
}

} // namespace
