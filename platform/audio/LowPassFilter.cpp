#include "platform/audio/LowPassFilter.h"

#include "platform/audio/Audio.h"
#include "platform/engine/Engine.h"

namespace platform {

MARLUNE_REGISTER(LowPassFilter)

void LowPassFilter::OnEnable() {
    engine().audio().AddFilter(*this);
}
void LowPassFilter::OnDisable() {
    engine().audio().RemoveFilter(*this);
}

} // namespace platform
