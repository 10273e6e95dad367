/*
 * Turns a chest type, the number of chests opened and today's jackpot into one prize and its
 * amount. DrawPrize runs the draw: PrizeCandidates builds a list of kinds from a first random
 * number, an even pick takes one of them, and PrizeAmount sizes it with a second number. The
 * random numbers all come through the ChestDice passed in and no state is kept between draws, so
 * dice that repeat their numbers repeat the prize.
 */
#include "quests/ChestDraw.h"

#include "platform/system/Random.h"

namespace game {

namespace {

// Upper limits for r1, not included. They fall from left to right in each row, so an r1 low enough
// for one kind also admits the kinds before it.
struct Thresholds {
    float bubbles, powerUps, gold, jackpot;
};

Thresholds ThresholdsOf(ChestType type) {
    switch (type) {
    case ChestType::Extra:
        return {0.8f, 0.7f, 0.6f, 0.5f};
    case ChestType::Super:
        return {0.6f, 0.5f, 0.4f, 0.3f};
    case ChestType::Ordinary:
        // Ordinary leaves the switch for the return below, which also covers a value outside the
        // enum.
        break;
    }
    return {0.4f, 0.3f, 0.2f, 0.1f};
}

// A uniform integer from `min` to `max`, both included.
int Between(ChestDice& dice, int min, int max) {
    // The dice leave out their upper bound, hence the + 1: Between(dice, 3, 5) asks for Range(3,
    // 6) and gives 3, 4 or 5.
    return dice.Range(min, max + 1);
}

} // namespace

float RandomDice::Value() {
    return random_.Value();
}

int RandomDice::Range(int min, int maxExclusive) {
    return random_.Range(min, maxExclusive);
}

// A lower r1 makes a longer list and so a smaller share for coins. An ordinary chest with r1 =
// 0.25 lists coins, bubbles, comets and rockets, one chance in four each; with r1 = 0.05 gold
// joins them, and the jackpot too from the 101st chest on.
std::vector<int> PrizeCandidates(ChestType type, float r1, int openedChests) {
    const Thresholds t = ThresholdsOf(type);
    std::vector<int> list{kPrizeCoins};
    if (r1 < t.bubbles)
        list.push_back(kPrizeBubbles);
    if (r1 < t.powerUps) {
        list.push_back(kPrizeComets);
        list.push_back(kPrizeRockets);
    }
    if (r1 < t.gold)
        list.push_back(kPrizeGold);
    if (r1 < t.jackpot && openedChests > 100)
        list.push_back(kPrizeJackpot);
    return list;
}

int PrizeAmount(ChestType type, int prize, float r2, int jackpot, ChestDice& dice) {
    switch (prize) {
    case kPrizeCoins:
        // The best tier is tested first because an r2 of 0.01 or less would also pass the 0.03
        // test. An ordinary chest with r2 = 0.02 gets 500 to 5000 coins in steps of 10; a super
        // chest with r2 = 0.005 gets 5000 to 10000.
        if (type == ChestType::Extra || r2 <= 0.01f)
            return 10 * Between(dice, 500, 1000);
        if (type == ChestType::Super || r2 <= 0.03f)
            return 10 * Between(dice, 50, 500);
        return Between(dice, 50, 500);
    case kPrizeGold:
        if (type == ChestType::Extra)
            return Between(dice, 6, 8);
        if (type == ChestType::Super)
            return Between(dice, 3, 4);
        return r2 <= 0.05f ? 2 : 1;
    case kPrizeBubbles:
        if (type == ChestType::Extra)
            return Between(dice, 10, 20);
        if (type == ChestType::Super)
            return Between(dice, 6, 10);
        return Between(dice, 3, 5);
    case kPrizeComets:
    case kPrizeRockets:
        if (type == ChestType::Extra)
            return Between(dice, 10, 12);
        if (type == ChestType::Super)
            return Between(dice, 4, 6);
        // The smaller limit comes first: r2 = 0.04 gives 3, 0.08 gives 2 and 0.5 gives 1.
        return r2 <= 0.05f ? 3 : r2 <= 0.1f ? 2 : 1;
    default:
        // Any kind without a case of its own is paid the jackpot, so a new prize kind needs a case
        // above.
        return jackpot;
    }
}

ChestDraw DrawPrize(ChestType type, int openedChests, int jackpot, ChestDice& dice) {
    const std::vector<int> candidates = PrizeCandidates(type, dice.Value(), openedChests);
    ChestDraw draw;
    // The list holds at least coins, so the range is never empty and the index always fits.
    draw.prize = candidates[dice.Range(0, static_cast<int>(candidates.size()))];
    // r2 is taken for every prize, even where the amount ignores it, and before any ranged amount
    // is drawn inside PrizeAmount. Scripted dice depend on this order.
    draw.amount = PrizeAmount(type, draw.prize, dice.Value(), jackpot, dice);
    return draw;
}

} // namespace game
