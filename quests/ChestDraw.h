#pragma once
// The lucky chest's prize draw, apart from the component so that a test can fix every random
// number it takes. A draw takes, in this order: r1 (a float in [0, 1]) for the candidate list,
// the pick (an integer below the list's length), r2 (a float in [0, 1]) for the amount, and
// for a ranged amount one integer of that range.

#include <vector>

namespace platform {
class Random;
}

namespace game {

enum class ChestType { Ordinary, Super, Extra };

// Prize kinds, the index of Chest.prizeImages.
enum ChestPrize { kPrizeCoins, kPrizeGold, kPrizeBubbles, kPrizeComets, kPrizeRockets, kPrizeJackpot };

// The random numbers of a draw. The game's source is the engine's seeded one; tests script them.
class ChestDice {
public:
    virtual ~ChestDice() = default;
    // A uniform float in [0, 1].
    virtual float Value() = 0;
    // A uniform integer in [min, maxExclusive).
    virtual int Range(int min, int maxExclusive) = 0;
};

// The dice of a live game: a seeded source.
class RandomDice : public ChestDice {
public:
    explicit RandomDice(platform::Random& random) : random_(random) {}
    float Value() override;
    int Range(int min, int maxExclusive) override;

private:
    platform::Random& random_;
};

struct ChestDraw {
    int prize = kPrizeCoins;
    int amount = 0;
};

// The prize kinds a chest can give for r1, coins always first. `openedChests` counts this
// chest already; the jackpot is a candidate only above 100.
std::vector<int> PrizeCandidates(ChestType type, float r1, int openedChests);

// The amount of `prize` for r2; `jackpot` is today's jackpot.
int PrizeAmount(ChestType type, int prize, float r2, int jackpot, ChestDice& dice);

// The whole draw: r1, the pick, r2, the amount.
ChestDraw DrawPrize(ChestType type, int openedChests, int jackpot, ChestDice& dice);

} // namespace game
