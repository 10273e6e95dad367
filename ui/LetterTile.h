#pragma once
// LetterTile: the letter on the tile of the "Word" bar. Each "Word" request stands for one
// letter of today's word picked in a run, and the requests are shown in order; so when the bar
// comes on screen, the "Word" entries still queued (its own included) tell which letter it
// announces: the latest is the letter picked last, each earlier one the letter before.
//
// Sits on the bar's object, a direct child of the Bars object; `glyph` is the text drawn on the
// tile. A bar shown with no letter to announce (none picked today) leaves the tile blank.

#include "platform/object/TypeBuilder.h"

namespace platform {
class Text;
}

namespace game {

class LetterTile : public platform::Component {
    PLATFORM_COMPONENT(LetterTile)
public:
    platform::Ref<platform::Text> glyph;

    static void Describe(platform::TypeBuilder<LetterTile>& t);

    void OnEnable() override;
};

} // namespace game
