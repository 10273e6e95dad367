#pragma once
// TrainingFader: the end-of-course fade. Its object is shown when the boat reaches the end
// marker; the fade's clip plays, and its last event calls EndTraining here, which hands over to
// the boat's TrainingController (animation events reach only the animator's own object).

#include "platform/object/TypeBuilder.h"

namespace game {

class TrainingController;

class TrainingFader : public platform::Component {
    PLATFORM_COMPONENT(TrainingFader)
public:
    platform::Ref<TrainingController> tc;

    static void Describe(platform::TypeBuilder<TrainingFader>& t) {
        t.PLATFORM_FIELD(tc).PLATFORM_OPERATION(EndTraining);
    }
    void EndTraining();
};

} // namespace game
