/*
 * Switches the boat, waves, shield and sound between the surface and the underwater state. GoUnder
 * raises the flag and starts the clip; Dive and Black then apply the underwater state in two
 * steps, White takes both back at once, and Undive removes the overlay last. A setting added to
 * Dive or Black therefore needs its counterpart in White.
 */
#include "run/Underwater.h"

#include "core/Audio.h"
#include "core/NullSafe.h"
#include "platform/anim/Animator.h"
#include "platform/audio/LowPassFilter.h"
#include "platform/render/SpriteRenderer.h"
#include "registry/Scripts.h"
#include "run/Magnet.h"
#include "run/PlayerController.h"
#include "run/PowerUps.h"

namespace game {

void Underwater::Describe(platform::TypeBuilder<Underwater>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(underwater)
        .PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(dive)
        .PLATFORM_OPERATION(Dive)
        .PLATFORM_OPERATION(Black)
        .PLATFORM_OPERATION(White)
        .PLATFORM_OPERATION(Undive)
        .PLATFORM_OPERATION(Reborn);
}

PLATFORM_REGISTER(Underwater)

void Underwater::GoUnder() {
    dive = true;
    Show(underwater, true);
    if (anim)
        anim->Play("Dive", 1, 0);
}

void Underwater::Dive() {
    if (platform::SpriteRenderer* boat = s->boatSprite())
        boat->sortingOrder = kDivingOrder;
    PowerUps& ups = *s->pUps;
    // The parameter is touched only while the balloon shows; White sets it back to 1 under the
    // same condition.
    if (Showing(ups.balloon) && ups.anim)
        ups.anim->SetFloat("Bubble", 0);
}

void Underwater::Black() {
    if (platform::SpriteRenderer* boat = s->boatSprite())
        boat->color = {0.5f, 0.5f, 0.5f, 0.5f};
    PlayerController& pc = *s->pc;
    Show(pc.waves, false);
    PowerUps& ups = *s->pUps;
    // White makes the same call, so the magnet's coins are cleared at both crossings.
    if (Showing(ups.magnet) && s->mag)
        s->mag->DestroyCoins();
    if (Showing(ups.balloon))
        ups.ShowShieldSprite(false);
    Audio& aud = *s->aud;
    if (aud.lpf)
        aud.lpf->SetEnabled(true);
    aud.Bubbles();
}

void Underwater::White() {
    dive = false;
    if (platform::SpriteRenderer* boat = s->boatSprite()) {
        boat->sortingOrder = kSurfaceOrder;
        boat->color = {1, 1, 1, 1};
    }
    PlayerController& pc = *s->pc;
    Show(pc.waves, true);
    // Puts the dive transform back at its local origin, so no offset from the dive remains at the
    // surface.
    if (pc.diveTransform)
        pc.diveTransform->SetLocalPosition({0, 0, 0});
    pc.speed = pc.stabilizedSpeed;
    PowerUps& ups = *s->pUps;
    if (Showing(ups.magnet) && s->mag)
        s->mag->DestroyCoins();
    if (Showing(ups.balloon)) {
        ups.ShowShieldSprite(true);
        if (ups.anim)
            ups.anim->SetFloat("Bubble", 1);
    }
    // Blinking that is still due starts again from the beginning of its clip on layer 1.
    if (pc.blinking && pc.anim)
        pc.anim->Play("Blinking", 1, 0);
    Audio& aud = *s->aud;
    if (aud.lpf)
        aud.lpf->SetEnabled(false);
    aud.Bubbles();
}

void Underwater::Undive() {
    Show(underwater, false);
}

void Underwater::Reborn() {
    s->aud->Bubbles();
}

} // namespace game
