/*
 * Registers the bills' component and lists the objects, texts, animator and spent amount that its
 * type description exposes.
 */
#include "ui/Bill.h"

#include "core/Scripts.h"

namespace game {

void Bill::Describe(platform::TypeBuilder<Bill>& t) {
    t.MARLUNE_FIELD(s)
        .MARLUNE_FIELD(coinBill)
        .MARLUNE_FIELD(goldBill)
        .MARLUNE_FIELD(coinBillText)
        .MARLUNE_FIELD(goldBillText)
        .MARLUNE_FIELD(anim)
        .MARLUNE_FIELD(spent);
}

MARLUNE_REGISTER(Bill)

} // namespace game
