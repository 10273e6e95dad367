#pragma once
// The boost entries of a boosts list (the shop's page and the one opened from the results):
// three single-use entries and three upgrades. Each names its Boost component, refreshed
// through its reflected WriteSingle and FillUpgrade.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

#include <vector>

namespace platform {
class Log;
}

namespace game {

using BoostEntries = std::vector<platform::Ref<platform::Component>>;

// `single` 1 rewrites the single-use entries, `upgrade` 1 refills the upgrades; an entry that
// cannot is reported to `log`.
void RefreshBoosts(platform::Log& log, const BoostEntries& singleUse, const BoostEntries& upgrades,
                   int single, int upgrade);

} // namespace game
