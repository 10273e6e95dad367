#include "quests/Daily.h"

#include "core/Scripts.h"
#include "platform/engine/Engine.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"
#include "quests/Countdown.h"

namespace game {

void Daily::Describe(platform::TypeBuilder<Daily>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(letters)
        .MARLUNE_FIELD(randLetters)
        .MARLUNE_FIELD(randWord)
        .MARLUNE_FIELD(printed)
        .MARLUNE_FIELD(timer)
        .MARLUNE_OPERATION(CheckDay)
        .MARLUNE_OPERATION(Enable)
        .MARLUNE_OPERATION(Disable);
}

MARLUNE_REGISTER(Daily)

void Daily::CheckDay() {}

void Daily::Enable() {
    CheckDay();
    Disable();
    t = StartRoutine(Countdown(engine(), timer, "New word in ", NextMidnight));
}

void Daily::Disable() {
    if (t)
        StopRoutine(t);
    t = 0;
}

void Daily::PrintWord(platform::Transform* container) {
    if (container)
        printed.push_back(container->gameObject().name());
}

} // namespace game
