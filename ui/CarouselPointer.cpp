/*
 * Passes pointer events straight on to Players and keeps no state of its own; while players is
 * empty they are ignored.
 */
#include "ui/CarouselPointer.h"

#include "platform/input/Input.h"
#include "ui/Players.h"

namespace game {

void CarouselPointer::Describe(platform::TypeBuilder<CarouselPointer>& t) {
    t.PLATFORM_FIELD(players);
}

PLATFORM_REGISTER(CarouselPointer)

void CarouselPointer::OnPointerDown(const platform::PointerEvent&) {
    if (players)
        players->CarouselDown();
}

void CarouselPointer::OnPointerUp(const platform::PointerEvent&) {
    if (players)
        players->CarouselUp();
}

// The release position picks the card: CardAt's result goes unchecked to CentreCard.
void CarouselPointer::OnPointerClick(const platform::PointerEvent& event) {
    if (players)
        players->CentreCard(players->CardAt(event.position));
}

} // namespace game
