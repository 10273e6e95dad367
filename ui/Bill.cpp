#include "ui/Bill.h"

#include "core/Scripts.h"

namespace game {

void Bill::Describe(platform::TypeBuilder<Bill>& t) {
    t.Field("s", &Bill::s)
        .Field("coinBill", &Bill::coinBill)
        .Field("goldBill", &Bill::goldBill)
        .Field("coinBillText", &Bill::coinBillText)
        .Field("goldBillText", &Bill::goldBillText)
        .Field("anim", &Bill::anim)
        .Field("spent", &Bill::spent);
}

MARLUNE_REGISTER(Bill)

} // namespace game
