/*
 * Checks the prize draw of a chest in its parts and as a whole. PrizeCandidates() lists the prize
 * kinds that r1 and the number of opened chests allow, an integer picks one entry of that list,
 * and PrizeAmount() sizes the prize from r2 and, for a range, one more integer. The kinds are 0
 * coins, 1 gold, 2 bubbles, 3 comets, 4 rockets and 5 the jackpot. Tables cover the two parts,
 * scripted numbers the order of the draws, and a long seeded run the shares.
 */
#include "quests/ChestDraw.h"

#include "tests/support/ScriptedDice.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

using game::ChestType;
using game::DrawPrize;
using game::PrizeAmount;
using game::PrizeCandidates;

namespace {

TEST(ChestDraw, CandidatesFollowTheThresholdsStrictly) {
    struct Case {
        ChestType type;
        float r1;
        int opened;
        std::vector<int> list;
    };
    // A limit itself does not count: 0.4 still lists coins alone and 0.39 adds bubbles. Super and
    // extra chests admit the same kinds at higher r1, bubbles at 0.55 and 0.75. The jackpot also
    // needs more than 100 opened chests. The order of the list matters, because the pick is an
    // index into it, and gold comes after comets and rockets.
    const Case cases[] = {
        {ChestType::Ordinary, 0.5f, 1, {0}},
        {ChestType::Ordinary, 0.4f, 1, {0}},
        {ChestType::Ordinary, 0.39f, 1, {0, 2}},
        {ChestType::Ordinary, 0.3f, 1, {0, 2}},
        {ChestType::Ordinary, 0.25f, 1, {0, 2, 3, 4}},
        {ChestType::Ordinary, 0.2f, 1, {0, 2, 3, 4}},
        {ChestType::Ordinary, 0.15f, 1, {0, 2, 3, 4, 1}},
        {ChestType::Ordinary, 0.05f, 100, {0, 2, 3, 4, 1}},
        {ChestType::Ordinary, 0.05f, 101, {0, 2, 3, 4, 1, 5}},
        {ChestType::Ordinary, 0.1f, 500, {0, 2, 3, 4, 1}},
        {ChestType::Ordinary, 0.0f, 101, {0, 2, 3, 4, 1, 5}},
        {ChestType::Super, 0.6f, 1, {0}},
        {ChestType::Super, 0.55f, 1, {0, 2}},
        {ChestType::Super, 0.45f, 1, {0, 2, 3, 4}},
        {ChestType::Super, 0.35f, 1, {0, 2, 3, 4, 1}},
        {ChestType::Super, 0.25f, 101, {0, 2, 3, 4, 1, 5}},
        {ChestType::Extra, 0.8f, 1, {0}},
        {ChestType::Extra, 0.75f, 1, {0, 2}},
        {ChestType::Extra, 0.65f, 1, {0, 2, 3, 4}},
        {ChestType::Extra, 0.55f, 101, {0, 2, 3, 4, 1}},
        {ChestType::Extra, 0.45f, 101, {0, 2, 3, 4, 1, 5}},
        {ChestType::Extra, 0.45f, 100, {0, 2, 3, 4, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(c.type) << " r1 " << c.r1 << " opened " << c.opened);
        EXPECT_EQ(PrizeCandidates(c.type, c.r1, c.opened), c.list);
    }
}

TEST(ChestDraw, AmountsByChestAndR2) {
    struct Case {
        ChestType type;
        int prize;
        float r2;
        // Both bounds are included; step 10 marks amounts made as ten times a smaller draw.
        int min, max, step;
    };
    const Case cases[] = {
        {ChestType::Ordinary, 0, 0.01f, 5000, 10000, 10},
        {ChestType::Ordinary, 0, 0.02f, 500, 5000, 10},
        {ChestType::Ordinary, 0, 0.03f, 500, 5000, 10},
        {ChestType::Ordinary, 0, 0.5f, 50, 500, 1},
        {ChestType::Super, 0, 0.01f, 5000, 10000, 10},
        {ChestType::Super, 0, 0.5f, 500, 5000, 10},
        {ChestType::Extra, 0, 0.9f, 5000, 10000, 10},
        {ChestType::Ordinary, 1, 0.05f, 2, 2, 1},
        {ChestType::Ordinary, 1, 0.06f, 1, 1, 1},
        {ChestType::Super, 1, 0.5f, 3, 4, 1},
        {ChestType::Extra, 1, 0.5f, 6, 8, 1},
        {ChestType::Ordinary, 2, 0.5f, 3, 5, 1},
        {ChestType::Super, 2, 0.5f, 6, 10, 1},
        {ChestType::Extra, 2, 0.5f, 10, 20, 1},
        {ChestType::Ordinary, 3, 0.05f, 3, 3, 1},
        {ChestType::Ordinary, 3, 0.07f, 2, 2, 1},
        {ChestType::Ordinary, 3, 0.1f, 2, 2, 1},
        {ChestType::Ordinary, 3, 0.2f, 1, 1, 1},
        {ChestType::Ordinary, 4, 0.05f, 3, 3, 1},
        {ChestType::Ordinary, 4, 0.07f, 2, 2, 1},
        {ChestType::Ordinary, 4, 0.2f, 1, 1, 1},
        {ChestType::Super, 3, 0.5f, 4, 6, 1},
        {ChestType::Super, 4, 0.01f, 4, 6, 1},
        {ChestType::Extra, 3, 0.5f, 10, 12, 1},
        {ChestType::Extra, 4, 0.5f, 10, 12, 1},
        {ChestType::Ordinary, 5, 0.5f, 250000, 250000, 1},
        {ChestType::Extra, 5, 0.01f, 250000, 250000, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "type " << static_cast<int>(c.type) << " prize " << c.prize << " r2 " << c.r2);
        ScriptedDice dice({}, {}, 11);
        // Each starts at the opposite end, so an end of a true range counts as reached when an
        // amount has really hit it.
        int lowest = c.max, highest = c.min;
        // The widest range holds (10000 - 5000) / 10 + 1 = 501 values, so evenly spread draws hit
        // each about four times.
        for (int i = 0; i < 2000; ++i) {
            int amount = PrizeAmount(c.type, c.prize, c.r2, 250000, dice);
            // The asserts end the test at the first wrong amount instead of reporting up to 2000
            // of them.
            ASSERT_GE(amount, c.min);
            ASSERT_LE(amount, c.max);
            ASSERT_EQ(amount % c.step, 0) << amount;
            lowest = std::min(lowest, amount);
            highest = std::max(highest, amount);
        }
        EXPECT_EQ(lowest, c.min) << "both ends of the range are reached";
        EXPECT_EQ(highest, c.max);
    }
}

TEST(ChestDraw, TakesR1ThePickR2AndTheAmountInThatOrder) {
    // r1 0.15 lists coins, bubbles, comets, rockets, gold; the pick 0 is coins; r2 0.02 asks
    // 10 x R(50..500), whose draw 300 (range 50..501) makes 3000.
    ScriptedDice dice({0.15f, 0.02f}, {0, 300});
    game::ChestDraw draw = DrawPrize(ChestType::Ordinary, 1, 100000, dice);
    EXPECT_EQ(draw.prize, 0);
    EXPECT_EQ(draw.amount, 3000);

    // Index 4 of that list is gold. At this r2 the amount is a fixed 2, so no second integer is
    // scripted.
    ScriptedDice gold({0.15f, 0.01f}, {4});
    draw = DrawPrize(ChestType::Ordinary, 1, 100000, gold);
    EXPECT_EQ(draw.prize, 1);
    EXPECT_EQ(draw.amount, 2);

    // The sixth entry exists from 101 opened chests on, and the amount is the jackpot handed in,
    // whatever r2 says.
    ScriptedDice jackpot({0.05f, 0.9f}, {5});
    draw = DrawPrize(ChestType::Ordinary, 101, 750000, jackpot);
    EXPECT_EQ(draw.prize, 5);
    EXPECT_EQ(draw.amount, 750000);
}

TEST(ChestDraw, AnOrdinaryChestGivesCoinsAtLeastSixtyPercentOfTheTime) {
    // With a fixed seed, repeated runs see the same draws.
    platform::Random random(2026);
    game::RandomDice dice(random);
    constexpr int kDraws = 20000;
    std::array<int, 6> kinds{};
    for (int i = 0; i < kDraws; ++i)
        ++kinds[DrawPrize(ChestType::Ordinary, 500, 100000, dice).prize];
    const double coins = static_cast<double>(kinds[0]) / kDraws;
    // The sum below has one term per band of 0.1 in r1: two candidates from 0.3, four from 0.2,
    // five from 0.1 and six under it, together about 0.712.
    EXPECT_GE(coins, 0.6);
    // r1 >= 0.4 gives coins alone (60 %), and coins are one of the candidates below it.
    EXPECT_NEAR(coins, 0.6 + 0.1 / 2 + 0.1 / 4 + 0.1 / 5 + 0.1 / 6, 0.015);
    for (int kind = 1; kind < 6; ++kind)
        EXPECT_GT(kinds[kind], 0) << "kind " << kind << " is drawn too";
    EXPECT_NEAR(static_cast<double>(kinds[5]) / kDraws, 0.1 / 6, 0.005) << "the jackpot below r1 0.1, 1 in 6";
}

} // namespace
