#pragma once
// Players: the six boats. The boat on the sea (`currentPlayer`) shows the selected boat, or in
// the dock the boat being browsed; which boat that is is read back from its sprite's name, each
// of `playerSprites` named by its index ("boats/0".."boats/5": the name is the file's).
//
// The dock's carousel: `content` child i is boat i's card (its child 0 the selected marker),
// `playersButtons` child i the button group of boat i (0 select, 1 selected mark, 2 buy), shown
// while card i is highlighted. `sb` runs from 0 (boat 0 centred) to 1 (boat 5), boat i at
// i × 0.2. On a release the carousel glides at 0.5 per second of scaled time to the nearest card,
// or, after a flick (100 or faster), to the next card the flick went toward; a tap on a card
// glides to that card. The card is highlighted (enlarged, shown on the sea, its buttons shown)
// once the carousel rests on it. Boat 0 is bought with gold, boats 1..5 with coins; the
// buy button passes its price label. The pointer hooks come from CarouselPointer on the scroll
// view.

#include "platform/object/TypeBuilder.h"

#include <string>
#include <vector>

namespace platform {
class ScrollRect;
class Scrollbar;
class SpriteRenderer;
class Text;
class UiRect;
} // namespace platform

namespace game {

class Scripts;

class Players : public platform::Component {
    PLATFORM_COMPONENT(Players)
public:
    static constexpr int kBoats = 6;
    static constexpr float kCardStep = 0.2f;    // scroll position between neighbouring cards
    static constexpr float kSnapVelocity = 100; // a release this fast is a flick
    static constexpr float kGlidePerSecond = 0.5f;

    platform::Ref<Scripts> s;
    platform::Ref<platform::SpriteRenderer> currentPlayer;
    std::vector<std::string> playerSprites;
    platform::Ref<platform::UiRect> content;
    platform::Ref<platform::UiRect> playersButtons;
    platform::Ref<platform::ScrollRect> sr;
    platform::Ref<platform::Scrollbar> sb;
    bool aim = false;  // a snap is pending
    float oldPos = 0;  // the highlighted card's position
    bool fire = false; // gliding toward newPos
    float newPos = 0;

    static void Describe(platform::TypeBuilder<Players>& t);
    void Start() override;
    void Update() override;

    // The shown boat's button group: the mark when selected, select when owned, else buy.
    void Buttons();
    // Makes the shown boat the selected one.
    void SelectPlayer();
    // Buys the shown boat for the price in `value`; too little gold or coins open the prompt.
    void PurchasePlayer(platform::Text* value);
    // The carousel's pointer: down stops the glide, up arms the snap.
    void CarouselDown();
    void CarouselUp();
    // A tap on card `boat`: the carousel glides there.
    void CentreCard(int boat);
    // The card under `position` (screen pixels), or -1.
    int CardAt(platform::Vec2 position) const;

    // The boat on the sea, from its sprite's name; -1 when it names none.
    int ShownBoat() const;

private:
    void Snap();
    void Glide();
    void Highlight(int boat);
    platform::GameObject* Card(int boat) const;
    platform::GameObject* Group(int boat) const;
    void ShowMarker(int boat, bool on);

    int settling_ = -1; // the card to highlight once the glide reaches it; -1: none
};

} // namespace game
