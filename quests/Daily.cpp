/*
 * Moves the daily word on when the date changes and redraws the page that shows it. CheckDay
 * updates the shared DontDestroy state (day, word, picked letters, jackpot), and PrintWord turns
 * the last entry of usedWords into letter objects and the list of pickups. Enable checks the day
 * before it starts the countdown and draws the cards, so both show the current day. The fix
 * methods end in FixDay, which marks a day and goes through Enable again.
 */
#include "quests/Daily.h"

#include "core/Audio.h"
#include "core/Bill.h"
#include "core/DontDestroy.h"
#include "platform/object/World.h"
#include "platform/scene/Template.h"
#include "platform/system/Calendar.h"
#include "platform/system/Random.h"
#include "platform/ui/Text.h"
#include "quests/Countdown.h"
#include "quests/QuestCycle.h"
#include "registry/Scripts.h"

#include <algorithm>
#include <cstdint>

namespace game {

// The index of a word is what the save file keeps: the order is fixed.
const std::array<const char*, Daily::kWords> Daily::kWordList{
    "BANANA",     "COCONUT",   "STRAWBERRY", "WATERMELON",  "PINEAPPLE", "ORANGE",     "LEMON",     "MANGO",
    "AVOCADO",    "PAPAYA",    "KIWI",       "CORALS",      "PALM",      "EUCALYPTUS", "FLOWER",    "SEAGULL",
    "SHARK",      "SEASHELL",  "OYSTER",     "LOBSTER",     "CRAYFISH",  "WHALE",      "PIRANHA",   "OCTOPUS",
    "LIZARD",     "CHAMELEON", "CROCODILE",  "DOLPHIN",     "MONKEY",    "ORANGUTAN",  "KANGAROO",  "FROG",
    "SPIDER",     "BUTTERFLY", "MOSQUITO",   "TARANTULA",   "BARRACUDA", "CHIMPANZEE", "ELEPHANT",  "GIRAFFE",
    "LEOPARD",    "TURTLE",    "SNAIL",      "SNAKE",       "ZEBRA",     "CARIBBEAN",  "MALDIVES",  "AFRICA",
    "MADAGASCAR", "HAWAII",    "SEYCHELLES", "PHILIPPINES", "AMAZON",    "WAVES",      "WATERFALL", "HORIZON",
    "TROPICAL",   "SAND",      "RAINBOW",    "SUNNY",       "WHIRLPOOL", "EXOTIC",     "ISLAND"};

void Daily::Describe(platform::TypeBuilder<Daily>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(word)
        .PLATFORM_FIELD(timer)
        .PLATFORM_FIELD(days)
        .PLATFORM_FIELD(letters)
        .PLATFORM_FIELD(randLetters)
        .PLATFORM_FIELD(randWord)
        .PLATFORM_FIELD(words)
        .PLATFORM_OPERATION(CheckDay)
        .PLATFORM_OPERATION(Enable)
        .PLATFORM_OPERATION(Disable)
        .PLATFORM_OPERATION(FixDay)
        .PLATFORM_OPERATION(FixDayFree)
        .PLATFORM_OPERATION(FixDayPay);
}

PLATFORM_REGISTER(Daily)

namespace {

// The jackpot for a weekday number: 0 gives 750000, 6 gives 250000, any other value 100000.
int Jackpot(int dayOfWeek) {
    switch (dayOfWeek) {
    case 0:
        return 750000;
    case 6:
        return 250000;
    default:
        return 100000;
    }
}

} // namespace

void Daily::CheckDay() {
    DontDestroy& dd = *s->dd;
    const platform::LocalDateTime now = services().Get<platform::Calendar>().Now();
    const StepChange change = StepOn(now, dd.dayYear, dd.dayOfYear, 1);
    if (change != StepChange::None) {
        // A new cycle is treated as if day 3 had just ended, so the branch below resets the day to
        // 0 and clears the done marks. Otherwise day 1 becomes 2 and the marks stay.
        if (change == StepChange::NewCycle)
            dd.day = 3;
        dd.dayOfYear = now.DayOfYear();
        dd.dayYear = now.year;
        ChooseWord();
        dd.letterPicked = 0;
        if (dd.day >= 3) {
            dd.day = 0;
            dd.completedDay = {};
        } else {
            ++dd.day;
        }
        dd.jackpot = Jackpot(now.DayOfWeek());
    }
    PrintWord(word.Get());
}

void Daily::ChooseWord() {
    std::vector<int>& used = s->dd->usedWords;
    const int count = static_cast<int>(words.size());
    // A full list means the pass is over, and clearing it makes every word a candidate again.
    if (static_cast<int>(used.size()) >= count)
        used.clear();
    std::vector<int> candidates;
    for (int i = 0; i < count; ++i)
        if (std::find(used.begin(), used.end(), i) == used.end())
            candidates.push_back(i);
    // Reached only when words is empty, since a list shorter than words leaves at least one index
    // free. Returning here keeps the draw from getting an empty range.
    if (candidates.empty())
        return;
    // A draw of its own, seeded by the date and the pass so far: the day's word leaves the
    // game's random sequence (the sea ahead) as it was.
    const platform::LocalDateTime today = services().Get<platform::Calendar>().Now().StartOfDay();
    // The factor 64 leaves room for the pass count: with 63 words used.size() is at most 62 here,
    // so two dates never share a seed.
    platform::Random draw(static_cast<std::uint64_t>(today.SecondsSinceEpoch()) * 64 + used.size());
    used.push_back(candidates[draw.Range(0, static_cast<int>(candidates.size()))]);
}

void Daily::PrintWord(platform::Transform* container) {
    const std::vector<int>& used = s->dd->usedWords;
    // The newest entry is today's word. With no entry, or an index outside words, randWord becomes
    // empty and no letters are shown.
    const int index = used.empty() ? -1 : used.back();
    randWord = index >= 0 && index < static_cast<int>(words.size()) ? words[index] : std::string();
    randLetters.assign(randWord.size(), nullptr);
    platform::Transform* letter = container ? container->GetChild(0) : nullptr;
    if (letter) {
        // The template is switched on while it is copied and hidden again at the end, so that only
        // the copies show.
        letter->gameObject().SetActive(true);
        // Runs from the back and stops before child 0, so the remaining indexes stay valid and the
        // template survives.
        for (int i = container->childCount() - 1; i >= 1; --i)
            gameObject().world().Destroy(&container->GetChild(i)->gameObject());
    }
    for (std::size_t p = 0; p < randWord.size(); ++p) {
        const std::string name(1, randWord[p]);
        for (const auto& l : letters) {
            if (!l || !l->prototype() || l->prototype()->name() != name)
                continue;
            // Filled even without a template to copy, because the pickups are needed apart from
            // the display. A position with no matching pickup stays null.
            randLetters[p] = l;
            if (!letter)
                break;
            platform::GameObject* copy = gameObject().world().Instantiate(letter->gameObject(), container);
            if (auto* text = copy ? copy->GetComponent<platform::Text>() : nullptr) {
                text->text = name;
                // With letterPicked 2 and "KIWI", positions 0 and 1 keep the template's colour (2
                // < 1 and 2 < 2 fail) and positions 2 and 3 turn white.
                if (s->dd->letterPicked < static_cast<int>(p) + 1)
                    text->color = platform::Color{};
            }
            break;
        }
    }
    if (letter)
        letter->gameObject().SetActive(false);
}

void Daily::Enable() {
    CheckDay();
    // Stops a countdown still running from an earlier call, such as when FixDay comes here with
    // the page open; otherwise two would write to the timer.
    Disable();
    t = StartRoutine(Countdown(services().Get<platform::Calendar>(), timer, NextMidnight, CountdownText, 1));
    DrawCards();
}

void Daily::Disable() {
    if (t)
        StopRoutine(t);
    t = 0;
}

void Daily::DrawCards() {
    const DontDestroy& dd = *s->dd;
    for (int i = 0; i < static_cast<int>(days.size()) && i < 4; ++i) {
        platform::Transform* card = days[i].Get();
        DrawQuestCard(card, i, dd.day, dd.completedDay);
        if (i == 3) {
            const bool open = FourthStepOpen(dd.completedDay, dd.day);
            // Children 4 and 5 are always set to opposite states, so exactly one of the two prize
            // pictures is on.
            ShowCardChild(card, 4, open);
            ShowCardChild(card, 5, !open);
        }
    }
}

void Daily::FixDay(int day) {
    if (day < 0 || day > 3)
        return;
    s->dd->completedDay[day] = true;
    Enable();
}

void Daily::FixDayFree(int day) {
    if (day < 0 || day > 3)
        return;
    s->aud->Button();
    // Only asks for the video, under a key that carries the day, such as "fixDay2"; no day is
    // marked here.
    s->dd->PlayRewardFor(*this, "fixDay" + std::to_string(day));
}

void Daily::FixDayPay(int price) {
    // The day is marked only when the payment reports success.
    if (s->bill->PayOrPrompt(price, "Coin", true))
        FixDay(1);
}

} // namespace game
