#pragma once
// TrainingController: the first-launch training. For now the scene is a single screen; a tap
// ends the training and goes on to "Loading".

#include "platform/object/TypeBuilder.h"

namespace game {

class TrainingController : public platform::Component {
    MARLUNE_COMPONENT(TrainingController)
public:
    static void Describe(platform::TypeBuilder<TrainingController>& t) {
        t.MARLUNE_OPERATION(EndTraining).MARLUNE_OPERATION(Restart);
    }
    void EndTraining();
    void Restart();
};

} // namespace game
