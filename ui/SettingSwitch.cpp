/*
 * Paints a settings switch to match the value its caller passes in; it keeps no setting of its
 * own.
 */
#include "ui/SettingSwitch.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void SettingSwitch::Describe(platform::TypeBuilder<SettingSwitch>& t) {
    t.PLATFORM_FIELD(track).PLATFORM_FIELD(state);
}

PLATFORM_REGISTER(SettingSwitch)

void SettingSwitch::Show(bool on) {
    // Each part is set on its own, so a switch with only one of them still shows its state.
    if (track)
        track->color = on ? kOnColor : kOffColor;
    if (state)
        state->text = on ? "On" : "Off";
}

} // namespace game
