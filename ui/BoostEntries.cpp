/*
 * Refreshes boost entries by operation name, so this code needs no knowledge of the Boost type.
 * RefreshBoosts picks the lists, and Refresh calls the operation on each entry in turn; a failure
 * is logged and the remaining entries are still refreshed.
 */
#include "ui/BoostEntries.h"

#include "platform/system/Log.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace game {
namespace {

void Refresh(platform::Log& log, const BoostEntries& entries, std::string_view operation) {
    // Handles three entries at most; shorter lists and null entries are accepted silently.
    for (size_t i = 0; i < std::min<size_t>(entries.size(), 3); ++i) {
        platform::Component* entry = entries[i].Get();
        if (!entry)
            continue;
        const platform::OperationInfo* op = entry->GetType().FindOperation(operation);
        std::string error;
        // If the operation does not exist, nothing is invoked and error stays empty, so the
        // warning ends without a reason.
        if (!op || !op->invoke(*entry, platform::Value{}, error))
            log.Warning("boost entry " + std::to_string(i) + " (" + entry->GetType().name + ") cannot " +
                        std::string(operation) + (error.empty() ? "" : ": " + error));
    }
}

} // namespace

void RefreshBoosts(platform::Log& log, const BoostEntries& singleUse, const BoostEntries& upgrades,
                   int single, int upgrade) {
    if (single == 1)
        Refresh(log, singleUse, "WriteSingle");
    if (upgrade == 1)
        Refresh(log, upgrades, "FillUpgrade");
}

} // namespace game
