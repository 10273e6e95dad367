#pragma once
// What the boat does when it touches an object, by the object's tag: one table
// (BoatContacts.cpp) of tag, the condition under which the contact counts, and its handler.
// Pickups count above water (the coins under water are "UWCoin"), hazards only while the boat is
// vulnerable (above water, not blinking, not in developer mode); release triggers, storms and
// the input gate always. A contact of a dead boat, or of a tag the table does not name, does
// nothing.

namespace platform {
class GameObject;
}

namespace game {

class PlayerController;
class Scripts;

// The contact as its handler sees it.
struct BoatContact {
    PlayerController& pc;
    Scripts& s;
    platform::GameObject& thing; // the object touched
};

// Handles the boat `pc` touching `thing`.
void TouchBoat(PlayerController& pc, platform::GameObject& thing);

} // namespace game
