#pragma once
// Scripts: the registry of the main scene. It refers to every game component of the scene,
// and each of them reaches the others only through it. Its creation step binds the scene to
// the persistent DontDestroy.

#include "core/SceneRefs.h"
#include "platform/object/TypeBuilder.h"

namespace platform {
class SpriteRenderer;
}

namespace game {

class DontDestroy;
class PlayerController;
class Bill;
class Panels;
class Daily;
class Weekly;
class Magnet;
class PowerUps;
class Chest;
class SaveMe;
class LoadingAd;
class NotEnough;
class Generator;
class Achievements;
class Pause;
class Dock;
class Players;
class Bars;
class Commands;
class Tasks;
class MainMenu;
class Audio;
class Underwater;
class TapToPlay;
class Settings;
class Resume;
class ResultsScreen; // core/ResultsScreen.h
class RunView;       // core/RunView.h
class MoveProgress;
class Comfort; // core/Comfort.h

class Scripts : public platform::Component {
    PLATFORM_COMPONENT(Scripts)
public:
    Ref<DontDestroy> dd;
    Ref<PlayerController> pc;
    Ref<Bill> bill;
    Ref<Panels> panels;
    Ref<Daily> daily;
    Ref<Weekly> weekly;
    Ref<Magnet> mag;
    Ref<PowerUps> pUps;
    Ref<Chest> chest;
    Ref<SaveMe> saveMe;
    Ref<LoadingAd> loadingAd;
    Ref<NotEnough> notEnough;
    Ref<Generator> gen;
    Ref<Achievements> achi;
    Ref<Pause> pause;
    Ref<Dock> dock;
    Ref<Players> players;
    Ref<Bars> bars;
    Ref<Commands> com;
    Ref<Tasks> tasks;
    Ref<MainMenu> mm;
    Ref<Audio> aud;
    Ref<Underwater> uw;
    Ref<TapToPlay> ttp;
    Ref<Settings> set;
    Ref<Resume> resume;
    Ref<MoveProgress> move;

    static void Describe(platform::TypeBuilder<Scripts>& t);

    // The creation step: time scale 1, audio unpaused, "DD" found or created, bound, set up.
    void Awake() override;

    // The comfort settings (the settings drop-down); null in a scene without one.
    Comfort* comfort() const;

    // The results panel as the layers below it see it; null without one.
    ResultsScreen* results() const;
    // The boat of the scene as core/ sees it; null without one.
    RunView* run() const;
    // The boat on the sea (Players.currentPlayer), for the run below the dock; null without one.
    platform::SpriteRenderer* boatSprite() const;
};

} // namespace game
