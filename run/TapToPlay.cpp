#include "run/TapToPlay.h"

#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/scene/Template.h"
#include "platform/system/Random.h"
#include "registry/Scripts.h"
#include "run/PlayerController.h"

#include <cmath>

namespace game {

void TapToPlay::Describe(platform::TypeBuilder<TapToPlay>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(animals)
        .PLATFORM_FIELD(play)
        .PLATFORM_OPERATION(Play)
        .PLATFORM_OPERATION(Animals);
}

PLATFORM_REGISTER(TapToPlay)

void TapToPlay::OnPointerUp(const platform::PointerEvent& event) {
    if (play && (event.position - event.pressPosition).Length() < 7.5f)
        s->pc->Go();
}

void TapToPlay::Animals() {
    platform::Random& random = services().Get<platform::Random>();
    // From below the view up, or from above it down, both ends over the water: the straight
    // path between them never crosses the rock walls or the margins beside the sea.
    const bool up = random.Value() > 0.5f;
    const float from = random.Range(-kWaterHalfWidth, kWaterHalfWidth);
    const float to = random.Range(-kWaterHalfWidth, kWaterHalfWidth);
    const auto& kind = animals[random.Value() > 0.5f ? 1 : 0];
    platform::Camera* camera = platform::Camera::Main(services());
    if (!camera || !kind)
        return;
    platform::Vec3 start = camera->ViewportToWorldPoint({0.5f, up ? -0.1f : 1.1f, 0});
    platform::Vec3 target = camera->ViewportToWorldPoint({0.5f, up ? 1.1f : -0.1f, 0});
    start.x = from;
    target.x = to;
    platform::GameObject* animal = platform::Instantiate(kind, nullptr, &start);
    if (!animal)
        return;
    animal->transform().SetRotation(0);
    animal->transform().Rotate(std::atan2(target.y - start.y, target.x - start.x) * 57.29578f);
}

} // namespace game
