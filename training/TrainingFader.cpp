/*
 * Forwards the fade clip's closing event to the controller, and does nothing while none is set.
 */
#include "training/TrainingFader.h"

#include "training/TrainingController.h"

namespace game {

PLATFORM_REGISTER(TrainingFader)

void TrainingFader::EndTraining() {
    if (tc)
        tc->EndTraining();
}

} // namespace game
