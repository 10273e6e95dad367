#include "platform/ads/AdOverlay.h"

#include "platform/object/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiRect.h"

#include <string>

namespace platform {

namespace {

// A child element of `parent` with its pivot at `anchor` of the parent, moved by `offset` and
// `size` large (reference pixels).
GameObject* Element(World& world, GameObject& parent, const char* name, Vec2 anchor, Vec2 offset, Vec2 size) {
    GameObject* g = world.CreateObject(name, &parent.transform());
    auto* rect = g->AddComponent<UiRect>();
    rect->pivot = anchor;
    rect->SetAnchor(anchor, size);
    g->transform().SetLocalPosition({offset.x, offset.y, 0});
    return g;
}

Text* Label(GameObject& g, const char* text, float fontSize, Color color, bool bold) {
    auto* label = g.AddComponent<Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    return label;
}

} // namespace

void AdOverlay::Build(World& world) {
    GameObject* root = world.CreateObject(kRootName);
    world.MarkPersistent(*root); // a scene load during an advertisement must not end it
    root->AddComponent<Canvas>()->sortingOrder = kSortingOrder;

    GameObject* background = world.CreateObject("Background", &root->transform());
    background->AddComponent<UiRect>()->StretchToParent();
    auto* dim = background->AddComponent<Image>();
    dim->color = {0.04f, 0.05f, 0.09f, 0.92f};
    dim->raycastTarget = true;

    const Color white{1, 1, 1, 1};
    GameObject* title = Element(world, *root, "Title", {0.5f, 0.5f}, {0, 260}, {1000, 140});
    Label(*title, "Advertisement", 84, white, true);

    GameObject* countdown = Element(world, *root, "Countdown", {0.5f, 0.5f}, {0, 0}, {600, 260});
    countdown_ = Label(*countdown, "", 180, white, true);

    GameObject* close = Element(world, *root, "Close", {1, 1}, {-40, -40}, {260, 130});
    close->AddComponent<Image>()->color = {0.92f, 0.93f, 0.96f, 1};
    close->AddComponent<Button>()->onClick.push_back(onCloseClicked_);
    GameObject* closeLabel = world.CreateObject("Label", &close->transform());
    closeLabel->AddComponent<UiRect>()->StretchToParent();
    Label(*closeLabel, "Close", 52, {0.1f, 0.11f, 0.16f, 1}, true);
    close_ = close;

    root_ = root;
}

void AdOverlay::Open(World& world, int seconds, bool closable) {
    if (!root_)
        Build(world);
    shownSeconds_ = -1;
    SetCountdown(seconds);
    SetClosable(closable);
    root_->SetActive(true);
}

void AdOverlay::SetCountdown(int seconds) {
    if (seconds == shownSeconds_ || !countdown_)
        return;
    shownSeconds_ = seconds;
    countdown_->text = seconds < 0 ? std::string() : std::to_string(seconds);
}

void AdOverlay::SetClosable(bool closable) {
    if (close_ && close_->activeSelf() != closable)
        close_->SetActive(closable);
}

void AdOverlay::Close() {
    if (root_)
        root_->SetActive(false);
}

bool AdOverlay::isOpen() const {
    return root_ && root_->activeSelf();
}

} // namespace platform
