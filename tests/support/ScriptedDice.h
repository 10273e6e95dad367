#pragma once
// A chest dice for tests: floats and integers are taken from the queues in order; once a queue
// is empty, a seeded source answers. An integer queued outside the range asked fails the test.

#include "platform/system/Random.h"
#include "quests/ChestDraw.h"

#include <gtest/gtest.h>

#include <deque>

class ScriptedDice : public game::ChestDice {
public:
    ScriptedDice(std::deque<float> floats = {}, std::deque<int> ints = {}, std::uint64_t seed = 1)
        : values(std::move(floats)), integers(std::move(ints)), rest(seed) {}

    float Value() override {
        if (values.empty())
            return rest.Value();
        float v = values.front();
        values.pop_front();
        return v;
    }
    int Range(int min, int maxExclusive) override {
        if (integers.empty())
            return rest.Range(min, maxExclusive);
        int v = integers.front();
        integers.pop_front();
        EXPECT_GE(v, min);
        EXPECT_LT(v, maxExclusive);
        return v;
    }

    std::deque<float> values;
    std::deque<int> integers;
    platform::Random rest;
};
