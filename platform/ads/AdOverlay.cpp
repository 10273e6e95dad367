#include "platform/ads/AdOverlay.h"

#include "platform/object/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <algorithm>
#include <string>

namespace platform {

namespace {

const Color kWhite{1, 1, 1, 1};
const Color kAmber{1, 0.8f, 0.24f, 1};
const Color kInk{0.08f, 0.09f, 0.14f, 1};
const Color kMuted{0.68f, 0.74f, 0.84f, 1};

// A child element of `parent` with its pivot at `anchor` of the parent, moved by `offset` and
// `size` large (reference pixels).
GameObject* Element(World& world, GameObject& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
    // The anchor doubles as the pivot, so an offset is measured between matching corners or
    // centres. The badge, with anchor {0, 1} and offset {36, -40}, has its top left corner 36
    // right of and 40 below the card's top left corner.
    GameObject* g = world.CreateObject(name, &parent.transform());
    auto* rect = g->AddComponent<UiRect>();
    rect->pivot = anchor;
    rect->SetAnchor(anchor, size);
    g->transform().SetLocalPosition({offset.x, offset.y, 0});
    return g;
}

// A child filling `parent`, less `inset` reference pixels on every side.
GameObject* Inset(World& world, GameObject& parent, const char* name, float inset) {
    GameObject* g = world.CreateObject(name, &parent.transform());
    auto* rect = g->AddComponent<UiRect>();
    rect->StretchToParent();
    // On a stretched rectangle the size is added to the parent's, so it must be negative to shrink
    // it: an inset of 24 gives -48 in each direction, 24 for each side.
    rect->size = {-2 * inset, -2 * inset};
    return g;
}

Image* Fill(GameObject& g, Color color) {
    auto* image = g.AddComponent<Image>();
    image->color = color;
    // Decoration must not take pointer hits. Close adds its Image without this helper, because its
    // button needs them.
    image->raycastTarget = false;
    return image;
}

Text* Label(GameObject& g, const char* text, float fontSize, Color color, bool bold,
            TextAlignment alignment = TextAlignment::Center) {
    auto* label = g.AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    label->alignment = alignment;
    return label;
}

// The two texts match how AdvanceShow ends each kind: a rewarded video closes by itself, an
// interstitial waits for the player.
const char* Message(bool rewarded) {
    return rewarded ? "Watch to the end for your reward:\nthe break then closes by itself.\nClosing it early "
                      "gives nothing."
                    : "A short break. When the countdown ends,\nClose (or the back key) takes you\nback to "
                      "the game.";
}

} // namespace

void AdOverlay::Build(World& world) {
    GameObject* root = world.CreateObject(kRootName);
    world.MarkPersistent(*root); // a scene load during an advertisement must not end it
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;

    GameObject* background = world.CreateObject("Background", &root->transform());
    background->AddComponent<UiRect>()->StretchToParent();
    // Fill has just switched pointer hits off; the background needs them back to shield the game
    // below.
    Fill(*background, {0.02f, 0.03f, 0.06f, 1})->raycastTarget = true;

    GameObject* card = Inset(world, *root, "Card", 24);
    Fill(*card, {0.08f, 0.11f, 0.19f, 1});

    GameObject* badge = Element(world, *card, "Badge", {0, 1}, {36, -40}, {130, 80});
    Fill(*badge, kAmber);
    Label(*Inset(world, *badge, "Label", 0), "Ad", 50, kInk, true);

    // The video frame: a sea under a sky, a play mark, a caption.
    GameObject* screen = Element(world, *card, "Screen", {0.5f, 0.5f}, {0, 330}, {960, 540});
    Fill(*screen, {0.36f, 0.7f, 0.86f, 1});
    GameObject* sea = Element(world, *screen, "Sea", {0.5f, 0}, {0, 0}, {960, 230});
    Fill(*sea, {0.06f, 0.34f, 0.56f, 1});
    GameObject* play = Element(world, *screen, "Play", {0.5f, 0.5f}, {0, 20}, {220, 220});
    Fill(*play, {0.02f, 0.03f, 0.06f, 0.55f});
    Label(*Inset(world, *play, "Mark", 0), "\xE2\x96\xB6", 130, kWhite, true);
    GameObject* caption = Element(world, *screen, "Caption", {0, 0}, {24, 14}, {600, 60});
    Label(*caption, "Stand-in video", 38, kWhite, true, TextAlignment::Left);

    GameObject* track = Element(world, *card, "Progress", {0.5f, 0.5f}, {0, 42}, {960, 20});
    Fill(*track, {1, 1, 1, 0.18f});
    GameObject* fill = Inset(world, *track, "Fill", 0);
    Fill(*fill, kAmber);
    // SetProgress resizes the bar through this rectangle. With an inset of 0 its width depends on
    // the anchors alone.
    progress_ = fill->GetComponent<UiRect>();

    GameObject* title = Element(world, *card, "Title", {0.5f, 0.5f}, {0, -110}, {960, 120});
    Label(*title, "Video break", 88, kWhite, true);
    GameObject* message = Element(world, *card, "Message", {0.5f, 0.5f}, {0, -270}, {960, 160});
    // Left empty here, since one tree serves both kinds of advertisement; Open writes the text for
    // the kind being shown.
    message_ = Label(*message, "", 46, kWhite, false);

    GameObject* notice = Element(world, *card, "Notice", {0.5f, 0}, {0, 90}, {960, 170});
    Label(*notice,
          "STAND-IN ADVERTISEMENT\nThis game shows no real ads: nothing is\nloaded from or sent to anyone.",
          36, kMuted, false);

    // Starts at 200, just past the badge, which ends at 24 + 36 + 130 = 190. It is 260 wide and
    // aligned right, and the countdown starts at 470 aligned left, so both read as one line.
    GameObject* timer = Element(world, *root, "Timer", {0, 1}, {200, -64}, {260, 80});
    timer_ = Label(*timer, "", 44, kMuted, true, TextAlignment::Right);
    GameObject* countdown = Element(world, *root, "Countdown", {0, 1}, {470, -54}, {140, 100});
    countdown_ = Label(*countdown, "", 76, kWhite, true, TextAlignment::Left);

    GameObject* close = Element(world, *root, "Close", {1, 1}, {-60, -40}, {250, 140});
    close->AddComponent<Image>()->color = {0.92f, 0.93f, 0.96f, 1};
    // The callback is copied, not moved out of the member, because Build runs again if the root
    // was destroyed.
    close->AddComponent<Button>()->onClick.push_back(onCloseClicked_);
    GameObject* closeLabel = Inset(world, *close, "Label", 0);
    Label(*closeLabel, "Close", 50, kInk, true);
    close_ = close;

    root_ = root;
}

void AdOverlay::Open(World& world, int seconds, bool rewarded, bool closable) {
    if (!root_)
        Build(world);
    // Must be set before SetCountdown, which picks the timer's wording by it.
    rewarded_ = rewarded;
    if (message_)
        message_->text = Message(rewarded);
    // Matches neither a countdown value nor the -1 that means over, so the SetCountdown below
    // cannot return early and leave old or, after a rebuild, empty texts.
    shownSeconds_ = -2;
    SetCountdown(seconds);
    SetProgress(0);
    SetClosable(closable);
    root_->SetActive(true);
}

void AdOverlay::SetCountdown(int seconds) {
    // Called on every frame of a running advertisement, while the text changes about once a
    // second.
    if (seconds == shownSeconds_ || !countdown_)
        return;
    shownSeconds_ = seconds;
    countdown_->text = seconds < 0 ? std::string() : std::to_string(seconds);
    if (timer_)
        timer_->text = seconds < 0 ? "" : rewarded_ ? "Reward in" : "Ends in";
}

void AdOverlay::SetProgress(float fraction) {
    // The right anchor is a share of the track's width: 0.25 makes the bar 240 of the track's 960
    // wide.
    if (progress_) // the bar's right edge moves across the track
        progress_->anchorMax.x = std::clamp(fraction, 0.0f, 1.0f);
}

void AdOverlay::SetClosable(bool closable) {
    // Compared first because an interstitial calls this every frame; the object is touched only
    // when its state changes.
    if (close_ && close_->activeSelf() != closable)
        close_->SetActive(closable);
}

void AdOverlay::Close() {
    if (root_)
        root_->SetActive(false);
}

bool AdOverlay::isOpen() const {
    // Also false when other code hid or destroyed the root, which is how AdvanceShow notices that
    // the overlay was taken away.
    return root_ && root_->activeSelf();
}

} // namespace platform
