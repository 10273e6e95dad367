/*
 * Registers the scene's components as fields and ties a newly loaded scene to the one DontDestroy.
 * Awake first undoes a pause left behind, then finds or creates the "DD" object, points it at this
 * registry and has it set itself up. The accessors results, run and comfort hand out a component
 * as a more general type, so their callers need not know the concrete class.
 */
#include "registry/Scripts.h"

#include "ads/LoadingAd.h"
#include "core/Audio.h"
#include "core/Bars.h"
#include "core/Bill.h"
#include "core/DontDestroy.h"
#include "core/NotEnough.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"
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
#include "run/Resume.h"
#include "run/SaveMe.h"
#include "run/TapToPlay.h"
#include "run/Underwater.h"
#include "ui/Achievements.h"
#include "ui/Dock.h"
#include "ui/MainMenu.h"
#include "ui/MoveProgress.h"
#include "ui/Panels.h"
#include "ui/Pause.h"
#include "ui/Players.h"
#include "ui/Settings.h"

namespace game {

void Scripts::Describe(platform::TypeBuilder<Scripts>& t) {
    t.PLATFORM_FIELD(dd)
        .PLATFORM_FIELD(pc)
        .PLATFORM_FIELD(bill)
        .PLATFORM_FIELD(panels)
        .PLATFORM_FIELD(daily)
        .PLATFORM_FIELD(weekly)
        .PLATFORM_FIELD(mag)
        .PLATFORM_FIELD(pUps)
        .PLATFORM_FIELD(chest)
        .PLATFORM_FIELD(saveMe)
        .PLATFORM_FIELD(loadingAd)
        .PLATFORM_FIELD(notEnough)
        .PLATFORM_FIELD(gen)
        .PLATFORM_FIELD(achi)
        .PLATFORM_FIELD(pause)
        .PLATFORM_FIELD(dock)
        .PLATFORM_FIELD(players)
        .PLATFORM_FIELD(bars)
        .PLATFORM_FIELD(com)
        .PLATFORM_FIELD(tasks)
        .PLATFORM_FIELD(mm)
        .PLATFORM_FIELD(aud)
        .PLATFORM_FIELD(uw)
        .PLATFORM_FIELD(ttp)
        .PLATFORM_FIELD(set)
        .PLATFORM_FIELD(resume)
        .PLATFORM_FIELD(move);
}

PLATFORM_REGISTER(Scripts)

ResultsScreen* Scripts::results() const {
    // The conversion needs the full class, which the header only declares, so the body has to stay
    // in this file; the same goes for run and comfort.
    return achi.Get();
}

platform::SpriteRenderer* Scripts::boatSprite() const {
    // `players` is tested before it is followed, so a scene without that component gives null.
    return players ? players->currentPlayer.Get() : nullptr;
}

RunView* Scripts::run() const {
    return pc.Get();
}

void Scripts::Awake() {
    // A reload can come from the pause panel, which left time stopped and audio paused.
    services().Get<platform::Time>().SetTimeScale(1);
    services().Get<platform::AudioSystem>().SetListenerPaused(false);

    // The command line's developer mode shows the scene's developer marker before anything
    // reads it.
    if (engine().HasLaunchFlag("developer") && pc && pc->debug)
        pc->debug->SetActive(true);

    platform::World& world = gameObject().world();
    // Looked up by name, so that a reload finds the object made earlier and does not create a
    // second one with fresh state.
    platform::GameObject* holder = world.Find("DD");
    if (!holder) {
        holder = world.CreateObject("DD");
        dd = holder->AddComponent<DontDestroy>();
        // The registry is linked before either setup call, so it is in place when they run.
        dd->s = this;
        dd->InitializeOnlyOne();
    } else {
        dd = holder->GetComponent<DontDestroy>();
        // The surviving object was bound to an earlier registry and has to be pointed at this one.
        dd->s = this;
    }
    dd->InitializeAlways();
}

Comfort* Scripts::comfort() const {
    return set.Get();
}

} // namespace game
