#include "core/Scripts.h"

#include "ads/LoadingAd.h"
#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "core/TapToPlay.h"
#include "platform/engine/Engine.h"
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
    t.Field("dd", &Scripts::dd)
        .Field("pc", &Scripts::pc)
        .Field("bill", &Scripts::bill)
        .Field("panels", &Scripts::panels)
        .Field("daily", &Scripts::daily)
        .Field("weekly", &Scripts::weekly)
        .Field("mag", &Scripts::mag)
        .Field("pUps", &Scripts::pUps)
        .Field("chest", &Scripts::chest)
        .Field("saveMe", &Scripts::saveMe)
        .Field("loadingAd", &Scripts::loadingAd)
        .Field("notEnough", &Scripts::notEnough)
        .Field("gen", &Scripts::gen)
        .Field("achi", &Scripts::achi)
        .Field("pause", &Scripts::pause)
        .Field("dock", &Scripts::dock)
        .Field("players", &Scripts::players)
        .Field("bars", &Scripts::bars)
        .Field("com", &Scripts::com)
        .Field("tasks", &Scripts::tasks)
        .Field("mm", &Scripts::mm)
        .Field("aud", &Scripts::aud)
        .Field("uw", &Scripts::uw)
        .Field("ttp", &Scripts::ttp)
        .Field("set", &Scripts::set)
        .Field("resume", &Scripts::resume);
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

    platform::GameObject* holder = e.world().Find("DD");
    if (!holder) {
        holder = e.world().CreateObject("DD");
        dd = holder->AddComponent<DontDestroy>();
        dd->s = this;
        dd->InitializeOnlyOne();
    } else {
        dd = holder->GetComponent<DontDestroy>();
        dd->s = this;
    }
    dd->InitializeAlways();
}

} // namespace game
