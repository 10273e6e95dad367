#pragma once
// The pickups the boat takes on contact (run/BoatContacts.h): each plays its cue, removes the
// pickup with a sparkle where it was, counts it and reports its mission events. The letter and
// the bottle complete the day's word and the week's hunt and grant their prizes; the mask,
// magnet and X2 start or refill their power-up bars.

namespace game {

struct BoatContact;

void PickCoin(BoatContact& c);
void PickLuckyChest(BoatContact& c);
void PickLetter(BoatContact& c);
void PickBottle(BoatContact& c);
void PickMask(BoatContact& c);
void PickMagnet(BoatContact& c);
void PickX2(BoatContact& c);

} // namespace game
