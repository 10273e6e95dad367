#pragma once
// The mission events: what gameplay reports to Tasks.Mission, each with its fixed code. The
// mission table names, for each task, the event that feeds it.

namespace game {

enum class MissionEvent : int {
    HighScoreBeaten = 1,     // the run's result (score plus twice the coins) beat the high score
    ScoreStep = 2,           // a scoring step of a live run, reported right after the score grew
    StormLeft = 3,           // the boat left a storm
    LaneSwitched = 4,        // a lane change
    MudSurvived = 5,         // a slide on mud ended with the boat alive
    EnemyCrash = 6,          // a fatal crash into an enemy
    CoinsSpent = 71,         // a payment of coins through the bill
    GoldSpent = 72,          // a payment of gold through the bill
    DailyWordDone = 81,      // the last letter of the daily word was picked up
    WeeklyHuntDone = 82,     // the last bottle of the weekly hunt was picked up
    CoinPicked = 91,         // a coin was picked up
    ScorePoints = 92,        // the same scoring step, reported right after ScoreStep
    Died = 93,               // the boat died (at every death)
    BubbleBought = 101,      // one bubble bought in the boosts shop
    CometBought = 102,       // one comet bought
    RocketBought = 103,      // one rocket bought
    LuckyChestBought = 104,  // one lucky chest bought
    BubbleUsed = 111,        // a bubble shield was used
    CometUsed = 112,         // a comet was used
    RocketUsed = 113,        // a rocket was used
    BubbleShieldEnded = 114, // a bubble shield came to the end of its protecting phase
    ChestCoinsWon = 121,     // coins were won from a lucky chest
    ChestGoldWon = 122,      // gold was won from a lucky chest
    ChestBubblesWon = 123,   // bubbles were won from a lucky chest
    ChestCometsWon = 124,    // comets were won from a lucky chest
    ChestRocketsWon = 125,   // rockets were won from a lucky chest
    MaskPicked = 131,        // a diving mask was picked up
    MagnetPicked = 132,      // a coin magnet was picked up
    X2Picked = 133,          // an X2 multiplier was picked up
    LuckyChestPicked = 134,  // a lucky chest was picked up
    PowerUpPicked = 135,     // a power-up was picked up, reported after its own event
    LetterPicked = 136,      // a letter was picked up
    BottlePicked = 137,      // a bottle was picked up
};

// The highest code, for tables indexed by code.
inline constexpr int kLastMissionEvent = static_cast<int>(MissionEvent::BottlePicked);

} // namespace game
