/*
 * Lists the filter with the AudioSystem on enable and removes it on disable; the system reads its
 * cutoff from there.
 */
#include "platform/audio/LowPassFilter.h"

#include "platform/audio/AudioSystem.h"
#include "platform/object/Services.h"

namespace platform {

PLATFORM_REGISTER(LowPassFilter)

void LowPassFilter::OnEnable() {
    services().Get<AudioSystem>().AddFilter(*this);
}
void LowPassFilter::OnDisable() {
    services().Get<AudioSystem>().RemoveFilter(*this);
}

} // namespace platform
