/*
 * Records each permitted vibration; without the trait, a call changes nothing.
 */
#include "platform/system/Device.h"

namespace platform {

void StandInDevice::Vibrate(int milliseconds) {
    if (!traits.canVibrate)
        return;
    ++vibrations;
    lastMilliseconds = milliseconds;
}

} // namespace platform
