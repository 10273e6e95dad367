#pragma once
// Daily: the daily word. So far only its word fields (the letter pickups the generator places),
// the day check that the scene set-up calls, which changes nothing yet, and the redraw of a
// word display, which only records the display's name.

#include "platform/object/TypeBuilder.h"

#include <string>
#include <vector>

namespace platform {
class Template;
}

namespace game {

class Scripts;

class Daily : public platform::Component {
    MARLUNE_COMPONENT(Daily)
public:
    platform::Ref<Scripts> s;
    std::vector<platform::AssetRef<platform::Template>> letters; // letter pickups, each named by its letter
    std::vector<platform::AssetRef<platform::Template>> randLetters; // today's word, one pickup per position
    std::string randWord;                                            // today's word
    std::vector<std::string> printed; // names of the word displays redrawn, in order

    static void Describe(platform::TypeBuilder<Daily>& t);
    void CheckDay();
    // Redraws today's word with the letters picked so far inside `container`.
    void PrintWord(platform::Transform* container);
};

} // namespace game
