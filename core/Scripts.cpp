/*
 * Ties a scene's scripts together and connects them to the DontDestroy component held by the
 * object named DD. Describe lists the references the type exposes to the engine; Awake resets
 * global engine state, then finds or creates DD and hands it this Scripts through s.
 * InitializeOnlyOne runs just when DD is created here, InitializeAlways on each Awake.
 */
#include "core/Scripts.h"

#include "ads/LoadingAd.h"
#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "core/TapToPlay.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/object/World.h"
#include "platform/time/Time.h"
#include "quests/Chest.h"
#include "quests/Daily.h"
#include "quests/Tasks.h"
#include "quests/Weekly.h"
#include "run/Commands.h"
#include "run/Generator.h"
#include "run/Magnet.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"
#include "run/SaveMe.h"
#include "run/Underwater.h"
#include "ui/Achievements.h"
#include "ui/Bars.h"
#include "ui/Bill.h"
#include "ui/Dock.h"
#include "ui/MainMenu.h"
#include "ui/NotEnough.h"
#include "ui/Panels.h"
#include "ui/Pause.h"
#include "ui/Players.h"
#include "ui/Resume.h"
#include "ui/Settings.h"

namespace game {

void Scripts::Describe(platform::TypeBuilder<Scripts>& t) {
    t.MARLUNE_FIELD(dd)
        .MARLUNE_FIELD(pc)
        .MARLUNE_FIELD(bill)
        .MARLUNE_FIELD(panels)
        .MARLUNE_FIELD(daily)
        .MARLUNE_FIELD(weekly)
        .MARLUNE_FIELD(mag)
        .MARLUNE_FIELD(pUps)
        .MARLUNE_FIELD(chest)
        .MARLUNE_FIELD(saveMe)
        .MARLUNE_FIELD(loadingAd)
        .MARLUNE_FIELD(notEnough)
        .MARLUNE_FIELD(gen)
        .MARLUNE_FIELD(achi)
        .MARLUNE_FIELD(pause)
        .MARLUNE_FIELD(dock)
        .MARLUNE_FIELD(players)
        .MARLUNE_FIELD(bars)
        .MARLUNE_FIELD(com)
        .MARLUNE_FIELD(tasks)
        .MARLUNE_FIELD(mm)
        .MARLUNE_FIELD(aud)
        .MARLUNE_FIELD(uw)
        .MARLUNE_FIELD(ttp)
        .MARLUNE_FIELD(set)
        .MARLUNE_FIELD(resume);
}

MARLUNE_REGISTER(Scripts)

void Scripts::Awake() {
    platform::Engine& e = engine();
    // A reload can come from the pause panel, which left time stopped and audio paused.
    e.time().SetTimeScale(1);
    e.audio().SetListenerPaused(false);

    // The command line's developer mode shows the scene's developer marker before anything
    // reads it.
    if (e.HasLaunchFlag("developer") && pc && pc->debug)
        pc->debug->SetActive(true);

    // The name alone decides between creating and reusing, so an object called DD must carry a
    // DontDestroy component.
    platform::GameObject* holder = e.world().Find("DD");
    if (!holder) {
        holder = e.world().CreateObject("DD");
        dd = holder->AddComponent<DontDestroy>();
        // s is set before either initializer runs, so both can reach this scene's scripts through
        // it.
        dd->s = this;
        dd->InitializeOnlyOne();
    } else {
        dd = holder->GetComponent<DontDestroy>();
        // A reused component may still point at the Scripts of an earlier load, so s is replaced
        // before InitializeAlways.
        dd->s = this;
    }
    dd->InitializeAlways();
}

} // namespace game
