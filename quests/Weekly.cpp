#include "quests/Weekly.h"

#include "core/Scripts.h"
#include "platform/engine/Engine.h"
#include "platform/ui/Text.h"
#include "quests/Countdown.h"

namespace game {

void Weekly::Describe(platform::TypeBuilder<Weekly>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(timer)
        .MARLUNE_OPERATION(CheckWeek)
        .MARLUNE_OPERATION(Enable)
        .MARLUNE_OPERATION(Disable);
}

MARLUNE_REGISTER(Weekly)

void Weekly::CheckWeek() {}

void Weekly::Enable() {
    CheckWeek();
    Disable();
    t = StartRoutine(Countdown(engine(), timer, "New hunt in ", NextMonday));
}

void Weekly::Disable() {
    if (t)
        StopRoutine(t);
    t = 0;
}

} // namespace game
