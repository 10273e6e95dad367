#pragma once
// Tasks: the current mission and its three tasks. Gameplay everywhere reports numbered mission
// events to Mission(code); the mission table routes each to the one task of the current row that
// counts it, and ignores the rest. When all three tasks are done the mission is complete: the
// next row is loaded (after row 28 comes row 0, while the mission number keeps counting), the
// mission multiplier rises by one up to 30, and from then on each mission earns a lucky chest.
//
// The progress lives in DontDestroy (currentMission, missionNumber, missionMultiplier,
// taskProgress, taskCompleted); the six arrays from `task` on are the current row of the table,
// loaded by Missions. A task can be skipped: two per row by watching a video, one by paying.

#include "core/MissionEvent.h"
#include "platform/object/TypeBuilder.h"

#include <array>
#include <string>

namespace platform {
class Text;
}

namespace game {

class Scripts;
class Mission;

class Tasks : public platform::Component {
    PLATFORM_COMPONENT(Tasks)
public:
    template <class T> using Ref = platform::Ref<T>;

    Ref<Scripts> s;
    Ref<platform::Text> missionMultiplierText;         // in the "Mission Multiplier" bar
    Ref<platform::Text> missionLuckyChestText;         // in the "Mission Lucky Chest" bar
    std::array<Ref<game::Mission>, 2> mis;             // 0: the my-adventure card, 1: the pause card
    std::array<std::string, 3> task;                   // the current row's texts
    std::array<bool, 3> showProgress{};                // with a progress bar and number
    std::array<int, 3> maxProgress{};                  // the targets
    std::array<bool, 3> resetProgress{};               // cleared when an adventure begins
    std::array<bool, 3> skipWithAd{};                  // skipped by video; else by paying skipPrice
    std::array<int, 3> skipPrice{};                    // coins to skip; 0 for the video tasks
    std::array<int, kLastMissionEvent + 1> reported{}; // how often each event code came in this scene

    static void Describe(platform::TypeBuilder<Tasks>& t);

    // First frame of the scene: loads the current row and clears the progress of its unfinished
    // per-adventure tasks.
    void Start() override;

    // Reports mission event `m` to the task of the current row that counts it.
    void Mission(MissionEvent m);
    // The same by code (1 to 137), for scripts and content; another code is only counted in
    // `reported` when it fits there.
    void MissionCode(int m);
    // Marks task 0, 1 or 2 done ("Task N" bar, the visible card refreshed) and completes the
    // mission when it was the last one open.
    void TaskCompleted(int task);
    // Refreshes display 0 (the my-adventure card) or 1 (the pause card).
    void PrintMission(int i);
    // The skip-for-coins button: pays skipPrice[task] through the bill, else opens the coin
    // prompt (with the free gift outside a run).
    void SkipTaskPay(int task);
    // The skip-by-video button: asks for the video with the reward key "skipTask0".."skipTask2".
    void SkipTaskFree(int task);
    // The video for "skipTask<task>" was watched to the end.
    void SkipTask(int task);

private:
    // Loads row `m` of the table into the six arrays; another number leaves them as they are.
    void Missions(int m);
    void Report(int i);
    // The display on screen now: 0, 1, or -1 when neither card is visible.
    int VisibleDisplay() const;
};

} // namespace game
