#pragma once
// Daily: the daily word. One word a day from a fixed list of 63, none repeated within a pass;
// four days form a cycle whose prizes the boat grants when the word's last letter is picked (the
// fourth only with the first three words done). Daily detects the day change, keeps the word
// displays (the daily page, the run's word bar, the pause panel) up to date, draws the four day
// cards, runs the page's countdown to midnight and marks missed days done for a video or coins.
//
// Day change: one new day for the first check on a date after the day of the last change
// (`dayOfYear` of `dayYear`), whatever the gap; the first new day of a later year restarts the
// cycle. A calendar moved back changes nothing, however far: no day starts again, nothing done
// is cleared, until the calendar is past the last day seen.
//
// Day card children: 0 today, 1 another day, 2 done mark, 3 fix button (a missed past day);
// card 3 also has 4, the open fourth-day prize, and 5, the locked one.

#include "platform/object/TypeBuilder.h"

#include <array>
#include <string>
#include <vector>

namespace platform {
class Template;
class Text;
} // namespace platform

namespace game {

class Scripts;

class Daily : public platform::Component {
    PLATFORM_COMPONENT(Daily)
public:
    static constexpr int kWords = 63;
    static const std::array<const char*, kWords> kWordList;

    platform::Ref<Scripts> s;
    platform::Ref<platform::Transform> word; // the daily page's word; child 0 is the letter template
    platform::Ref<platform::Text> timer;     // the countdown to midnight on the daily page
    std::vector<platform::Ref<platform::Transform>> days;        // the day cards 0..3
    std::vector<platform::AssetRef<platform::Template>> letters; // letter pickups, each named by its letter
    std::vector<platform::AssetRef<platform::Template>> randLetters; // today's word, one pickup per position
    std::string randWord;                                            // today's word
    unsigned long t = 0; // the countdown routine while the daily page shows; 0: none
    std::vector<std::string> words{kWordList.begin(), kWordList.end()};

    static void Describe(platform::TypeBuilder<Daily>& t);
    // Starts a new day when the calendar has moved on, then redraws the daily page's word.
    void CheckDay();
    // The daily page is shown (or a day was fixed): checks the day, starts the countdown and
    // draws the day cards.
    void Enable();
    // The daily page is left: stops the countdown.
    void Disable();
    // Rebuilds today's word inside `container` from its first child: picked letters keep the
    // template's colour, the others are white.
    void PrintWord(platform::Transform* container);
    // Marks `day` done without a prize and redraws.
    void FixDay(int day);
    // The video fix of day 0 or 2.
    void FixDayFree(int day);
    // The coin fix of day 1.
    void FixDayPay(int price);

private:
    void ChooseWord();
    void DrawCards();
};

} // namespace game
