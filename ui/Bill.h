#pragma once
// Bill: the coin and gold bills that pop up over the totals bar when something is paid.

#include "platform/anim/Animator.h"
#include "platform/object/TypeBuilder.h"
#include "platform/ui/Text.h"

namespace game {

class Scripts;

class Bill : public platform::Component {
    MARLUNE_COMPONENT(Bill)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::GameObject> coinBill;
    platform::Ref<platform::GameObject> goldBill;
    platform::Ref<platform::Text> coinBillText;
    platform::Ref<platform::Text> goldBillText;
    platform::Ref<platform::Animator> anim;
    int spent = 0;

    static void Describe(platform::TypeBuilder<Bill>& t);
};

} // namespace game
