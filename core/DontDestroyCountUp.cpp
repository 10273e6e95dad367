// DontDestroy's count-up of the totals (core/DontDestroy.h): after Regulate the totals bar's
// labels run from the old totals to the new over two thirds of a second of real time.

#include "core/Audio.h"
#include "core/DontDestroy.h"
#include "core/RunView.h"
#include "platform/ui/Text.h"
#include "registry/Scripts.h"

#include <algorithm>
#include <string>

namespace game {

void DontDestroy::Regulate() {
    if (s->run()->TotalsShown())
        s->aud->Regulate();
    tRegulate = 0;
}

void DontDestroy::CountUp(float unscaledDt) {
    if (tRegulate >= 1)
        return;
    tRegulate += 1.5f * unscaledDt;
    float k = std::min(tRegulate, 1.0f);
    RunView& run = *s->run();
    run.ShowTotal(true, static_cast<int>(oldTotalCoin + (totalCoin - oldTotalCoin) * static_cast<double>(k)));
    run.ShowTotal(false,
                  static_cast<int>(oldTotalGold + (totalGold - oldTotalGold) * static_cast<double>(k)));
}

} // namespace game
