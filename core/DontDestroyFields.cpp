// DontDestroy's reflected fields and operations, apart from its behaviour (DontDestroy.cpp):
// the game's longest file to compile, split so that each half rebuilds on its own.

#include "core/DontDestroy.h"

#include "core/SaveData.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Template.h"
#include "registry/Scripts.h"

namespace game {

// Ties the fields and operations to the names by which the scene, the scripts and the save file
// know them, so renaming one here reaches beyond the C++ code. FirstLaunch, for example, starts
// Bubbles by its name through Invoke. The advertisement handles, the save schedule and the two
// failure flags are left out, so they are not reachable this way.
void DontDestroy::Describe(platform::TypeBuilder<DontDestroy>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(segments)
        .PLATFORM_FIELD(musics)
        .PLATFORM_FIELD(music)
        .PLATFORM_FIELD(reward)
        .PLATFORM_FIELD(obj);
// Takes the three arguments each entry of the list supplies but uses only the name. The closing
// semicolon makes every expansion a statement of its own, which is why the chain above has to end
// first and the one below starts again from `t`.
#define MARLUNE_DESCRIBE_SAVED(type, name, range) t.PLATFORM_FIELD(name);
    // Keeps the described fields in step with the declared ones, since the header declares the
    // saved members from the same list.
    MARLUNE_SAVED_MEMBERS(MARLUNE_DESCRIBE_SAVED)
#undef MARLUNE_DESCRIBE_SAVED
    t.PLATFORM_FIELD(oldTotalCoin)
        .PLATFORM_FIELD(oldTotalGold)
        .PLATFORM_FIELD(clickBack)
        .PLATFORM_FIELD(hardMin)
        .PLATFORM_FIELD(hardMax)
        .PLATFORM_FIELD(easyMin)
        .PLATFORM_FIELD(easyMax)
        .PLATFORM_FIELD(bonusMin)
        .PLATFORM_FIELD(bonusMax)
        .PLATFORM_FIELD(stormMin)
        .PLATFORM_FIELD(stormMax)
        .PLATFORM_FIELD(underwaterMin)
        .PLATFORM_FIELD(underwaterMax)
        .PLATFORM_FIELD(tLetter)
        .PLATFORM_FIELD(tBottle)
        .PLATFORM_FIELD(tLucky)
        .PLATFORM_FIELD(tMask)
        .PLATFORM_FIELD(tMagnet)
        .PLATFORM_FIELD(tX2)
        .PLATFORM_FIELD(tOverall)
        .PLATFORM_FIELD(tExtra)
        .PLATFORM_FIELD(tBack)
        .PLATFORM_FIELD(tRegulate)
        .PLATFORM_FIELD(go)
        .PLATFORM_FIELD(usedPicks)
        .PLATFORM_FIELD(playedMusics)
        .PLATFORM_FIELD(hardSegments)
        .PLATFORM_FIELD(easySegments)
        .PLATFORM_FIELD(bonusSegments)
        .PLATFORM_FIELD(stormSegments)
        .PLATFORM_FIELD(underwaterSegments)
        .PLATFORM_OPERATION(InitializeOnlyOne)
        .PLATFORM_OPERATION(InitializeAlways)
        .PLATFORM_OPERATION(Bubbles)
        .PLATFORM_OPERATION(Regulate)
        .PLATFORM_OPERATION(RequestInterstitial)
        .PLATFORM_OPERATION(RequestReward)
        .PLATFORM_OPERATION(ShowInterstitial)
        .PLATFORM_OPERATION(PlayReward)
        .PLATFORM_OPERATION(Reward)
        .PLATFORM_OPERATION(OnReward)
        .PLATFORM_OPERATION(MusicPlay)
        .PLATFORM_OPERATION(MusicStop)
        .PLATFORM_OPERATION(NextMusic);
}

PLATFORM_REGISTER(DontDestroy)

} // namespace game
