/*
 * Moves a carousel of boat cards to rest on one card, then lets the player select or buy the boat
 * shown. A release sets aim; the next Update has Snap turn it into a target in newPos, and Glide
 * moves the scrollbar there over the following frames. Only on arrival does Highlight change the
 * sprite of currentPlayer. That sprite is the shared record of which boat is shown: Buttons,
 * SelectPlayer and PurchasePlayer all read it back through ShownBoat and do nothing when it gives
 * -1.
 */
#include "ui/Players.h"

#include "core/Audio.h"
#include "core/Bill.h"
#include "core/DontDestroy.h"
#include "platform/audio/AudioSource.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/system/Log.h"
#include "platform/time/Time.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"
#include "registry/Scripts.h"
#include "ui/PriceLabel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace game {

void Players::Describe(platform::TypeBuilder<Players>& t) {
    t.PLATFORM_FIELD(s)
        .PLATFORM_FIELD(currentPlayer)
        .PLATFORM_FIELD(playerSprites)
        .PLATFORM_FIELD(content)
        .PLATFORM_FIELD(playersButtons)
        .PLATFORM_FIELD(sr)
        .PLATFORM_FIELD(sb)
        .PLATFORM_FIELD(aim)
        .PLATFORM_FIELD(oldPos)
        .PLATFORM_FIELD(fire)
        .PLATFORM_FIELD(newPos)
        .PLATFORM_OPERATION(Buttons)
        .PLATFORM_OPERATION(SelectPlayer)
        .PLATFORM_OPERATION(PurchasePlayer)
        .PLATFORM_OPERATION(CarouselDown)
        .PLATFORM_OPERATION(CarouselUp);
}

PLATFORM_REGISTER(Players)

namespace {

// Highlight and SelectPlayer start their own sound only while this is false, so they leave a sound
// already playing on the channel alone.
bool UiChannelPlaying(const Scripts& s) {
    return s.aud && s.aud->uiSounds && s.aud->uiSounds->isPlaying();
}

void SetChildActive(platform::GameObject* parent, int index, bool on) {
    if (!parent)
        return;
    if (platform::Transform* child = parent->transform().GetChild(index))
        child->gameObject().SetActive(on);
}

} // namespace

int Players::ShownBoat() const {
    if (!currentPlayer)
        return -1;
    // A sprite's name is its file name: "boats/3" is boat 3's picture.
    const std::string& path = currentPlayer->sprite;
    // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole string is
    // taken as the name.
    const std::string_view name = std::string_view(path).substr(path.find_last_of('/') + 1);
    // from_chars would accept a minus sign or stop quietly at the 'b' of "3b", so names that are
    // not all digits are turned away first.
    if (name.empty() || name.find_first_not_of("0123456789") != std::string_view::npos)
        return -1;
    int boat = -1;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), boat);
    // A number too large for an int sets error, and "6" parses but fails the range check, so both
    // give -1. A result of 0 or more can therefore index the boat arrays directly.
    return error == std::errc{} && boat < kBoats ? boat : -1;
}

platform::GameObject* Players::Card(int boat) const {
    platform::Transform* card = content ? content->transform().GetChild(boat) : nullptr;
    return card ? &card->gameObject() : nullptr;
}

platform::GameObject* Players::Group(int boat) const {
    platform::Transform* group = playersButtons ? playersButtons->transform().GetChild(boat) : nullptr;
    return group ? &group->gameObject() : nullptr;
}

void Players::ShowMarker(int boat, bool on) {
    SetChildActive(Card(boat), 0, on);
}

void Players::Start() {
    const int boat = ShownBoat();
    if (boat < 0)
        return;
    // The scroll view may still be hidden in its panel, where the bar does not move it: place
    // its content too, so the view shows the same card when it opens.
    if (sr)
        sr->SetHorizontalNormalizedPosition(boat * kCardStep);
    if (sb)
        sb->SetValue(boat * kCardStep);
    ShowMarker(boat, true);
}

void Players::Update() {
    // Snap runs first so that a release starts gliding in the same frame it is handled.
    Snap();
    Glide();
}

void Players::Snap() {
    if (!aim || !sb)
        return;
    const float v = sb->value();
    int target = -1;
    // The velocity has to be read before StopMovement below ends the movement.
    const float velocity = sr ? sr->velocity.x : 0;
    if (std::abs(velocity) >= kSnapVelocity) {
        // A flick goes on to the next card the way it went, never further: the content moving
        // left brings the later boats in.
        const float at = v / kCardStep;
        // With v at 0.5, at is 2.5: a velocity of -150 gives floor 2 + 1 = card 3, and +150 gives
        // ceil 3 - 1 = card 2. Resting exactly on card 2, the same flicks give 3 and 1. A flick
        // past either end leaves target at -1 and falls through to the nearest-card search.
        const int next =
            velocity < 0 ? static_cast<int>(std::floor(at)) + 1 : static_cast<int>(std::ceil(at)) - 1;
        if (next >= 0 && next < kBoats)
            target = next;
    }
    // Each card owns the range from half a step below its position, so the first match from the
    // top is the nearest. For v = 0.45, card 3 starts at 0.5 and fails, card 2 starts at 0.3 and
    // matches. A v of -0.1 or less matches none, and the previous newPos stays the target.
    if (target < 0)
        for (int j = kBoats - 1; j >= 0; --j)
            if (v > j * kCardStep - kCardStep / 2) {
                target = j;
                break;
            }
    // Any speed left in the scroll view would go on moving the content against the glide.
    if (sr)
        sr->StopMovement();
    if (target >= 0) {
        newPos = target * kCardStep;
        // Gliding back to the card already highlighted needs no new Highlight, hence -1. The exact
        // float comparison works because both values come from the same product, boat * kCardStep.
        settling_ = newPos != oldPos ? target : -1;
    }
    fire = true;
    aim = false;
}

void Players::CentreCard(int boat) {
    if (boat < 0 || boat >= kBoats || !sb)
        return;
    if (sr)
        sr->StopMovement();
    newPos = boat * kCardStep;
    settling_ = newPos != oldPos ? boat : -1;
    fire = true;
    // Dropping a pending snap keeps the next Update from replacing the tapped card with the
    // nearest one.
    aim = false;
}

int Players::CardAt(platform::Vec2 position) const {
    for (int boat = 0; boat < kBoats; ++boat)
        if (platform::GameObject* card = Card(boat))
            if (const auto* rect = card->GetComponent<platform::UiRect>();
                rect && rect->ScreenRect().Contains(position))
                return boat;
    return -1;
}

void Players::Highlight(int boat) {
    for (int k = 0; k < kBoats; ++k) {
        if (k == boat)
            continue;
        if (platform::GameObject* card = Card(k))
            card->transform().SetLocalScale({1, 1, 1});
        if (platform::GameObject* group = Group(k))
            group->SetActive(false);
    }
    if (!UiChannelPlaying(*s))
        s->aud->Slide();
    // From here on this card counts as the highlighted one when Snap and CentreCard compare
    // positions.
    oldPos = newPos;
    // The sprite must change before Buttons is called below, since Buttons learns the boat from
    // the sprite's name.
    if (currentPlayer && boat < static_cast<int>(playerSprites.size()))
        currentPlayer->sprite = playerSprites[boat];
    if (platform::GameObject* card = Card(boat))
        card->transform().SetLocalScale({1.25f, 1.25f, 1});
    if (platform::GameObject* group = Group(boat))
        group->SetActive(true);
    Buttons();
}

void Players::Glide() {
    if (!fire || !sb)
        return;
    const float step = kGlidePerSecond * services().Get<platform::Time>().deltaTime();
    const float v = sb->value();
    // The step is clamped to the target, so next ends up exactly equal to newPos instead of
    // swinging around it. At 0.02 s per frame a step is 0.01, and one card's distance of 0.2 takes
    // about 20 frames.
    const float next = v < newPos ? std::min(newPos, v + step) : std::max(newPos, v - step);
    sb->SetValue(next);
    // The bar may read back a hair off the value set (it follows the content): the glide ends
    // when the step reaches the target.
    if (next != newPos)
        return;
    fire = false;
    // The sea's boat and the buttons change once the carousel rests on the card.
    if (settling_ >= 0)
        Highlight(settling_);
    settling_ = -1;
}

void Players::Buttons() {
    const int boat = ShownBoat();
    if (boat < 0)
        return;
    const DontDestroy& dd = *s->dd;
    const bool owned = dd.purchasedPlayer[boat];
    // Ownership is tested first: a boat not yet bought shows child 2 even if it is the
    // selectedPlayer.
    const int shown = !owned ? 2 : dd.selectedPlayer == boat ? 1 : 0;
    for (int child = 0; child < 3; ++child)
        SetChildActive(Group(boat), child, child == shown);
}

void Players::SelectPlayer() {
    const int boat = ShownBoat();
    if (boat < 0)
        return;
    if (!UiChannelPlaying(*s))
        s->aud->Button();
    DontDestroy& dd = *s->dd;
    // The old marker goes off before the new one comes on, so selecting the already selected boat
    // again leaves its marker showing. Both calls must precede the assignment, or the old index
    // would be lost.
    ShowMarker(dd.selectedPlayer, false);
    ShowMarker(boat, true);
    dd.selectedPlayer = boat;
    Buttons();
}

void Players::PurchasePlayer(platform::Text* value) {
    const int boat = ShownBoat();
    if (boat < 0)
        return;
    // The price is read before any payment is tried; a label reading "1.500" gives 1500, and an
    // unreadable one ends the purchase here.
    const std::optional<int> price = ReadPrice(value);
    if (!price) {
        services().Get<platform::Log>().Warning("boat " + std::to_string(boat) +
                                                ": the price label holds no price");
        return;
    }
    if (!s->bill->PayOrPrompt(*price, boat == 0 ? "Gold" : "Coin", true))
        return;
    s->aud->NewPlayer();
    // Ownership is recorded before SelectPlayer, whose call to Buttons then shows the selected
    // mark instead of the buy button.
    s->dd->purchasedPlayer[boat] = true;
    SelectPlayer();
}

void Players::CarouselDown() {
    // The glide must let go of the bar while the pointer holds it. The former card stays
    // highlighted, as oldPos and the sprite are untouched.
    fire = false;
    settling_ = -1;
}

void Players::CarouselUp() {
    // Only the flag is set; the velocity and position are read when Snap next runs.
    aim = true;
}

} // namespace game
