#pragma once
// The reward dispatch: what an earned rewarded video grants. A caller stores a reward key and
// itself as the target in DontDestroy before asking for the video; when the video has been
// watched, the key picks one operation on the target:
//
//   "freeCoin" .. "free500coin"   Free.SetFree(0..5)   (freeCoin, freeGold, freeBubble,
//                                                       freeComet, freeRocket, free500coin)
//   "fixDay0", "fixDay2"          Daily.FixDay(0 | 2)
//   "fixWeek0", "fixWeek2"        Weekly.FixWeek(0 | 2)
//   "skipTask0" .. "skipTask2"    Tasks.SkipTask(0..2)
//   "saveMe"                      SaveMe.SaveMeAfterAd()
//   "doubleUpNow"                 Chest.DoubleUpAfterAd()
//
// Keys compare exactly (case-sensitive). Any other key, a missing target or a target that is
// not of the key's class grants nothing.

#include <string_view>

namespace platform {
class Component;
} // namespace platform

namespace game {

// Makes the call of `key` on `target`; returns false when nothing was called.
bool DispatchReward(std::string_view key, platform::Component* target);

} // namespace game
