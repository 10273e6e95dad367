#pragma once
// LowPassFilter: while active and enabled (Component::SetEnabled), the listener hears every
// source that does not bypass listener effects through a low-pass filter. It may sit on any
// object; the game keeps it wherever its audio lives.

#include "platform/object/TypeBuilder.h"

namespace platform {

class LowPassFilter final : public Component {
    PLATFORM_COMPONENT(LowPassFilter)
public:
    float cutoffFrequency = 5000; // Hz: frequencies above it are attenuated

    static void Describe(TypeBuilder<LowPassFilter>& t) { t.PLATFORM_FIELD(cutoffFrequency); }

    void OnEnable() override;
    void OnDisable() override;
};

} // namespace platform
