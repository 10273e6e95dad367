#include "ads/LoadingAd.h"

#include "core/Scripts.h"

namespace game {

void LoadingAd::Describe(platform::TypeBuilder<LoadingAd>& t) {
    t.MARLUNE_FIELD(s);
}

MARLUNE_REGISTER(LoadingAd)

} // namespace game
