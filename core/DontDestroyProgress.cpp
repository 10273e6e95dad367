// DontDestroy's progress: the save file, the first launch's defaults and saving when the
// application leaves (core/DontDestroy.h).

#include "core/Bars.h"
#include "core/DontDestroy.h"
#include "core/RunView.h"
#include "core/SaveData.h"
#include "core/SaveFile.h"
#include "platform/engine/Engine.h"
#include "platform/system/Calendar.h"
#include "platform/system/Log.h"
#include "registry/Scripts.h"
#include "ui/Pause.h"

namespace game {

void DontDestroy::FirstLaunch(bool developer) {
    if (developer) {
        startSegment = 1;
        startSpeed = 5;
        totalCoin = 1000000;
        totalGold = 1000000;
    }
    firstLaunch = true;
    bubbleHave = 3;
    exclamation = true;
    missionNumber = 1;
    missionMultiplier = 1;
    day = 3;
    week = 3;
    Invoke("Bubbles", 0.5f);
    purchasedPlayer[3] = true;
    selectedPlayer = 3;
    soundSettings = true;
    musicSettings = true;
}

void DontDestroy::LoadData() {
    const platform::Services& found = services();
    LoadedSave loaded = LoadSaveFile(found.Get<platform::DataDirectory>(),
                                     found.Get<platform::Calendar>().Now(), found.Get<platform::Log>());
    if (loaded.data) {
        ApplyProgress(*loaded.data, *this, DeveloperMode());
        saves.Written(*loaded.data);
    }
    if (loaded.lost && s && s->bars)
        s->bars->PlayAnimation(kSaveProblemBar);
}

void DontDestroy::SaveData() {
    platform::Log& log = services().Get<platform::Log>();
    Data data = CaptureProgress(*this, DeveloperMode());
    if (saves.Holds(data))
        return;
    std::string backupProblem;
    platform::Status saved =
        WriteSaveFile(services().Get<platform::DataDirectory>(), data, log, &backupProblem);
    // A backup that cannot be kept is told once, until a save keeps one again.
    if (!backupProblem.empty()) {
        if (!backupFailureLogged)
            log.Warning("saved without a backup: " + backupProblem);
        backupFailureLogged = true;
    } else if (saved.Ok()) {
        backupFailureLogged = false;
    }
    if (saved.Ok()) {
        saves.Written(data);
        return;
    }
    saves.Failed();
    log.Error("cannot save: " + saved.error);
    engine().ReportFailure("progress could not be saved: " + saved.error);
    // The player hears of it once per application run; later failures only go to the log.
    if (!saveFailureShown && s && s->bars) {
        saveFailureShown = true;
        s->bars->PlayAnimation(kSaveFailedBar);
    }
}

void DontDestroy::OnApplicationPause(bool paused) {
    if (!paused)
        return;
    SaveData();
    // A run being played stops where it is, under the pause panel.
    if (s && s->run() && s->run()->RunPlaying() && s->pause)
        s->pause->PausePanel();
}

void DontDestroy::OnApplicationQuit() {
    SaveData();
}

std::string DontDestroy::CheckFields() const {
    return CheckRanges(CaptureProgress(*this, true));
}

} // namespace game
