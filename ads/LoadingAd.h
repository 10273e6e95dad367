#pragma once
// LoadingAd: the wait panel for a rewarded video.

#include "platform/object/TypeBuilder.h"

namespace game {

class Scripts;

class LoadingAd : public platform::Component {
    MARLUNE_COMPONENT(LoadingAd)
public:
    platform::Ref<Scripts> s;

    static void Describe(platform::TypeBuilder<LoadingAd>& t);
};

} // namespace game
