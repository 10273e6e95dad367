#pragma once
// Reading the day and week cards of the quest tabs, whose children the game shows and hides by
// index.

#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

// The children of `card` that are shown, by index ("024": children 0, 2 and 4).
inline std::string ShownChildren(const platform::Transform& card) {
    std::string out;
    for (int c = 0; c < card.childCount(); ++c)
        if (card.GetChild(c)->gameObject().activeSelf())
            out += std::to_string(c);
    return out;
}

// The fix button of `card` (child 3).
inline platform::Button& FixButton(const platform::Transform& card) {
    return *card.GetChild(3)->gameObject().GetComponent<platform::Button>();
}

// The price a paid fix button passes, which its label (child 1) must show.
inline int FixPrice(const platform::Button& fix) {
    const int price = fix.intArgument;
    const platform::Transform* label = fix.gameObject().transform().GetChild(1);
    const platform::Text* text = label ? label->gameObject().GetComponent<platform::Text>() : nullptr;
    EXPECT_GT(price, 0);
    EXPECT_TRUE(text && text->text.find(std::to_string(price)) != std::string::npos)
        << "the button shows the price it asks";
    return price;
}
