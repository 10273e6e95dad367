#include "training/TrainingController.h"

#include "platform/engine/Engine.h"

namespace game {

MARLUNE_REGISTER(TrainingController)

void TrainingController::EndTraining() {
    engine().scenes().LoadScene("Loading");
}

void TrainingController::Restart() {
    engine().scenes().LoadScene("Training");
}

} // namespace game
