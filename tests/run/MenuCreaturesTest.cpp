// The creatures that wander across the start screen swim over the water only: never over the
// rock walls nor in the margins beside the sea, from where they come in to where they leave.

#include "run/AnimalsMenu.h"
#include "run/TapToPlay.h"
#include "tests/support/GameFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace platform;

namespace {

class MenuCreatures : public GameTest {};

TEST_F(MenuCreatures, EveryCreatureStaysBetweenTheWalls) {
    Boot();
    Seconds(1);
    int seen = 0;
    float widest = 0;
    for (int wave = 0; wave < 30; ++wave) {
        scripts().ttp->Animals();
        // Long enough for the slowest to cross the whole view and go.
        for (int frame = 0; frame < 20; ++frame) {
            Frames(3);
            for (GameObject* root : engine.world().roots())
                if (root->GetComponent<game::AnimalsMenu>()) {
                    ++seen;
                    widest = std::max(widest, std::abs(root->transform().position().x));
                }
        }
    }
    EXPECT_GT(seen, 30);
    // The walls' inner edges are 2.5 units out, and a creature is about a unit wide.
    EXPECT_LE(widest, 2.0f) << "a creature swam over the walls or beside the sea";
}

} // namespace
