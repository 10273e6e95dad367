/*
 * Turns mission events into task progress and finished tasks into rewards. An event passes from
 * Mission or MissionCode to Report, which updates the progress held in DontDestroy; a task that
 * reaches its goal, or is skipped, goes through TaskCompleted, which also moves on to the next
 * mission once all three are done. The row arrays filled by Missions serve Start, the card and the
 * paid skip, while Report reads the table itself, so the arrays have to be reloaded when the
 * current mission changes.
 */
#include "quests/Tasks.h"

#include "core/Audio.h"
#include "core/Bars.h"
#include "core/Bill.h"
#include "core/Counters.h"
#include "core/DontDestroy.h"
#include "core/NullSafe.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "quests/Chest.h"
#include "quests/Mission.h"
#include "quests/MissionTable.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "ui/Panels.h"

#include <algorithm>

namespace game {

void Tasks::Describe(platform::TypeBuilder<Tasks>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(missionMultiplierText)
        .PLATFORM_FIELD(missionLuckyChestText)
        .PLATFORM_FIELD(mis)
        .PLATFORM_FIELD(task)
        .PLATFORM_FIELD(showProgress)
        .PLATFORM_FIELD(maxProgress)
        .PLATFORM_FIELD(resetProgress)
        .PLATFORM_FIELD(skipWithAd)
        .PLATFORM_FIELD(skipPrice)
        .PLATFORM_FIELD(reported)
        .Operation("Mission", PLATFORM_PICK(MissionCode))
        .PLATFORM_OPERATION(TaskCompleted)
        .PLATFORM_OPERATION(PrintMission)
        .PLATFORM_OPERATION(SkipTaskPay)
        .PLATFORM_OPERATION(SkipTaskFree)
        .PLATFORM_OPERATION(SkipTask);
}

PLATFORM_REGISTER(Tasks)

namespace {

bool ValidTask(int task) {
    return task >= 0 && task < kTasksPerMission;
}

} // namespace

void Tasks::Start() {
    DontDestroy& dd = *s->dd;
    // The row is loaded first, because `resetProgress` below describes that row.
    Missions(dd.currentMission);
    for (int i = 0; i < kTasksPerMission; ++i)
        if (resetProgress[i] && !dd.taskCompleted[i])
            dd.taskProgress[i] = 0;
}

void Tasks::Mission(MissionEvent m) {
    MissionCode(static_cast<int>(m));
}

void Tasks::MissionCode(int m) {
    // The tally is kept even when no task of the row wants the event.
    if (m >= 0 && m < static_cast<int>(reported.size()))
        AddCount(reported[m], 1);
    const int row = s->dd->currentMission;
    if (row < 0 || row >= kMissionRows)
        return;
    const MissionRow& tasks = MissionTableRow(row);
    for (int i = 0; i < kTasksPerMission; ++i)
        if (static_cast<int>(tasks[i].event) == m) {
            Report(i);
            // One event feeds at most one task, the first that matches. Stopping here also matters
            // because Report may have moved on to the next mission, while `tasks` still refers to
            // the old row.
            return;
        }
}

void Tasks::Report(int i) {
    DontDestroy& dd = *s->dd;
    // A finished task ignores later events, so it cannot complete again while the others are open.
    if (dd.taskCompleted[i])
        return;
    const TaskRow& row = MissionTableRow(dd.currentMission)[i];
    const PlayerController& pc = *s->pc;
    const PowerUps& pUps = *s->pUps;
    int& progress = dd.taskProgress[i];
    bool done = false;
    switch (row.reporter) {
    case Reporter::Collect:
        AddCount(progress, 1);
        done = progress == row.target;
        break;
    case Reporter::Score:
        done = pc.score >= row.target;
        break;
    case Reporter::Point:
        // The step is the multiplier: with a target of 100, progress 98 and a multiplier of 5 give
        // 103, so the test has to accept passing the target.
        AddCount(progress, pc.multiplier);
        done = progress >= row.target;
        break;
    case Reporter::PointX2:
        if (Showing(pUps.x2Bar))
            AddCount(progress, pc.multiplier);
        done = progress >= row.target;
        break;
    case Reporter::Get:
        // The chest's amount has to be set before the event is reported; Spend relies on the bill
        // in the same way.
        AddCount(progress, s->chest->amount);
        done = progress >= row.target;
        break;
    case Reporter::CoinMagnet:
    case Reporter::CoinMask:
        if (Showing(row.reporter == Reporter::CoinMagnet ? pUps.magnetBar : pUps.maskBar)) {
            AddCount(progress, 1);
            done = progress == row.target;
        }
        break;
    case Reporter::Spend:
        AddCount(progress, s->bill->spent);
        done = progress >= row.target;
        break;
    case Reporter::Exactly:
        // Compared only when an event arrives: with a target of 50, going from 49 to 51 between
        // two events does not finish the task.
        done = pc.coin == row.target;
        break;
    case Reporter::Beat:
        done = true;
        break;
    }
    if (done)
        TaskCompleted(i);
}

int Tasks::VisibleDisplay() const {
    const Panels& panels = *s->panels;
    // Child 1 is asked for only once the count shows that it exists. When both displays are up,
    // the adventure card wins.
    if (panels.myAdventurePanel && panels.myAdventurePanel->transform().childCount() > 1 &&
        panels.myAdventurePanel->transform().GetChild(1)->gameObject().activeInHierarchy())
        return 0;
    if (Showing(panels.pausePanel))
        return 1;
    return -1;
}

void Tasks::TaskCompleted(int task) {
    if (!ValidTask(task))
        return;
    DontDestroy& dd = *s->dd;
    dd.taskCompleted[task] = true;
    s->bars->PlayAnimation("Task " + std::to_string(task + 1));
    const int display = VisibleDisplay();
    // Drawn before the mission can advance, so the card shows the last check mark beside the old
    // row's texts.
    if (display >= 0)
        PrintMission(display);
    if (std::find(dd.taskCompleted.begin(), dd.taskCompleted.end(), false) != dd.taskCompleted.end())
        return;

    // The finished mission's number is kept here, because the counter goes up below while the bar
    // text and the row step need the old value.
    const int n = dd.missionNumber;
    const std::string completed = "Mission " + std::to_string(n) + " \nCompleted!";
    if (n >= 30) {
        if (missionLuckyChestText)
            missionLuckyChestText->text = completed;
        s->bars->PlayAnimation("Mission Lucky Chest");
    } else {
        if (missionMultiplierText)
            missionMultiplierText->text = completed;
        s->bars->PlayAnimation("Mission Multiplier");
    }
    // Mission numbers and rows move in step (mission 30 is row 0 again); a row already at the
    // end of the table wraps too, so the two can never leave the table between them.
    dd.currentMission =
        n % kMissionRows == 0 || dd.currentMission >= kMissionRows - 1 ? 0 : dd.currentMission + 1;
    AddCount(dd.missionNumber, 1);
    Missions(dd.currentMission);

    // A multiplier of 29 becomes 30 here; at 30 the mission earns a lucky chest instead. The
    // player's copy is set along with the stored one so that the two agree.
    if (dd.missionMultiplier <= 29) {
        ++dd.missionMultiplier;
        s->pc->missionMultiplier = dd.missionMultiplier;
    } else {
        AddCount(s->chest->luckyChest, 1);
        // During a run the chest is just added to the count; the panel opens only when no run has
        // started.
        if (!s->pc->started)
            s->chest->LuckyChestPanel();
    }
    // Without this the new row would begin with all three tasks done and the old counts.
    dd.taskCompleted = {};
    dd.taskProgress = {};
    if (display >= 0 && mis[display] && mis[display]->anim)
        mis[display]->anim->Play("Next Mission", 0, 0);
}

void Tasks::PrintMission(int i) {
    if (i < 0 || i >= static_cast<int>(mis.size()) || !mis[i])
        return;
    const DontDestroy& dd = *s->dd;
    game::Mission& card = *mis[i];
    // Refreshes the arrays that the skip buttons, prices and bars below read.
    Missions(dd.currentMission);
    if (card.currentMissionText)
        card.currentMissionText->text = std::to_string(dd.missionNumber);
    Show(card.reward[0], dd.missionNumber < 30);
    Show(card.reward[1], dd.missionNumber >= 30);
    for (int j = 0; j < kTasksPerMission; ++j) {
        if (card.taskText[j])
            card.taskText[j]->text = TaskCaption(MissionTableRow(dd.currentMission)[j]);
        const bool done = dd.taskCompleted[j];
        Show(card.checkMarks[j], done);
        // An open task shows one of the two skip buttons, a finished one neither.
        Show(card.skipFree[j], !done && skipWithAd[j]);
        Show(card.skipPay[j], !done && !skipWithAd[j]);
        if (!done && !skipWithAd[j] && card.skipPriceText[j])
            card.skipPriceText[j]->text = "Skip for " + std::to_string(skipPrice[j]);
        const bool bar = showProgress[j] && !done;
        if (bar) {
            if (card.taskProgressText[j])
                card.taskProgressText[j]->text =
                    std::to_string(dd.taskProgress[j]) + " / " + std::to_string(maxProgress[j]);
            // Progress 30 of 120 fills 0.25. The casts avoid whole-number division, which would
            // give 0 up to the target, and a target of 0 gives an empty bar instead of dividing by
            // zero.
            if (card.taskProgressImage[j])
                card.taskProgressImage[j]->fillAmount =
                    maxProgress[j] > 0 ? std::clamp(static_cast<float>(dd.taskProgress[j]) /
                                                        static_cast<float>(maxProgress[j]),
                                                    0.0f, 1.0f)
                                       : 0.0f;
        }
        Show(card.progressBar[j], bar);
    }
}

void Tasks::SkipTaskPay(int task) {
    if (!ValidTask(task) || s->dd->taskCompleted[task])
        return;
    // Makes sure the price about to be charged belongs to the current row.
    Missions(s->dd->currentMission);
    if (skipWithAd[task])
        return; // skipped by video only, never for free through a price of 0
    const int price = skipPrice[task];
    if (s->bill->PayOrPrompt(price, "Coin", !s->pc->started))
        TaskCompleted(task);
}

void Tasks::SkipTaskFree(int task) {
    if (!ValidTask(task))
        return;
    s->aud->Button();
    s->dd->PlayRewardFor(*this, "skipTask" + std::to_string(task));
}

void Tasks::SkipTask(int task) {
    // Play may have finished the task since the video was asked for, so it is checked when the
    // reward arrives.
    if (ValidTask(task) && !s->dd->taskCompleted[task])
        TaskCompleted(task);
}

void Tasks::Missions(int m) {
    if (m < 0 || m >= kMissionRows)
        return;
    const MissionRow& row = MissionTableRow(m);
    for (int i = 0; i < kTasksPerMission; ++i) {
        task[i] = row[i].text;
        showProgress[i] = row[i].bar;
        maxProgress[i] = row[i].target;
        resetProgress[i] = row[i].perAdventure;
        // The table has no flag of its own for this: a price of 0 makes a video task, any other a
        // paid one.
        skipWithAd[i] = row[i].skipPrice == 0;
        skipPrice[i] = row[i].skipPrice;
    }
}

} // namespace game
