#pragma once
// Daily: the daily word. So far only its word fields (the letter pickups the generator places),
// the day check that the scene set-up calls, which changes nothing yet, the redraw of a word
// display, which only records the display's name, and the daily page's countdown to the next
// word, which Enable starts and Disable stops (the day cards are not drawn yet).

#include "platform/object/TypeBuilder.h"

#include <string>
#include <vector>

namespace platform {
class Template;
class Text;
} // namespace platform

namespace game {

class Scripts;

class Daily : public platform::Component {
    MARLUNE_COMPONENT(Daily)
public:
    platform::Ref<Scripts> s;
    std::vector<platform::AssetRef<platform::Template>> letters; // letter pickups, each named by its letter
    std::vector<platform::AssetRef<platform::Template>> randLetters; // today's word, one pickup per position
    std::string randWord;                                            // today's word
    std::vector<std::string> printed;    // names of the word displays redrawn, in order
    platform::Ref<platform::Text> timer; // the countdown to midnight on the daily page
    unsigned long t = 0;                 // the countdown routine while the daily page shows; 0: none

    static void Describe(platform::TypeBuilder<Daily>& t);
    void CheckDay();
    // The daily page is shown: checks the day and starts the countdown.
    void Enable();
    // The daily page is left: stops the countdown.
    void Disable();
    // Redraws today's word with the letters picked so far inside `container`.
    void PrintWord(platform::Transform* container);
};

} // namespace game
