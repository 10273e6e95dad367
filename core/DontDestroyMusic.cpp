// DontDestroy's music: the channel and its fader, and the rotation through the tracks
// (core/DontDestroy.h).

#include "core/DontDestroy.h"
#include "core/RunView.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Resources.h"
#include "platform/system/Random.h"
#include "registry/Scripts.h"

namespace game {

// Adds new components on each call, so it belongs to the one-time set-up.
void DontDestroy::AttachMusic() {
    platform::Resources& resources = services().Get<platform::Resources>();
    music = gameObject().AddComponent<platform::AudioSource>();
    // The source has no clip yet; NextMusic chooses one and starts it.
    music->playOnAwake = false;
    // A track repeats until NextMusic replaces it.
    music->loop = true;
    music->bypassListenerEffects = true;
    music->ignoreListenerPause = true;

    anim = gameObject().AddComponent<platform::Animator>();
    // Lets the fades run while game time is stopped.
    anim->unscaledTime = true;
    anim->SetController(resources.Load<platform::AnimatorController>("Music/Animations/Music"));
    for (int n = 1; n <= 15; ++n)
        musics[n - 1] = resources.Load<platform::AudioClip>("Music/Clips/" + std::to_string(n));
}

void DontDestroy::MusicPlay() {
    // A storm keeps the music from starting; with no registry or run view there is no storm to
    // respect.
    if (!s || !s->run() || !s->run()->RunInStorm())
        anim->Play("Music Play", 1, 0);
}

void DontDestroy::MusicStop() {
    anim->Play("Music Stop", 1, 0);
}

// playedMusics holds the tracks still to come in this round: 15 calls play each once, then the
// list refills, so a round's last track may open the next.
void DontDestroy::NextMusic() {
    if (playedMusics.empty())
        for (int i = 0; i < 15; ++i)
            playedMusics.push_back(i);
    int at = services().Get<platform::Random>().Range(0, static_cast<int>(playedMusics.size()));
    int track = playedMusics[at];
    playedMusics.erase(playedMusics.begin() + at);
    music->clip = musics[track];
    music->Play();
}

} // namespace game
