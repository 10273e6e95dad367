#pragma once
// Resume: the ramp back into a paused run. While speedUp is set the time scale rises toward 1
// by 0.5 per second of real time (two seconds from a standstill), then speedUp clears.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class Resume : public platform::Component {
    PLATFORM_COMPONENT(Resume)
public:
    platform::Ref<Scripts> s;
    bool speedUp = false; // the ramp is running

    static constexpr float kRampPerSecond = 0.5f;

    static void Describe(platform::TypeBuilder<Resume>& t);
    void Update() override;
};

} // namespace game
