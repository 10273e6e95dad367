#include "quests/Mission.h"

#include "platform/anim/Animator.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace game {

void Mission::Describe(platform::TypeBuilder<Mission>& t) {
    t.MARLUNE_FIELD(anim)
        .MARLUNE_FIELD(currentMissionText)
        .MARLUNE_FIELD(reward)
        .MARLUNE_FIELD(checkMarks)
        .MARLUNE_FIELD(skipFree)
        .MARLUNE_FIELD(skipPay)
        .MARLUNE_FIELD(progressBar)
        .MARLUNE_FIELD(taskText)
        .MARLUNE_FIELD(taskProgressText)
        .MARLUNE_FIELD(skipPriceText)
        .MARLUNE_FIELD(taskProgressImage);
}

MARLUNE_REGISTER(Mission)

} // namespace game
