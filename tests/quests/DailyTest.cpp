/*
 * Checks the daily word from the calendar to the screen. CheckDay compares the calendar with the
 * day kept in dd(); on a new day it moves the cycle, adds an index to usedWords and clears the
 * letters found, and on the same day it leaves all of that alone. The cards, the word bar and the
 * timer then show this state when Enable, PrintWord, MyAdventure or Go runs, so the tests write to
 * dd() first and call one of these afterwards. The state outlives a reload of the scene, which
 * some tests rely on.
 */
#include "quests/Daily.h"
#include "core/NotEnough.h"
#include "platform/scene/Resources.h"
#include "platform/scene/Template.h"
#include "platform/system/Calendar.h"
#include "platform/system/Result.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "quests/Countdown.h"
#include "ui/MainMenu.h"
#include "ui/Panels.h"

#include "tests/support/GameFixture.h"
#include "tests/support/QuestCards.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

using game::Daily;
using platform::LocalDateTime;

namespace {

class DailyTest : public GameTest {
protected:
    Daily& daily() { return *scripts().daily; }
    // The 25 letter pickups as the daily word's letter list, and today's word redrawn with them.
    void WithLetters() {
        daily().letters.clear();
        for (char c : std::string("ABCDEFGHIKLMNOPQRSTUVWXYZ"))
            daily().letters.push_back(
                engine.resources().Load<platform::Template>(std::string("Pickups/Letters/") + c));
        // randLetters is filled from the letter list, so the check has to run after the list is
        // complete. On a day already checked it keeps the word and adds none to usedWords.
        daily().CheckDay();
    }
    // Drops the scene and the persistent state, as a new installation starts.
    void FreshInstall() {
        // DD persists across scenes and has to go separately, at once, so that the next Boot does
        // not meet the old day and words.
        engine.world().DestroyScene();
        engine.world().DestroyImmediate(Root("DD"));
    }
    // The indices of the visible children run together: "04" means children 0 and 4 are shown.
    std::string Shown(int i) { return ShownChildren(*daily().days.at(i)); }
    // Sets the calendar to `date` (at 10:00) and checks the day.
    void CheckOn(const std::string& date) {
        engine.calendar().Set(LocalDateTime::Parse(date + "T10:00:00").value);
        daily().CheckDay();
    }
};

TEST_F(DailyTest, TheWordListIsFixedAndEveryLetterButJHasAPickup) {
    Boot();
    ASSERT_EQ(daily().words.size(), 63u);
    EXPECT_EQ(daily().words[0], "BANANA");
    EXPECT_EQ(daily().words[31], "FROG");
    EXPECT_EQ(daily().words[62], "ISLAND");
    std::set<char> used;
    for (const std::string& w : daily().words) {
        EXPECT_GE(w.size(), 4u) << w;
        EXPECT_LE(w.size(), 11u) << w;
        used.insert(w.begin(), w.end());
    }
    // 25 different characters and no J; the loop at the end then finds a pickup named after each
    // of them.
    EXPECT_EQ(used.size(), 25u);
    EXPECT_EQ(used.count('J'), 0u);
    WithLetters();
    std::set<std::string> names;
    for (const auto& l : daily().letters)
        names.insert(l->prototype()->name());
    for (char c : used)
        EXPECT_EQ(names.count(std::string(1, c)), 1u) << c;
}

TEST_F(DailyTest, TheFirstCheckStartsDayZeroWithTheJackpotOfTheWeekday) {
    struct Case {
        const char* clock;
        int dayOfYear, jackpot;
    };
    const Case cases[] = {{"2026-12-21T10:00:00", 355, 100000},  // Monday
                          {"2026-12-25T10:00:00", 359, 100000},  // Friday
                          {"2026-12-26T10:00:00", 360, 250000},  // Saturday
                          {"2026-12-27T10:00:00", 361, 750000}}; // Sunday
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clock);
        Boot(false, c.clock);
        EXPECT_EQ(dd().day, 0);
        EXPECT_EQ(dd().dayOfYear, c.dayOfYear);
        EXPECT_EQ(dd().completedDay, (std::array<bool, 4>{}));
        EXPECT_EQ(dd().letterPicked, 0);
        WithLetters();
        ASSERT_EQ(dd().usedWords.size(), 1u);
        // usedWords holds indices into words, the latest last, so today's word is found through
        // its back().
        EXPECT_EQ(daily().randWord, daily().words[dd().usedWords.back()]);
        ASSERT_EQ(daily().randLetters.size(), daily().randWord.size());
        // One pickup per position, not per different letter: BANANA needs six entries, three of
        // them A.
        for (std::size_t p = 0; p < daily().randWord.size(); ++p) {
            ASSERT_TRUE(daily().randLetters[p]);
            EXPECT_EQ(daily().randLetters[p]->prototype()->name(), std::string(1, daily().randWord[p]));
        }
        EXPECT_EQ(dd().jackpot, c.jackpot);
        // Without this the next date would count as a day after the last one and start day 1
        // instead of day 0.
        FreshInstall();
    }
}

TEST_F(DailyTest, ASecondCheckOnTheSameDayChangesNothing) {
    Boot();
    dd().letterPicked = 3;
    dd().completedDay[0] = true;
    const std::vector<int> words = dd().usedWords;
    CheckOn("2026-12-21");
    Reload();
    EXPECT_EQ(dd().usedWords, words);
    EXPECT_EQ(dd().letterPicked, 3);
    EXPECT_EQ(dd().day, 0);
    EXPECT_TRUE(dd().completedDay[0]);
}

TEST_F(DailyTest, EachNewDayMovesTheCycleOneStepWhateverTheGap) {
    Boot(); // Monday 2026-12-21: day 0
    dd().completedDay = {true, false, false, false};
    dd().letterPicked = 4;
    struct Step {
        const char* date;
        int day;
        bool day0Done;
    };
    const Step steps[] = {{"2026-12-22", 1, true},
                          {"2026-12-29", 2, true}, // a week away: one step
                          {"2026-12-30", 3, true},
                          {"2026-12-31", 0, false}, // a new cycle clears the flags
                          {"2026-12-31", 0, false}};
    std::size_t words = 1;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.date);
        // Worked out before CheckOn, which overwrites dayOfYear. Comparing the day number alone is
        // enough, as all steps lie in one year; the repeated 2026-12-31 gives false and adds no
        // word.
        const bool newDay =
            LocalDateTime::Parse(std::string(step.date) + "T10:00:00").value.DayOfYear() != dd().dayOfYear;
        CheckOn(step.date);
        words += newDay;
        EXPECT_EQ(dd().day, step.day);
        EXPECT_EQ(dd().completedDay[0], step.day0Done);
        EXPECT_EQ(dd().usedWords.size(), words);
        EXPECT_EQ(dd().letterPicked, 0);
    }
}

TEST_F(DailyTest, TheTurnOfTheYearIsOneNewDayThatRestartsTheCycle) {
    Boot(false, "2026-12-30T10:00:00"); // day 0
    CheckOn("2026-12-31");
    ASSERT_EQ(dd().day, 1);
    dd().completedDay[0] = true;
    CheckOn("2027-01-01");
    EXPECT_EQ(dd().day, 0) << "a new year starts a new cycle";
    EXPECT_FALSE(dd().completedDay[0]);
    // The day number falls from 365 to 1, yet this counts as a later day. Without the turn of the
    // year day 1 would have become day 2.
    EXPECT_EQ(dd().dayOfYear, 1);
    EXPECT_EQ(dd().usedWords.size(), 3u);
    CheckOn("2027-01-01");
    Reload();
    EXPECT_EQ(dd().usedWords.size(), 3u) << "a second check on January 1 keeps the word";
    CheckOn("2027-01-02");
    EXPECT_EQ(dd().day, 1);
    EXPECT_EQ(dd().usedWords.size(), 4u);
}

TEST_F(DailyTest, NoWordRepeatsWithinAPassAndThe64thStartsANewOne) {
    Boot(false, "2026-01-01T10:00:00");
    LocalDateTime date = engine.calendar().Now();
    // Starts at 1 because Boot has already drawn a word: 62 more days make 63, one for each word
    // in the list.
    for (int i = 1; i < 63; ++i) {
        date = date.AddDays(1);
        engine.calendar().Set(date);
        daily().CheckDay();
    }
    ASSERT_EQ(dd().usedWords.size(), 63u);
    EXPECT_EQ(std::set<int>(dd().usedWords.begin(), dd().usedWords.end()).size(), 63u);
    engine.calendar().Set(date.AddDays(1));
    daily().CheckDay();
    ASSERT_EQ(dd().usedWords.size(), 1u) << "a new pass";
    EXPECT_EQ(daily().randWord, daily().words[dd().usedWords[0]]);
}

TEST_F(DailyTest, TheWordShowsPickedLettersInTheTemplatesColourAndTheRestWhite) {
    Boot();
    WithLetters();
    // Replaces today's word by its index. PrintWord goes by usedWords, so no new check is needed.
    dd().usedWords = {10}; // KIWI
    dd().letterPicked = 2;
    platform::Transform* bar = pc().wordBar.Get();
    ASSERT_TRUE(bar && bar->childCount() > 0);
    const platform::Color picked = bar->GetChild(0)->gameObject().GetComponent<platform::Text>()->color;
    // A default Color is white. A white template would make picked and unpicked letters look
    // alike, and the comparison below would prove nothing.
    ASSERT_NE(picked, platform::Color{});
    daily().PrintWord(bar);
    // Printing twice must replace the first copies, not add to them: 5 children and not 9. The
    // frame after it lets the old copies be removed before the count.
    daily().PrintWord(bar);
    Frames(1);
    ASSERT_EQ(bar->childCount(), 5) << "the template and one copy per letter";
    EXPECT_FALSE(bar->GetChild(0)->gameObject().activeSelf());
    for (int p = 0; p < 4; ++p) {
        auto* text = bar->GetChild(p + 1)->gameObject().GetComponent<platform::Text>();
        EXPECT_EQ(text->text, std::string(1, "KIWI"[p]));
        EXPECT_EQ(text->color, p < 2 ? picked : platform::Color{}) << p;
    }
}

TEST_F(DailyTest, TheCountdownReadsTheTimeToMidnight) {
    Boot(false, "2026-12-21T23:00:00");
    daily().Enable();
    Frames(1);
    EXPECT_EQ(daily().timer->text, "1h 0m 0s");
    // The half second keeps the reading clear of a tick, where the length of a frame could decide
    // which second is shown.
    Seconds(30.5f);
    EXPECT_EQ(daily().timer->text, "0h 59m 30s");
    daily().Disable();
    Seconds(2);
    EXPECT_EQ(daily().timer->text, "0h 59m 30s") << "stopped";
}

// Children: 0 today, 1 another day, 2 done, 3 fix, 4 the prize, 5 the locked fourth-day prize
// (card 3 only; the other cards keep theirs hidden).
TEST_F(DailyTest, TheCardsShowTodayThePastDaysAndTheFourthDayPrize) {
    struct Case {
        int day;
        std::array<bool, 4> done;
        // Each digit is a visible child. On day 1 with only day 1 done, card 0 shows 134, a missed
        // day with its fix and prize, card 1 shows 024, today and done, and card 2 shows 14, a day
        // to come.
        std::array<const char*, 4> cards;
    };
    const Case cases[] = {
        {0, {}, {"04", "14", "14", "15"}},
        {1, {false, true}, {"134", "024", "14", "15"}},
        {2, {true, false, false}, {"124", "134", "04", "15"}},
        {3, {true, true, true, false}, {"124", "124", "124", "04"}},
        {3, {true, false, true, false}, {"124", "134", "124", "05"}},
        {3, {true, true, true, true}, {"124", "124", "124", "024"}},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE("day " + std::to_string(c.day));
        dd().day = c.day;
        dd().completedDay = c.done;
        // Enable redraws the cards from dd(), so one Boot serves all cases. On day 3 the last card
        // shows 05 while an earlier day is missing and 04 once the first three are done.
        daily().Enable();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Shown(i), c.cards[i]) << "card " << i;
    }
}

TEST_F(DailyTest, TheCoinFixOfDayOneOpensTheFourthDayAndLeavesTheLettersAlone) {
    Boot();
    dd().day = 3;
    dd().completedDay = {true, false, true, false};
    dd().letterPicked = 2;
    dd().totalGold = 7;
    scripts().mm->MyAdventure(0);
    platform::Button& fix = FixButton(*daily().days.at(1));
    // Read from the button, so the test does not depend on the figure; one coin less has to ask
    // for exactly 1.
    const int price = FixPrice(fix);

    dd().totalCoin = price - 1;
    fix.Click();
    EXPECT_FALSE(dd().completedDay[1]);
    EXPECT_EQ(dd().totalCoin, price - 1);
    EXPECT_TRUE(scripts().panels->notEnoughCoinsPanel->activeSelf());
    EXPECT_EQ(scripts().notEnough->neededCoins->text, "1");
    EXPECT_EQ(Shown(3), "05");
    scripts().panels->notEnoughCoinsPanel->SetActive(false);

    dd().totalCoin = price + 40;
    fix.Click();
    EXPECT_TRUE(dd().completedDay[1]);
    EXPECT_EQ(dd().totalCoin, 40) << "the price and nothing more";
    EXPECT_EQ(dd().totalGold, 7);
    EXPECT_EQ(dd().letterPicked, 2);
    EXPECT_EQ(Shown(1), "124");
    EXPECT_EQ(Shown(3), "04") << "the super chest is within reach";
}

TEST_F(DailyTest, TheVideoFixesMarkTheDayWithoutAPrizeOnceTheVideoIsWatched) {
    Boot();
    Seconds(1.5); // the first video has loaded
    dd().day = 3;
    dd().letterPicked = 1;
    dd().totalCoin = 300;
    dd().totalGold = 4;
    scripts().mm->MyAdventure(0);
    for (int day : {0, 2}) {
        SCOPED_TRACE("day " + std::to_string(day));
        platform::Button& fix = FixButton(*daily().days.at(day));
        // The button carries its day as an argument, and the same number ends the reward's name:
        // day 2 asks for fixDay2.
        ASSERT_EQ(fix.operation, "FixDayFree");
        EXPECT_EQ(fix.intArgument, day);
        fix.Click();
        EXPECT_EQ(dd().reward, "fixDay" + std::to_string(day));
        EXPECT_EQ(dd().obj, &daily());
        EXPECT_FALSE(dd().completedDay[day]) << "nothing before the video was watched";
        WatchVideo();
        EXPECT_TRUE(dd().completedDay[day]);
        EXPECT_EQ(Shown(day), "124");
    }
    EXPECT_EQ(dd().totalCoin, 300);
    EXPECT_EQ(dd().totalGold, 4);
    EXPECT_EQ(dd().letterPicked, 1);
    EXPECT_EQ(Shown(1), "134") << "day 1 still waits for its coin fix";
}

TEST_F(DailyTest, TheDailyTabShowsTodaysWordWithTheLettersFound) {
    Boot();
    dd().usedWords = {31}; // FROG
    dd().letterPicked = 1;
    scripts().mm->MyAdventure(0);
    Frames(1);
    platform::Transform* word = daily().word.Get();
    ASSERT_EQ(word->childCount(), 5);
    std::string shown;
    for (int p = 1; p < 5; ++p)
        shown += word->GetChild(p)->gameObject().GetComponent<platform::Text>()->text;
    EXPECT_EQ(shown, "FROG");
    EXPECT_NE(word->GetChild(1)->gameObject().GetComponent<platform::Text>()->color, platform::Color{});
    EXPECT_EQ(word->GetChild(2)->gameObject().GetComponent<platform::Text>()->color, platform::Color{});
    EXPECT_FALSE(daily().timer->text.empty());
}

TEST_F(DailyTest, ARunStartsWithTheLettersFoundInEarlierRuns) {
    for (int found : {0, 2}) {
        SCOPED_TRACE(std::to_string(found) + " found");
        Boot();
        dd().usedWords = {10}; // KIWI
        dd().letterPicked = found;
        // The bar is filled when the run starts, so the letters found have to be set before Go.
        pc().Go();
        Frames(1);
        platform::Transform* bar = pc().wordBar.Get();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->childCount(), found ? 5 : 1)
            << "the letter template, and the word once a letter is found";
        engine.world().DestroyScene();
    }
}

} // namespace
