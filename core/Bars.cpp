/*
 * Shows queued messages one after another by driving an animator. A request joins the queue and
 * tries to start its head; the animation's end event removes that head and tries the next, so the
 * queue moves on without any per-frame polling.
 */
#include "core/Bars.h"

#include "core/Audio.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/system/Log.h"
#include "registry/Scripts.h"

namespace game {

void Bars::Describe(platform::TypeBuilder<Bars>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(anims)
        .PLATFORM_OPERATION(PlayAnimation)
        .PLATFORM_OPERATION(PlayNextAnimation)
        .PLATFORM_OPERATION(AnimationEnd)
        .PLATFORM_OPERATION(BarSound);
}

PLATFORM_REGISTER(Bars)

void Bars::PlayAnimation(const std::string& message) {
    anims.push_back(message);
    PlayNextAnimation();
}

void Bars::PlayNextAnimation() {
    if (!anim)
        return;
    while (!anims.empty()) {
        // While a bar plays, the layer is not in "Idle", so a new request just stays queued until
        // AnimationEnd comes back here.
        if (!anim->IsInState(0, "Idle"))
            return;
        const platform::AnimatorController* controller = anim->controller().get();
        if (controller && !controller->layers.empty() &&
            controller->layers[0].FindState(anims.front()) >= 0) {
            if (platform::GameObject* bar = Child(anims.front()))
                bar->SetActive(true);
            // The message stays at the head while its bar shows, because AnimationEnd finds the
            // object to hide by that name.
            anim->Play(anims.front(), 0, 0);
            return;
        }
        services().Get<platform::Log>().Warning("no notification bar \"" + anims.front() + "\"");
        anims.erase(anims.begin());
    }
}

void Bars::AnimationEnd() {
    if (anims.empty())
        return;
    // Hide first, then erase: the name is gone from the queue afterwards.
    if (platform::GameObject* bar = Child(anims.front()))
        bar->SetActive(false);
    anims.erase(anims.begin());
    PlayNextAnimation();
}

void Bars::BarSound() {
    if (s && s->aud)
        s->aud->Bar();
}

platform::GameObject* Bars::Child(const std::string& name) const {
    platform::Transform& self = gameObject().transform();
    for (int i = 0; i < self.childCount(); ++i)
        if (platform::GameObject& child = self.GetChild(i)->gameObject(); child.name() == name)
            return &child;
    return nullptr;
}

} // namespace game
