#pragma once
// A component that hears animation events and carries animatable fields, for the animation
// tests. Mark records "label@state", the state being layer 0's of the Animator on its object
// when the event arrives.

#include "platform/anim/Animator.h"
#include "platform/object/TypeBuilder.h"

#include <string>
#include <vector>

namespace test {

class Listener : public platform::Component {
    PLATFORM_COMPONENT(Listener)
public:
    float level = 0;
    bool flag = false;
    platform::Color tint;
    std::vector<std::string> heard;
    int count = 0;
    int sum = 0;

    void Mark(const std::string& label);
    void Count() { ++count; }
    void Add(int n) { sum += n; }

    static void Describe(platform::TypeBuilder<Listener>& t) {
        t.PLATFORM_FIELD(level)
            .PLATFORM_FIELD(flag)
            .PLATFORM_FIELD(tint)
            .PLATFORM_OPERATION(Mark)
            .PLATFORM_OPERATION(Count)
            .PLATFORM_OPERATION(Add);
    }
};

} // namespace test
