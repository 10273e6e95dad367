/*
 * Describes the mission card's fields to the platform and registers the component; it has no
 * behaviour of its own.
 */
#include "quests/Mission.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

// Every field of the class is listed, so a field added there needs a line here too.
void Mission::Describe(platform::TypeBuilder<Mission>& t) {
    t.PLATFORM_FIELD(anim)
        .PLATFORM_FIELD(currentMissionText)
        .PLATFORM_FIELD(reward)
        .PLATFORM_FIELD(checkMarks)
        .PLATFORM_FIELD(skipFree)
        .PLATFORM_FIELD(skipPay)
        .PLATFORM_FIELD(progressBar)
        .PLATFORM_FIELD(taskText)
        .PLATFORM_FIELD(taskProgressText)
        .PLATFORM_FIELD(skipPriceText)
        .PLATFORM_FIELD(taskProgressImage);
}

PLATFORM_REGISTER(Mission)

} // namespace game
