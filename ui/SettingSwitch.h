#pragma once
// SettingSwitch: the switch at the end of a settings row, which says whether its setting is on
// in colour and in words: a green track reading "On", or a grey one reading "Off".

#include "platform/object/TypeBuilder.h"

namespace platform {
class Image;
class Text;
} // namespace platform

namespace game {

class SettingSwitch : public platform::Component {
    PLATFORM_COMPONENT(SettingSwitch)
public:
    platform::Ref<platform::Image> track; // coloured by the state
    platform::Ref<platform::Text> state;  // "On" or "Off"

    static constexpr platform::Color kOnColor{0.22f, 0.72f, 0.35f, 1};
    static constexpr platform::Color kOffColor{0.36f, 0.4f, 0.46f, 1};

    static void Describe(platform::TypeBuilder<SettingSwitch>& t);
    void Show(bool on);
};

} // namespace game
