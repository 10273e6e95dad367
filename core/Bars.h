#pragma once
// Bars: the notification bars, one at a time. Any component asks for a bar by its message name
// ("Word", "Task 2", "Free Coin", "Save Problem", ...); requests that come while a bar shows
// wait in a first-in, first-out queue and are shown in turn, duplicates included.
//
// This component sits on the bars' own object, with the animator `anim`: layer 0 has the rest
// state "Idle" and one state per message, named as the message; each state calls BarSound when
// its bar comes into view and AnimationEnd once the controller is back in "Idle". Each message
// also has a direct child of this object, named as the message, shown only while its bar is.
//
// A message with no state of that name on layer 0 could never end, so it is dropped from the
// queue (with a warning in the log) instead of holding up the bars behind it.

#include "platform/object/TypeBuilder.h"

#include <string>
#include <vector>

namespace platform {
class Animator;
}

namespace game {

class Scripts;

class Bars : public platform::Component {
    PLATFORM_COMPONENT(Bars)
public:
    platform::Ref<Scripts> s;
    platform::Ref<platform::Animator> anim; // "Idle" and one state per message on layer 0
    std::vector<std::string> anims;         // the queue; its head is the bar showing, or next

    static void Describe(platform::TypeBuilder<Bars>& t);

    // Queues the bar named `anim` and starts it at once when no bar is showing.
    void PlayAnimation(const std::string& anim);
    // Starts the head of the queue if the controller rests in "Idle".
    void PlayNextAnimation();
    // The bar shown has ended (an animation event): hides it and starts the next.
    void AnimationEnd();
    // The bar comes into view (an animation event): the bar cue.
    void BarSound();

private:
    platform::GameObject* Child(const std::string& name) const;
};

} // namespace game
