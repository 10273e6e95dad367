#include "ads/LoadingAd.h"

#include "core/Scripts.h"
#include "ui/Panels.h"

namespace game {

void LoadingAd::Describe(platform::TypeBuilder<LoadingAd>& t) {
    t.MARLUNE_FIELD(s).MARLUNE_OPERATION(Disable);
}

MARLUNE_REGISTER(LoadingAd)

void LoadingAd::Disable() {
    if (s->panels->loadingAdPanel)
        s->panels->loadingAdPanel->SetActive(false);
}

} // namespace game
