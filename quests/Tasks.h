#pragma once
// Tasks: the current mission's three tasks. Mission events are collected in the order they come; counting
// them against the tasks is not here yet.

#include "platform/object/TypeBuilder.h"

#include <vector>

namespace game {

class Scripts;

class Tasks : public platform::Component {
    MARLUNE_COMPONENT(Tasks)
public:
    platform::Ref<Scripts> s;
    std::vector<int> events;

    static void Describe(platform::TypeBuilder<Tasks>& t);
    void Mission(int code);
};

} // namespace game
