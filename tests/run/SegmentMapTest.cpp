// Lane maps: what the parser refuses and where it says so, and the template a map becomes.

#include "run/SegmentMap.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "run/Animals.h"
#include "run/Degenerator.h"
#include "run/Enemy.h"
#include "tests/support/ScratchDirectory.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace platform;
namespace fs = std::filesystem;

namespace {

// One row of the table below. `name` becomes the end of the generated test's name, so it has to be
// unique and made of letters and digits only.
struct Malformed {
    const char* name;
    const char* map;
    const char* where; // "line L, column C: "
    const char* what;  // part of the message
};

class SegmentMapRefuses : public ::testing::TestWithParam<Malformed> {};

TEST_P(SegmentMapRefuses, WithTheLineAndColumn) {
    const Malformed& c = GetParam();
    game::SegmentMap map;
    std::string error;
    EXPECT_FALSE(game::ParseSegmentMap(c.map, map, error));
    // `rfind` with position 0 can match only at the start, so the message must open with the
    // place. The reason may stand anywhere after it.
    EXPECT_EQ(error.rfind(c.where, 0), 0u) << error;
    EXPECT_NE(error.find(c.what), std::string::npos) << error;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SegmentMapRefuses,
    ::testing::Values(
        Malformed{"UnknownCharacter", "# a map\n..x\n0..\n", "line 2, column 3: ", "unknown character 'x'"},
        Malformed{"Tab", "...\n\t..\n0..\n", "line 2, column 1: ", "the byte 9"},
        Malformed{"FourLanes", "....\n0..\n", "line 1, column 4: ", "this one has 4"},
        Malformed{"TwoLanes", "...\n0.\n", "line 2, column 3: ", "this one has 2"},
        Malformed{"EmptyLineInside", "...\n\n0..\n", "line 2, column 1: ", "empty line inside the map"},
        Malformed{"NoRows", "# only a comment\n", "line 1, column 1: ", "no rows"},
        Malformed{"NoSlot", "...\n.o.\n", "line 2, column 1: ", "no pickup slot 0"},
        Malformed{"SlotTwice", "0..\n..0\n", "line 2, column 3: ", "slot 0 is written twice"},
        Malformed{"SlotGap", "..2\n0..\n", "line 1, column 3: ", "without slot 1"},
        Malformed{"EnemyWithoutTrigger", "E..\n...\ne.0\n...\n.S.\n",
                  "line 5, column 2: ", "'S' has no release trigger 'e'"},
        Malformed{"CreatureOnAnEnemyTrigger", "F..\ne.0\n",
                  "line 1, column 1: ", "'F' has no release trigger 'a'"},
        Malformed{"TriggerBelowNothing", ".a.\n...\n.E.\n.e0\n",
                  "line 1, column 2: ", "release trigger 'a' has no creature above it"},
        Malformed{"TriggerAboveItsEnemy", "e..\nE..\n..0\n",
                  "line 2, column 1: ", "'E' has no release trigger"}),
    [](const ::testing::TestParamInfo<Malformed>& info) { return std::string(info.param.name); });

// The text has Windows line ends, which must not count as a fourth lane.
TEST(SegmentMap, RowsCountFromTheNearEndAndReleasesPairWithTheNearestTriggerBelow) {
    const char* text = "# far end first\r\n"
                       "E..\r\n"
                       "..T\r\n"
                       "E.a\r\n"
                       "e..\r\n"
                       "e.1\r\n"
                       "o0R\r\n";
    game::SegmentMap map;
    std::string error;
    ASSERT_TRUE(game::ParseSegmentMap(text, map, error)) << error;
    // Seven lines, but the comment is no row. The last line, `o0R`, is row 0 and the first `E` is
    // in row 5.
    EXPECT_EQ(map.length, 6);
    ASSERT_EQ(map.things.size(), 2u);
    EXPECT_EQ(map.things[0].symbol->symbol, 'o');
    EXPECT_EQ(map.things[1].symbol->symbol, 'R');
    EXPECT_EQ(map.things[1].row, 0);
    EXPECT_EQ(map.things[1].lane, 2);
    // Releases are expected in the order of their triggers from the near end: rows 1, 2 and 3.
    // Triggers and slots are not among `things`, and neither are the creatures they release.
    ASSERT_EQ(map.releases.size(), 3u);
    // The enemy of row 3 takes the trigger right below it (row 2); the one of row 5 the next one down.
    EXPECT_EQ(map.releases[0].trigger.row, 1);
    EXPECT_EQ(map.releases[0].thing.row, 5);
    EXPECT_EQ(map.releases[1].trigger.row, 2);
    EXPECT_EQ(map.releases[1].thing.row, 3);
    EXPECT_EQ(map.releases[2].thing.symbol->symbol, 'T');
    // The digit is the index: `0` stands in row 0, lane 1, and `1` in row 1.
    ASSERT_EQ(map.slots.size(), 2u);
    EXPECT_EQ(map.slots[0].lane, 1);
    EXPECT_EQ(map.slots[1].row, 1);
}

// A content root of its own: the thing templates of the game, and the maps a test writes.
class SegmentLoad : public ::testing::Test {
protected:
    SegmentLoad() {
        root = ScratchDirectory("segments");
        fs::create_directories(root / "Segments");
        engine.resources().SetRootDirectory(root.string());
    }
    // `remove_all` deletes a symbolic link without following it, so the game's own templates
    // behind `Things` survive the cleanup.
    ~SegmentLoad() override { fs::remove_all(root); }
    // Kept out of the constructor so that a test can load a map while the thing templates are
    // absent.
    void WithThings() {
        fs::create_directory_symlink(fs::path(MARLUNE_ASSETS_DIR) / "Segments" / "Things",
                                     root / "Segments" / "Things");
    }
    // The stream is a temporary, closed at the end of the statement, so the text is on disk before
    // a `Load` that follows. Binary mode keeps the line ends as given.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(root / "Segments" / (name + ".segment.txt"), std::ios::binary) << text;
    }
    // `name` goes without the `.segment.txt` ending that `Write` adds.
    AssetRef<Template> Load(const std::string& name, std::string& error) {
        return engine.resources().Load<Template>("Segments/" + name, error);
    }

    fs::path root;
    TestEngine engine;
};

TEST_F(SegmentLoad, AMalformedMapIsRefusedNamingTheFile) {
    Write("Bad", "...\n.x.\n0..\n");
    std::string error;
    EXPECT_EQ(Load("Bad", error), nullptr);
    EXPECT_EQ(error, "Segments/Bad.segment.txt: line 2, column 2: unknown character 'x'");
}

// The map itself is well formed, but `WithThings` is not called, so the load fails at the `R`. The
// equal object counts show that a failed load leaves no half-built prototype.
TEST_F(SegmentLoad, AMissingThingTemplateLeavesNothingBehind) {
    Write("Rocky", "...\nR..\n.0.\n");
    size_t before = engine.resources().prototypes().objectCount();
    std::string error;
    EXPECT_EQ(Load("Rocky", error), nullptr);
    EXPECT_EQ(error.rfind("Segments/Rocky.segment.txt: line 2, column 1: ", 0), 0u) << error;
    EXPECT_NE(error.find("Segments/Things/Rock"), std::string::npos) << error;
    EXPECT_EQ(engine.resources().prototypes().objectCount(), before);
}

// Lanes are 1.8 apart around x 0 and a thing sits in the middle of its row: `o` in lane 2 of row 5
// is at (1.8, 5.5).
TEST_F(SegmentLoad, AMapBecomesATemplateWithItsThingsTriggersAndEndMarker) {
    WithThings();
    Write("Probe", "..o\n"
                   "S.F\n"
                   "...\n"
                   "e.a\n"
                   "1R.\n"
                   ".0.\n");
    std::string error;
    AssetRef<Template> probe = Load("Probe", error);
    ASSERT_NE(probe, nullptr) << error;
    const GameObject& root = *probe->prototype();
    EXPECT_EQ(root.name(), "Segment Probe");
    // Reports a missing path and returns a point no object has, so the remaining checks still run
    // instead of following a null pointer.
    auto local = [&](const char* path) {
        Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t ? t->localPosition() : Vec3{-99, -99, -99};
    };
    EXPECT_EQ(local("Rock"), (Vec3{0, 1.5f, 0}));
    EXPECT_EQ(local("Coin"), (Vec3{1.8f, 5.5f, 0}));
    // A trigger is centred across the lanes whatever column its letter is in. Its creature is a
    // child, so the shark of row 4 is at 4.5 - 2.5 = 2 above it.
    EXPECT_EQ(local("EnemyGo"), (Vec3{0, 2.5f, 0}));
    EXPECT_EQ(local("EnemyGo/Shark"), (Vec3{-1.8f, 2, 0}));
    EXPECT_EQ(local("AnimalGo/Fish"), (Vec3{1.8f, 2, 0}));
    // The end marker is at y 6, the map's length. The slots hang from it, so slot 0 in row 0 is at
    // 0.5 - 6 = -5.5.
    EXPECT_EQ(local("End"), (Vec3{0, 6, 0}));
    EXPECT_EQ(local("End/0"), (Vec3{0, -5.5f, 0}));
    EXPECT_EQ(local("End/1"), (Vec3{-1.8f, -4.5f, 0}));

    Transform* end = root.transform().Find("End");
    ASSERT_NE(end, nullptr);
    EXPECT_NE(end->gameObject().GetComponent<game::Degenerator>(), nullptr);
    // The two children are the pickup slots, named by their digits.
    EXPECT_EQ(end->childCount(), 2);
    EXPECT_EQ(root.transform().Find("Rock")->gameObject().tag(), "Rock");
    const GameObject& trigger = root.transform().Find("EnemyGo")->gameObject();
    EXPECT_EQ(trigger.tag(), "EnemyGo");
    EXPECT_NE(trigger.GetComponent<BoxCollider2D>(), nullptr);
    EXPECT_NE(trigger.GetComponentInChildren<game::Enemy>(true), nullptr);
    EXPECT_NE(root.transform().Find("AnimalGo")->gameObject().GetComponentInChildren<game::Animals>(true),
              nullptr);

    // A copy in the scene is the same tree, at the world point it is given.
    Vec3 at{0, 100, 0};
    GameObject* copy = Instantiate(probe, nullptr, &at);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().Find("End")->position(), (Vec3{0, 106, 0}));
    // The offsets add up through the parents: 100 + 2.5 + 2 = 104.5.
    EXPECT_EQ(copy->transform().Find("EnemyGo/Shark")->position(), (Vec3{-1.8f, 104.5f, 0}));
}

} // namespace
