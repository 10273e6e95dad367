/*
 * Turns a reward key into a method call by means of a constant table. Each row pairs a key with an
 * instance of Call whose class, operation and argument are fixed at compile time; DispatchReward
 * finds the row and hands it the target, whose class is checked only then.
 */
#include "ads/RewardDispatch.h"

#include "ads/Free.h"
#include "quests/Chest.h"
#include "quests/Daily.h"
#include "quests/Tasks.h"
#include "quests/Weekly.h"
#include "run/SaveMe.h"

#include <array>

namespace game {

namespace {

struct RewardRow {
    std::string_view key;
    bool (*call)(platform::Component* target);
};

// The call `Operation(argument)` on a target of class T; false for a target of another class.
template <class T, auto Operation, int... argument> bool Call(platform::Component* target) {
    // A dynamic_cast of a null pointer gives null, so a missing target leaves by the same way as
    // one of the wrong class.
    T* t = dynamic_cast<T*>(target);
    if (!t)
        return false;
    (t->*Operation)(argument...);
    return true;
}

// Keep the size equal to the number of rows: a larger size would add rows with an empty key and a
// null call, and an empty key would then match one.
const std::array<RewardRow, 15> kRewards{{
    {"freeCoin", Call<Free, &Free::SetFree, 0>},
    {"freeGold", Call<Free, &Free::SetFree, 1>},
    {"freeBubble", Call<Free, &Free::SetFree, 2>},
    {"freeComet", Call<Free, &Free::SetFree, 3>},
    {"freeRocket", Call<Free, &Free::SetFree, 4>},
    {"free500coin", Call<Free, &Free::SetFree, 5>},
    {"fixDay0", Call<Daily, &Daily::FixDay, 0>},
    {"fixDay2", Call<Daily, &Daily::FixDay, 2>},
    {"fixWeek0", Call<Weekly, &Weekly::FixWeek, 0>},
    {"fixWeek2", Call<Weekly, &Weekly::FixWeek, 2>},
    {"skipTask0", Call<Tasks, &Tasks::SkipTask, 0>},
    {"skipTask1", Call<Tasks, &Tasks::SkipTask, 1>},
    {"skipTask2", Call<Tasks, &Tasks::SkipTask, 2>},
    {"saveMe", Call<SaveMe, &SaveMe::SaveMeAfterAd>},
    {"doubleUpNow", Call<Chest, &Chest::DoubleUpAfterAd>},
}};

} // namespace

bool DispatchReward(std::string_view key, platform::Component* target) {
    for (const RewardRow& row : kRewards)
        if (row.key == key)
            return row.call(target);
    return false;
}

} // namespace game
