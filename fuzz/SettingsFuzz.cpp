// The settings file: any bytes give settings within their documented ranges.

#include "FuzzInput.h"
#include "platform/system/Log.h"
#include "platform/system/PlatformSettings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    platform::Log log;
    // Parse gives back settings, not a result that can be refused, so the checks below apply to
    // every input, broken JSON and empty bytes included.
    platform::PlatformSettings s = platform::PlatformSettings::Parse({data, size}, "settings.json", log);
    // Both limits are allowed values: 0 and 3600 pass.
    fuzz::Require(s.standInVideoSeconds >= 0 && s.standInVideoSeconds <= 3600, "video seconds in range");
    fuzz::Require(s.standInLoadSeconds >= 0 && s.standInLoadSeconds <= 3600, "load seconds in range");
    fuzz::Require(!s.adApplicationId.empty() && !s.rewardedUnitId.empty() && !s.interstitialUnitId.empty(),
                  "identifiers are never empty");
    return 0;
}
