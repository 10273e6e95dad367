#pragma once
// JackpotBanner: the Sunday jackpot's banner. It is made beside the view, to its right; from its
// first frame it glides in, in `seconds` of real time, to `viewportX` of the view at the height
// it was made at, and stays there on the sea (a run sails away from it).

#include "platform/object/TypeBuilder.h"

namespace game {

class JackpotBanner : public platform::Component {
    PLATFORM_COMPONENT(JackpotBanner)
public:
    float seconds = 0.8f;   // the glide in, real time
    float viewportX = 0.5f; // where it comes to rest across the view (0 left, 1 right)

    static void Describe(platform::TypeBuilder<JackpotBanner>& t);
    void Start() override;
    void Update() override;

private:
    platform::Vec3 from_, to_; // world positions
    float elapsed_ = 0;
    bool gliding_ = false;
};

} // namespace game
