#include "ads/LoadingAd.h"

#include "core/Scripts.h"

namespace game {

void LoadingAd::Describe(platform::TypeBuilder<LoadingAd>& t) {
    t.Field("s", &LoadingAd::s);
}

MARLUNE_REGISTER(LoadingAd)

} // namespace game
