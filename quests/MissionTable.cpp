/*
 * Holds the fixed missions, three tasks to a row, and words their captions for display. A task
 * lists its caption, goal, reporter, event, two flags and a skip price, where 0 marks a task
 * skipped by video. The first flag is false for the Score, Exactly and Beat tasks and true for the
 * others; the second is true just for captions that say "in one adventure". Callers fetch a row
 * with MissionTableRow and pass one of its tasks to TaskCaption, which uses the event and the
 * reporter to say whether progress is made in one run or over all of them.
 */
#include "quests/MissionTable.h"

namespace game {

namespace {

using R = Reporter;
using E = MissionEvent;

// No row routes one event to two of its tasks; every row has two tasks skipped by video and one
// paid for, the price rising with the row.
constexpr std::array<MissionRow, kMissionRows> kTable = {{
    {{{"Collect 500 coins.", 500, R::Collect, E::CoinPicked, true, false, 0},
      {"Score 1000 points.", 1000, R::Score, E::ScoreStep, false, false, 0},
      {"Pick up 2 power ups.", 2, R::Collect, E::PowerUpPicked, true, false, 500}}}, // 0
    {{{"Collect 5000 points.", 5000, R::Point, E::ScorePoints, true, false, 0},
      {"Switch lane 200 times.", 200, R::Collect, E::LaneSwitched, true, false, 0},
      {"Use 1 Bubble.", 1, R::Collect, E::BubbleUsed, true, false, 500}}}, // 1
    {{{"Crash into 1 enemy.", 1, R::Collect, E::EnemyCrash, true, false, 0},
      {"Buy 1 Lucky Chest.", 1, R::Collect, E::LuckyChestBought, true, false, 0},
      {"Pick up 1 X2 Multiplier.", 1, R::Collect, E::X2Picked, true, false, 500}}}, // 2
    {{{"Pick up 2 Coin Magnets.", 2, R::Collect, E::MagnetPicked, true, false, 0},
      {"Score 10000 points.", 10000, R::Score, E::ScoreStep, false, false, 1000},
      {"Complete 1 Daily Quest.", 1, R::Collect, E::DailyWordDone, true, false, 0}}}, // 3
    {{{"Pick up 3 Diving Masks.", 3, R::Collect, E::MaskPicked, true, false, 0},
      {"Collect exactly 50 coins.", 50, R::Exactly, E::Died, false, false, 1000},
      {"Use 1 Comet.", 1, R::Collect, E::CometUsed, true, false, 0}}}, // 4
    {{{"Hit mud 1 time without crashing.", 1, R::Collect, E::MudSurvived, true, false, 1250},
      {"Collect 5000 points with X2 Multiplier.", 5000, R::PointX2, E::ScorePoints, true, false, 0},
      {"Get 3000 coins from Lucky Chest.", 3000, R::Get, E::ChestCoinsWon, true, false, 0}}}, // 5
    {{{"Score 25000 points.", 25000, R::Score, E::ScoreStep, false, false, 0},
      {"Collect 50 coins with Coin Magnet.", 50, R::CoinMagnet, E::CoinPicked, true, false, 1250},
      {"Buy 1 Comet.", 1, R::Collect, E::CometBought, true, false, 0}}}, // 6
    {{{"Pick up 3 bottles.", 3, R::Collect, E::BottlePicked, true, false, 0},
      {"Use 1 Rocket.", 1, R::Collect, E::RocketUsed, true, false, 1250},
      {"Collect 100 coins with Diving Mask.", 100, R::CoinMask, E::CoinPicked, true, false, 0}}}, // 7
    {{{"Spend 5000 coins.", 5000, R::Spend, E::CoinsSpent, true, false, 0},
      {"Collect 50000 points.", 50000, R::Point, E::ScorePoints, true, false, 1500},
      {"Pick up 3 Lucky Chests.", 3, R::Collect, E::LuckyChestPicked, true, false, 0}}}, // 8
    {{{"Beat your own high score.", 0, R::Beat, E::HighScoreBeaten, false, false, 0},
      {"Collect exactly 100 coins.", 100, R::Exactly, E::Died, false, false, 1750},
      {"Pass through 1 storm.", 1, R::Collect, E::StormLeft, true, false, 0}}}, // 9
    {{{"Use 3 Bubbles without crashing.", 3, R::Collect, E::BubbleShieldEnded, true, false, 1750},
      {"Pick up 3 X2 Multipliers in one adventure.", 3, R::Collect, E::X2Picked, true, true, 0},
      {"Buy 1 Rocket.", 1, R::Collect, E::RocketBought, true, false, 0}}}, // 10
    {{{"Collect 250000 points.", 250000, R::Point, E::ScorePoints, true, false, 1750},
      {"Spend 5 gold.", 5, R::Spend, E::GoldSpent, true, false, 0},
      {"Hit mud 2 times without crashing in one adventure.", 2, R::Collect, E::MudSurvived, true, true,
       0}}}, // 11
    {{{"Use 3 Comets in one adventure.", 3, R::Collect, E::CometUsed, true, true, 0},
      {"Collect exactly 150 coins.", 150, R::Exactly, E::Died, false, false, 2000},
      {"Complete 1 Weekly Hunt.", 1, R::Collect, E::WeeklyHuntDone, true, false, 0}}}, // 12
    {{{"Pass through 2 storms.", 2, R::Collect, E::StormLeft, true, false, 0},
      {"Pick up 3 letters.", 3, R::Collect, E::LetterPicked, true, false, 0},
      {"Collect 1000 coins with Diving Mask.", 1000, R::CoinMask, E::CoinPicked, true, false, 2000}}}, // 13
    {{{"Pick up 3 Diving Masks in one adventure.", 3, R::Collect, E::MaskPicked, true, true, 2000},
      {"Spend 10000 coins.", 10000, R::Spend, E::CoinsSpent, true, false, 0},
      {"Collect 50000 points with X2 Multiplier.", 50000, R::PointX2, E::ScorePoints, true, false, 0}}}, // 14
    {{{"Pick up 3 bottles in one adventure.", 3, R::Collect, E::BottlePicked, true, true, 0},
      {"Buy 10 Bubbles.", 10, R::Collect, E::BubbleBought, true, false, 0},
      {"Collect 500 coins with Coin Magnet.", 500, R::CoinMagnet, E::CoinPicked, true, false, 2250}}}, // 15
    {{{"Get 5 Bubbles from Lucky Chest.", 5, R::Get, E::ChestBubblesWon, true, false, 0},
      {"Hit mud 3 times without crashing.", 3, R::Collect, E::MudSurvived, true, false, 2250},
      {"Use 3 Rockets in one adventure.", 3, R::Collect, E::RocketUsed, true, true, 0}}}, // 16
    {{{"Collect exactly 200 coins.", 200, R::Exactly, E::Died, false, false, 2250},
      {"Score 100000 points.", 100000, R::Score, E::ScoreStep, false, false, 0},
      {"Spend 10 gold.", 10, R::Spend, E::GoldSpent, true, false, 0}}}, // 17
    {{{"Complete 1 Daily Quest.", 1, R::Collect, E::DailyWordDone, true, false, 0},
      {"Collect 500000 points.", 500000, R::Point, E::ScorePoints, true, false, 0},
      {"Buy 3 Comets.", 3, R::Collect, E::CometBought, true, false, 2250}}}, // 18
    {{{"Pick up 3 Coin Magnets in one adventure.", 3, R::Collect, E::MagnetPicked, true, true, 0},
      {"Beat your own high score.", 0, R::Beat, E::HighScoreBeaten, false, false, 0},
      {"Use 5 Bubbles without crashing in one adventure.", 5, R::Collect, E::BubbleShieldEnded, true, true,
       2250}}}, // 19
    {{{"Collect exactly 250 coins.", 250, R::Exactly, E::Died, false, false, 2500},
      {"Get 3 Comets from Lucky Chest.", 3, R::Get, E::ChestCometsWon, true, false, 0},
      {"Score 250000 points.", 250000, R::Score, E::ScoreStep, false, false, 0}}}, // 20
    {{{"Collect 750000 points.", 750000, R::Point, E::ScorePoints, true, false, 2500},
      {"Buy 3 Rockets.", 3, R::Collect, E::RocketBought, true, false, 0},
      {"Pick up 6 Lucky Chests in one adventure.", 6, R::Collect, E::LuckyChestPicked, true, true, 0}}}, // 21
    {{{"Use 6 Comets.", 6, R::Collect, E::CometUsed, true, false, 0},
      {"Collect 5000 coins with Diving Mask.", 5000, R::CoinMask, E::CoinPicked, true, false, 0},
      {"Hit mud 4 times without crashing in one adventure.", 4, R::Collect, E::MudSurvived, true, true,
       2500}}}, // 22
    {{{"Get 3 Rockets from Lucky Chest.", 3, R::Get, E::ChestRocketsWon, true, false, 0},
      {"Collect 100000 points with X2 Multiplier.", 100000, R::PointX2, E::ScorePoints, true, false, 2500},
      {"Spend 15 gold.", 15, R::Spend, E::GoldSpent, true, false, 0}}}, // 23
    {{{"Pass through 3 storms.", 3, R::Collect, E::StormLeft, true, false, 0},
      {"Use 6 Rockets.", 6, R::Collect, E::RocketUsed, true, false, 0},
      {"Collect 5000 coins with Coin Magnet.", 5000, R::CoinMagnet, E::CoinPicked, true, false, 2500}}}, // 24
    {{{"Pick up 3 letters in one adventure.", 3, R::Collect, E::LetterPicked, true, true, 0},
      {"Score 500000 points.", 500000, R::Score, E::ScoreStep, false, false, 2500},
      {"Collect exactly 300 coins.", 300, R::Exactly, E::Died, false, false, 0}}}, // 25
    {{{"Complete 1 Weekly Hunt.", 1, R::Collect, E::WeeklyHuntDone, true, false, 0},
      {"Use 10 Bubbles without crashing in one adventure.", 10, R::Collect, E::BubbleShieldEnded, true, true,
       0},
      {"Buy 20 Lucky Chests.", 20, R::Collect, E::LuckyChestBought, true, false, 2500}}}, // 26
    {{{"Collect 5000 coins.", 5000, R::Collect, E::CoinPicked, true, false, 3000},
      {"Get 5 gold from Lucky Chest.", 5, R::Get, E::ChestGoldWon, true, false, 0},
      {"Beat your own high score.", 0, R::Beat, E::HighScoreBeaten, false, false, 0}}}, // 27
    {{{"Collect 1000000 points.", 1000000, R::Point, E::ScorePoints, true, false, 0},
      {"Spend 15000 coins.", 15000, R::Spend, E::CoinsSpent, true, false, 0},
      {"Pick up 15 power ups.", 15, R::Collect, E::PowerUpPicked, true, false, 3000}}}, // 28
}};

} // namespace

// Returns a reference into the constant table, so it stays valid for the whole program and nothing
// is copied. The index is not checked: row must be from 0 to kMissionRows - 1, and a caller whose
// mission numbers run past the table has to handle those before calling.
const MissionRow& MissionTableRow(int row) {
    // Captions do not identify a task: "Complete 1 Daily Quest." stands in rows 3 and 18, and
    // "Beat your own high score." in rows 9, 19 and 27. Use the row and the position in it
    // instead.
    return kTable[row];
}

namespace {

// Events of what happens on the sea during a run (the others come from the shop, the chests and
// the quests, where runs do not come into it).
bool CountedAtSea(MissionEvent event) {
    // The answer decides whether TaskCaption may add a run suffix, so an event belongs here if its
    // progress is made while the boat is at sea.
    switch (event) {
    // Listed as a sea event, yet its captions get no suffix, because TaskCaption leaves out the
    // Beat reporter by itself.
    case E::HighScoreBeaten:
    case E::ScoreStep:
    case E::StormLeft:
    case E::LaneSwitched:
    case E::MudSurvived:
    case E::EnemyCrash:
    // Serves three reporters in the table: Collect, CoinMagnet and CoinMask. None of them is a
    // one-run reporter, so "Collect 50 coins with Coin Magnet." gets "in all runs".
    case E::CoinPicked:
    case E::ScorePoints:
    // The table pairs this event with the Exactly tasks, whose coin count can be judged only once
    // the run has ended.
    case E::Died:
    // Using a boost counts at sea while buying one does not: "Use 1 Comet." gets a suffix and "Buy
    // 1 Comet." stays as it is.
    case E::BubbleUsed:
    case E::CometUsed:
    case E::RocketUsed:
    case E::BubbleShieldEnded:
    case E::MaskPicked:
    case E::MagnetPicked:
    case E::X2Picked:
    case E::LuckyChestPicked:
    case E::PowerUpPicked:
    // Picking letters is sea progress, but finishing the word is a different event, DailyWordDone,
    // which falls to the default.
    case E::LetterPicked:
    case E::BottlePicked:
        return true;
    // Purchases, spending, chest prizes and finished quests end here. A new event does too until
    // it is added above, and its captions then show without a suffix.
    default:
        return false;
    }
}

} // namespace

// Gives the caption in one of three forms: unchanged, with "adventure" reworded to "run", or with
// a run suffix added. The table's own text is never altered, since the work is done on a copy.
std::string TaskCaption(const TaskRow& row) {
    std::string text = row.text;
    // For a shop task such as "Spend 5 gold." a run suffix would make no sense, and a high score
    // needs none.
    if (!CountedAtSea(row.event) || row.reporter == Reporter::Beat)
        return text;
    const std::string adventure = " in one adventure";
    // Comes before the suffix is chosen, so a caption that already names its span does not get a
    // second one. "Use 3 Comets in one adventure." becomes "Use 3 Comets in one run."; the full
    // stop is outside the replaced part and stays.
    if (const size_t at = text.find(adventure); at != std::string::npos)
        return text.replace(at, adventure.size(), " in one run");
    // Score and Exactly tasks have to be met within a single run; the other reporters that get
    // this far add up over runs, so "Pick up 3 bottles." becomes "Pick up 3 bottles in all runs."
    const bool oneRun = row.reporter == Reporter::Score || row.reporter == Reporter::Exactly;
    // The place just before a closing full stop, or the end of the text if there is none. "Score
    // 1000 points." has 18 characters, so end is 17 and the result reads "Score 1000 points in one
    // run." The empty test must come first, because back() may not be called on an empty string.
    const size_t end = !text.empty() && text.back() == '.' ? text.size() - 1 : text.size();
    return text.insert(end, oneRun ? " in one run" : " in all runs");
}

} // namespace game
