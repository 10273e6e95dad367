/*
 * Plays the click cue as the pointer goes down, unless a Button on the same object is not
 * interactable; without a Button the press still clicks.
 */
#include "ui/ButtonCue.h"

#include "core/Audio.h"
#include "platform/object/World.h"
#include "platform/ui/Button.h"
#include "registry/Scripts.h"

namespace game {

PLATFORM_REGISTER(ButtonCue)

void ButtonCue::OnPointerDown(const platform::PointerEvent&) {
    const auto* button = gameObject().GetComponent<platform::Button>();
    if (button && !button->interactable)
        return;
    platform::GameObject* holder = gameObject().world().FindWithTag("Scripts");
    const Scripts* s = holder ? holder->GetComponent<Scripts>() : nullptr;
    // A scene without the registry or its audio stays silent.
    if (s && s->aud)
        s->aud->Button();
}

} // namespace game
