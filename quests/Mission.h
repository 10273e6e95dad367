#pragma once
// Mission: one display of the current mission (the my-adventure card and the pause card). It
// only holds the card's parts; Tasks.PrintMission fills them in.

#include "platform/object/TypeBuilder.h"

#include <array>

namespace platform {
class Animator;
class Image;
class Text;
} // namespace platform

namespace game {

class Mission : public platform::Component {
    PLATFORM_COMPONENT(Mission)
public:
    template <class T> using Ref = platform::Ref<T>;
    template <class T> using PerTask = std::array<Ref<T>, 3>;

    Ref<platform::Animator> anim;                    // plays "Next Mission" (layer 0)
    Ref<platform::Text> currentMissionText;          // the mission number
    std::array<Ref<platform::GameObject>, 2> reward; // multiplier icon; lucky chest icon (mission 30 on)
    PerTask<platform::GameObject> checkMarks;        // shown when the task is done
    PerTask<platform::GameObject> skipFree;          // skip-by-video buttons
    PerTask<platform::GameObject> skipPay;           // skip-for-coins buttons
    PerTask<platform::GameObject> progressBar;       // the bar and number of each task
    PerTask<platform::Text> taskText;
    PerTask<platform::Text> taskProgressText;
    PerTask<platform::Text> skipPriceText;
    PerTask<platform::Image> taskProgressImage; // the filling part of each bar

    static void Describe(platform::TypeBuilder<Mission>& t);
};

} // namespace game
