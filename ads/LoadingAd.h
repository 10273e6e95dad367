#pragma once
// LoadingAd: the wait panel for a rewarded video. A least form so far: Disable closes the
// panel; the wait loop that opens it and asks again is not here yet.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class LoadingAd : public platform::Component {
    MARLUNE_COMPONENT(LoadingAd)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<LoadingAd>& t);
    // Stops waiting for the video: closes the wait panel.
    void Disable();
};

} // namespace game
