#pragma once
// Bars: the notification bars. Messages wait in a queue and show one after another; the queue only collects
// the names so far.

#include "platform/object/TypeBuilder.h"

#include <string>
#include <vector>

namespace game {

class Scripts;

class Bars : public platform::Component {
    MARLUNE_COMPONENT(Bars)
public:
    platform::Ref<Scripts> s;
    std::vector<std::string> queue;

    static void Describe(platform::TypeBuilder<Bars>& t);
    void PlayAnimation(const std::string& message);
};

} // namespace game
