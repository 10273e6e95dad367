/*
 * Keeps the sea going ahead of the boat and puts storms and pickups on it. Update compares the
 * boat with endPoint each frame; near enough, ChooseSegment yields a number and PlaceSegment
 * spawns that segment at the marker. endPoint is only read here, so it must have moved on before
 * the next Update, or a second segment lands on the same spot. PickUp runs apart from that path,
 * when called from outside. Both work on s->dd, whose timers are only compared and reset here.
 * Developer mode takes its own branch in most steps and leaves those timers alone.
 */
#include "run/Generator.h"

#include "core/Counters.h"
#include "core/DontDestroy.h"
#include "platform/object/World.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/scene/Template.h"
#include "platform/system/Random.h"
#include "platform/time/Time.h"
#include "platform/ui/Text.h"
#include "quests/Daily.h"
#include "quests/QuestCycle.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>

namespace game {

void Generator::Describe(platform::TypeBuilder<Generator>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(storm)
        .PLATFORM_FIELD(x)
        .PLATFORM_FIELD(endPoint)
        .PLATFORM_FIELD(history)
        .PLATFORM_FIELD(startSpeedText)
        .PLATFORM_FIELD(startSegmentText)
        .PLATFORM_FIELD(fpsText)
        .PLATFORM_FIELD(pick)
        .PLATFORM_FIELD(segment)
        .PLATFORM_FIELD(segmentCounter)
        .PLATFORM_FIELD(extraSegmentCounter)
        .PLATFORM_FIELD(segmentType)
        .PLATFORM_FIELD(fps)
        .PLATFORM_FIELD(segmentChosen)
        .PLATFORM_OPERATION(PickUp)
        .PLATFORM_OPERATION(Restart)
        .PLATFORM_OPERATION(SegmentPlus)
        .PLATFORM_OPERATION(SegmentMinus)
        .PLATFORM_OPERATION(SpeedPlus)
        .PLATFORM_OPERATION(SpeedMinus);
}

PLATFORM_REGISTER(Generator)

namespace {

// Pickup kinds, the indices of DontDestroy::usedPicks.
enum PickKind { kLetter, kBottle, kLucky, kMask, kMagnet, kX2, kPickKinds };

// Seconds of run time a kind waits after its last placement before it can come again.
constexpr std::array<float, kPickKinds> kPickWait{45, 125, 100, 30, 30, 30};

// The boat's speed as a position between its bounds, in [0, 1].
float SpeedPosition(const PlayerController& pc) {
    float range = pc.maxSpeed - pc.minSpeed;
    // A range of zero or less gives 0 and so avoids the division. With bounds 6 and 10, speed 7
    // gives 0.25; speeds outside the bounds are clamped, which keeps the storm formulas within
    // their limits.
    return range > 0 ? std::clamp((pc.speed - pc.minSpeed) / range, 0.0f, 1.0f) : 0.0f;
}

// A decimal as plain text, without trailing zeros: 5 -> "5", 6.5 -> "6.5".
std::string DecimalText(float value) {
    char text[32];
    // Seven significant digits hide the noise of widening a float to double: 6.1f prints as 6.1,
    // not 6.099999905.
    std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
    return text;
}

} // namespace

bool Generator::DeveloperMode() const {
    // A true result also proves that s and s->pc are set, which Start relies on; it says nothing
    // about s->dd.
    return s && s->pc && s->pc->DeveloperMode();
}

void Generator::Start() {
    if (!DeveloperMode())
        return;
    s->pc->speed = s->dd->startSpeed;
    ShowStartSpeed();
    ShowStartSegment();
}

void Generator::Update() {
    if (DeveloperMode()) {
        // Despite its name, fps holds a frame time that moves a tenth of the way to the newest one
        // each frame. From 0 with 0.02 s frames it goes 0.002, 0.0038 and so on, so the label
        // starts at 500 and settles toward 50.
        fps += (services().Get<platform::Time>().unscaledDeltaTime() - fps) * 0.1f;
        if (fpsText && fps > 1e-6f)
            fpsText->text = std::to_string(static_cast<int>(1 / fps));
    }
    if (!s || !s->pc || !s->dd)
        return;
    const PlayerController& pc = *s->pc;
    if (!pc.playing || !pc.playerTransform || !endPoint)
        return;
    // With the end at 300, a boat at 280 still waits and one past 280 triggers. The negated form
    // also returns when a position is not a number.
    if (!(pc.playerTransform->position().y > endPoint->position().y - 20))
        return;
    segment = ChooseSegment();
    PlaceSegment();
}

int Generator::ChooseSegment() {
    DontDestroy& dd = *s->dd;
    // The mask comes before everything else and touches no counter, so an extra pair or the easy
    // and hard rhythm resumes where it stood once the dive ends.
    if (s->pc->mask)
        return dd.NextSegment(dd.underwaterSegments, dd.underwaterMin, dd.underwaterMax);
    if (DeveloperMode())
        return dd.startSegment;
    // The flag keeps the second call of a pair in this branch after tExtra has been reset. The
    // kind is drawn and the storm laid only on the first call; resetting there makes the wait run
    // from the start of the pair.
    if (dd.tExtra > 175 || segmentChosen) {
        if (!segmentChosen) {
            segmentType = services().Get<platform::Random>().Range(0, 2);
            if (segmentType == 0)
                LayStorm();
            dd.tExtra = 0;
            segmentChosen = true;
        }
        int number = segmentType == 1 ? dd.NextSegment(dd.bonusSegments, dd.bonusMin, dd.bonusMax)
                                      : dd.NextSegment(dd.stormSegments, dd.stormMin, dd.stormMax);
        // The first call leaves the counter at 1; the second reaches 2, clears both fields and so
        // sends the next call back to ordinary segments.
        if (++extraSegmentCounter == 2) {
            extraSegmentCounter = 0;
            segmentChosen = false;
        }
        return number;
    }
    // The counter is read before it is raised: 0 is easy, 1 and 2 are hard, 3 is easy again. Extra
    // pairs do not advance it.
    int number = segmentCounter % 3 == 0 ? dd.NextSegment(dd.easySegments, dd.easyMin, dd.easyMax)
                                         : dd.NextSegment(dd.hardSegments, dd.hardMin, dd.hardMax);
    AddCount(segmentCounter, 1);
    return number;
}

void Generator::PlaceSegment() {
    const DontDestroy& dd = *s->dd;
    // Segment numbers start at 1, hence the index segment - 1 below. The size of dd.segments
    // bounds the number in developer mode too; a number outside it places nothing.
    if (segment < 1 || segment > static_cast<int>(dd.segments.size()))
        return;
    platform::Vec3 at{0, endPoint->position().y, 0};
    if (!DeveloperMode()) {
        platform::Instantiate(dd.segments[segment - 1], nullptr, &at);
        return;
    }
    // Developer mode keeps no preloaded segments: each comes from the resource layer.
    platform::Instantiate(
        services().Get<platform::Resources>().Load<platform::Template>("Segments/" + std::to_string(segment)),
        nullptr, &at);
    // The last label is reused and moved to the front, so the number of labels stays fixed: 7, 5,
    // 3 becomes 9, 7, 5 after segment 9.
    if (history && history->childCount() > 0) {
        platform::Transform* oldest = history->GetChild(history->childCount() - 1);
        if (auto* label = oldest->gameObject().GetComponentInChildren<platform::Text>(true))
            label->text = std::to_string(segment);
        oldest->SetAsFirstSibling();
    }
}

void Generator::LayStorm() {
    platform::Random& random = services().Get<platform::Random>();
    float p = SpeedPosition(*s->pc);
    float g = transform().position().y;
    platform::Vec3 at{0, g, 0};
    platform::GameObject* copy = platform::Instantiate(storm, nullptr, &at);
    if (!copy || copy->transform().childCount() < 2)
        return;
    // Both children are fetched before the end is detached, because detaching it would shift the
    // lightning from index 1 to 0.
    platform::Transform* end = copy->transform().GetChild(0);
    platform::GameObject& lightning = copy->transform().GetChild(1)->gameObject();
    end->SetParent(nullptr, true);
    // The end lies 220 units ahead at the lowest speed and 180 at the highest.
    end->SetPosition({0, g + 220 - 40 * p, 0});
    int first = random.Value() > 0.5f ? 0 : 1;
    // The cast truncates and the limit itself is never drawn. At p = 0 the limit is 4, giving at
    // most 3 lightnings; at p = 0.6, 2.8 becomes 2, giving at most 1. As the limit stays at 2 or
    // more, it is always above first.
    int limit = static_cast<int>(4 - 2 * p);
    int count = random.Range(first, limit);
    for (int i = 0; i < count; ++i) {
        // The band narrows around 125 with speed: 50 to 200 at p = 0, 100 to 150 at p = 1.
        platform::Vec3 where{0, g + random.Range(50 + 50 * p, 200 - 50 * p), 0};
        gameObject().world().Instantiate(lightning, nullptr, &where);
    }
    // The storm's own lightning only serves as the pattern for the copies, so it goes after the
    // loop, even when no copy was made.
    gameObject().world().Destroy(&lightning);
}

Generator::Template Generator::PickTemplate(int kind) const {
    if (kind == kLetter) {
        const std::vector<Template>& word = s->daily->randLetters;
        int next = s->dd->letterPicked;
        return next >= 0 && next < static_cast<int>(word.size()) ? word[next] : nullptr;
    }
    // The letter has no entry in pick, so the other kinds sit one lower: kBottle (1) is entry 0,
    // kX2 (5) is entry 4.
    return kind - 1 < static_cast<int>(pick.size()) ? pick[kind - 1] : nullptr;
}

bool Generator::PickAllowed(int kind) const {
    const DontDestroy& dd = *s->dd;
    if (kind == kLetter && !StepOpen(dd.completedDay, dd.day))
        return false;
    if (kind == kBottle && !StepOpen(dd.completedWeek, dd.week))
        return false;
    // A missing template rules the kind out, including a letter once letterPicked is past the
    // word's end, so PickUp never draws a kind it cannot spawn.
    return PickTemplate(kind) != nullptr;
}

void Generator::PickUp() {
    if (!s || !s->dd || !s->daily || !endPoint || endPoint->childCount() == 0)
        return;
    platform::Transform& end = *endPoint;
    if (DeveloperMode()) {
        for (int i = 0; i < end.childCount(); ++i)
            platform::Instantiate(x, end.GetChild(i));
        return;
    }
    DontDestroy& dd = *s->dd;
    // More than 15 seconds must separate two pickups of whatever kind. A call that places nothing
    // resets no timer, so the next one can try again.
    if (!(dd.tOverall > 15))
        return;
    // The order must match PickKind, since the kind indexes this array, kPickWait and usedPicks
    // alike.
    const std::array<float*, kPickKinds> timers{&dd.tLetter, &dd.tBottle, &dd.tLucky,
                                                &dd.tMask,   &dd.tMagnet, &dd.tX2};
    std::array<int, kPickKinds> candidates{};
    int count = 0;
    int least = INT_MAX;
    for (int kind = 0; kind < kPickKinds; ++kind)
        if (*timers[kind] > kPickWait[kind] && PickAllowed(kind)) {
            candidates[count++] = kind;
            // The minimum covers only kinds that may come now, so a rarely used kind that is still
            // waiting does not block the rest.
            least = std::min(least, dd.usedPicks[kind]);
        }
    if (count == 0)
        return;
    // The kinds placed least often in this application run come first.
    int kept = 0;
    // Compacts in place, which works because kept never passes i. With use counts letter 3, mask 1
    // and magnet 1, mask and magnet remain with equal chances.
    for (int i = 0; i < count; ++i)
        if (dd.usedPicks[candidates[i]] == least)
            candidates[kept++] = candidates[i];
    platform::Random& random = services().Get<platform::Random>();
    int kind = candidates[random.Range(0, kept)];
    // A mask takes the first slot; other kinds take a random one.
    platform::Transform* slot =
        kind == kMask ? end.GetChild(0) : end.GetChild(random.Range(0, end.childCount()));
    platform::Instantiate(PickTemplate(kind), slot);
    *timers[kind] = 0;
    AddCount(dd.usedPicks[kind], 1);
    dd.tOverall = 0;
}

void Generator::Restart() {
    s->dd->go = false;
    services().Get<platform::SceneManager>().LoadScene("Marlune");
}

void Generator::SegmentPlus() {
    DontDestroy& dd = *s->dd;
    int slots = static_cast<int>(dd.segments.size());
    // Wraps at the actual number of slots; a start segment above it also returns to 1.
    dd.startSegment = dd.startSegment >= slots ? 1 : dd.startSegment + 1;
    ShowStartSegment();
}

void Generator::SegmentMinus() {
    DontDestroy& dd = *s->dd;
    int slots = static_cast<int>(dd.segments.size());
    dd.startSegment = dd.startSegment <= 1 || dd.startSegment > slots ? slots : dd.startSegment - 1;
    ShowStartSegment();
}

void Generator::SpeedPlus() {
    PlayerController& pc = *s->pc;
    pc.speed = pc.speed < pc.maxSpeed ? pc.speed + 1 : pc.minSpeed;
    // The boat and dd are kept equal, because Start copies startSpeed back into the boat.
    s->dd->startSpeed = pc.speed;
    ShowStartSpeed();
}

void Generator::SpeedMinus() {
    PlayerController& pc = *s->pc;
    pc.speed = pc.speed > pc.minSpeed ? pc.speed - 1 : pc.maxSpeed;
    s->dd->startSpeed = pc.speed;
    ShowStartSpeed();
}

void Generator::ShowStartSpeed() {
    if (startSpeedText)
        startSpeedText->text = DecimalText(s->dd->startSpeed);
}

void Generator::ShowStartSegment() {
    if (startSegmentText)
        startSegmentText->text = std::to_string(s->dd->startSegment);
}

} // namespace game
