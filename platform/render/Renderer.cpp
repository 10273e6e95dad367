/*
 * Draws one frame by turning the engine's state into calls on a RenderTarget. Render works out the
 * scale from screen to target, then draws the world through the main camera and the UI over it, so
 * the two passes must keep that order. Both passes get pictures from FindSprite, which remembers
 * them by name, and both add to stats_. The UI pass keeps at most one clip pushed, tracked by
 * clipPushed_ and clip_, and takes wrapped or shrunk text from the layouts Fit keeps. Those
 * layouts are stamped with frame_, which Render advances and uses to discard old ones.
 */
#include "platform/render/Renderer.h"

#include "platform/input/Input.h"
#include "platform/object/World.h"
#include "platform/physics/Geometry.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteGeometry.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextWrap.h"
#include "platform/render/WorldText.h"
#include "platform/scene/Resources.h"
#include "platform/system/Log.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace platform {

// Turns y-up screen pixels into y-down target pixels. With a 540 x 960 screen on a 1080 x 1920
// target both factors are 2, so screen point (10, 950) lands at (20, 1920 - 1900) = (20, 20).
// ApplyVector leaves out the height because a direction only flips its sign. Rect starts from the
// greatest screen y, which becomes the top edge once flipped.
struct Renderer::Mapping {
    float kx = 1, ky = 1; // target pixels per screen pixel
    float height = 0;     // of the target, pixels
    Vec2 Apply(Vec2 screen) const { return {screen.x * kx, height - screen.y * ky}; }
    Vec2 ApplyVector(Vec2 v) const { return {v.x * kx, -v.y * ky}; }
    ClipRect Rect(const PixelRect& r) const {
        return {Apply({r.min.x, r.max().y}), {r.size.x * kx, r.size.y * ky}};
    }
};

namespace {

Color Multiply(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Places a piece whose corners are in box pixels: target = origin + ax * x + ay * y.
struct BoxMap {
    // ax and ay are the target steps for one box pixel, so they carry scale, rotation and
    // mirroring together.
    Vec2 origin, ax, ay;
    Vec2 Apply(Vec2 p) const { return origin + ax * p.x + ay * p.y; }
};

// Sends each piece as its own SpriteDraw. One draw is reused: vertexCount limits what is valid,
// and corners beyond it may be left over from an earlier piece. A piece must not have more than
// SpriteDraw::kMaxVertices corners.
void DrawPieces(RenderTarget& target, const Sprite* sprite, Vec2 rasterSize, Color color,
                const Pieces& pieces, const BoxMap& map, int& counter) {
    SpriteDraw draw;
    draw.sprite = sprite;
    draw.rasterSize = rasterSize;
    draw.color = color;
    for (int i = 0; i < pieces.count; ++i) {
        const Piece& piece = pieces.items[i];
        for (int k = 0; k < piece.count; ++k)
            draw.vertices[k] = {map.Apply(piece.points[k].at), piece.points[k].uv};
        draw.vertexCount = piece.count;
        target.DrawSprite(draw);
        ++counter;
    }
}

// Compares the bounding box of the corners with the target. A turned picture may therefore pass
// although only its bounding box overlaps, which costs a draw but loses nothing visible. Merely
// touching an edge counts as outside. The first vertex is read unconditionally, so there must be
// at least one.
bool Outside(const SpriteDraw& d, Vec2 size) {
    Vec2 lo = d.vertices[0].position, hi = lo;
    for (int i = 1; i < d.vertexCount; ++i) {
        Vec2 p = d.vertices[i].position;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return hi.x <= 0 || hi.y <= 0 || lo.x >= size.x || lo.y >= size.y;
}

} // namespace

Renderer::Renderer(Services& services) : services_(services) {}

const Sprite* Renderer::FindSprite(std::string_view name) {
    // The transparent hash lets a string_view be looked up without building a std::string; one is
    // made only on a miss.
    if (auto it = sprites_.find(name); it != sprites_.end())
        return it->second.get();
    std::string error;
    std::shared_ptr<const Sprite> sprite = services_.Get<Resources>().Load<Sprite>(std::string(name), error);
    if (!sprite)
        services_.Get<Log>().Error("sprite \"" + std::string(name) + "\" cannot be drawn: " + error);
    // A failed load is stored as null too, so the same name is neither loaded nor logged again.
    // The map's shared_ptr keeps the sprite behind the returned pointer alive.
    return sprites_.emplace(std::string(name), std::move(sprite)).first->second.get();
}

void Renderer::Render(RenderTarget& target) {
    stats_ = {};
    // The layouts of texts no longer drawn go after a few seconds.
    constexpr long kIdleFrames = 240;
    // The sweep runs on every 240th frame and drops entries more than 240 frames old. A layout
    // last used in frame 239 goes at frame 480, one last used in frame 240 only at frame 720.
    if (++frame_ % kIdleFrames == 0)
        std::erase_if(layouts_,
                      [this](const auto& entry) { return frame_ - entry.second.used > kIdleFrames; });
    Vec2 size = target.size();
    const Input& input = services_.Get<Input>();
    Mapping map;
    // A screen without a size yet would divide by zero, so the scale falls back to 1.
    map.kx = input.screenWidth() > 0 ? size.x / input.screenWidth() : 1;
    map.ky = input.screenHeight() > 0 ? size.y / input.screenHeight() : 1;
    map.height = size.y;
    target.BeginFrame(clearColor);
    DrawWorld(target, map);
    DrawUi(target, map);
    target.EndFrame();
}

void Renderer::DrawWorld(RenderTarget& target, const Mapping& map) {
    const Camera* camera = Camera::Main(services_);
    if (!camera)
        return;
    // The camera is an affine map from the world to the screen; take it once.
    Vec3 o = camera->WorldToScreenPoint({0, 0, 0});
    // Subtracting the projected origin leaves only the linear part, the screen step for one world
    // unit along x.
    Vec3 ex = camera->WorldToScreenPoint({1, 0, 0}) - o;
    Vec3 ey = camera->WorldToScreenPoint({0, 1, 0}) - o;
    // The two axes are directions and go through ApplyVector; only the origin takes the target's
    // height into account.
    Affine2D view{map.ApplyVector(ex.xy()), map.ApplyVector(ey.xy()), map.Apply(o.xy())};

    renderers_.clear();
    texts_.clear();
    for (GameObject* root : services_.Get<World>().roots()) {
        root->GetComponentsInChildren<SpriteRenderer>(renderers_);
        root->GetComponentsInChildren<WorldText>(texts_);
    }
    // By sorting order, then hierarchy order (sorted by hand: std::stable_sort allocates);
    // texts are numbered after the sprites, so they follow the sprites of their order.
    order_.clear();
    for (size_t i = 0; i < renderers_.size(); ++i)
        if (renderers_[i]->enabled() && !renderers_[i]->sprite.empty())
            order_.push_back({renderers_[i]->sortingOrder, i});
    for (size_t i = 0; i < texts_.size(); ++i)
        if (texts_[i]->enabled() && !texts_[i]->text.empty())
            order_.push_back({texts_[i]->sortingOrder, renderers_.size() + i});
    // Pairs compare by sorting order and then by index, and no index occurs twice, so there are no
    // ties for std::sort to shuffle. With three sprites the first text has index 3, and at order 0
    // its {0, 3} comes after the last sprite's {0, 2}.
    std::sort(order_.begin(), order_.end());

    const Vec2 size = target.size();
    SpriteDraw draw;
    draw.vertexCount = 4;
    for (const auto& [sortingOrder, index] : order_) {
        if (index >= renderers_.size()) {
            DrawWorldText(target, view, *texts_[index - renderers_.size()]);
            continue;
        }
        const SpriteRenderer* r = renderers_[index];
        // The negated comparison also skips an alpha that is NaN.
        if (!(r->color.a > 0))
            continue;
        const Sprite* sprite = FindSprite(r->sprite);
        // A null sprite in a SpriteDraw means a plain coloured rectangle, so a picture that failed
        // to load has to be skipped here.
        if (!sprite)
            continue;
        // The picture's top-left corner and its two edges in the object's own space.
        Vec2 half = r->size() * 0.5f;
        // Flipping starts at the right edge and runs left while the uv values below stay the same,
        // which mirrors the picture. For a size of 2 x 1 the corner is (-1, 0.5) with across (2,
        // 0), or flipped (1, 0.5) with across (-2, 0).
        Vec2 corner{r->flipX ? half.x : -half.x, half.y};
        Vec2 across{r->flipX ? -r->size().x : r->size().x, 0};
        Vec2 down{0, -r->size().y};
        Affine2D world = r->transform().worldMatrix();
        // Only the corner is moved by the translations; the edges are transformed as directions.
        // Affine maps keep parallelograms, so p + u + v is the opposite corner under any rotation
        // or scale.
        Vec2 p = view.Apply(world.Apply(corner));
        Vec2 u = view.ApplyVector(world.ApplyVector(across));
        Vec2 v = view.ApplyVector(world.ApplyVector(down));
        draw.sprite = sprite;
        draw.color = r->color;
        // Edge lengths on the target include the object's scale and the camera's, and do not
        // change with rotation.
        draw.rasterSize = {u.Length(), v.Length()};
        draw.vertices[0] = {p, {0, 0}};
        draw.vertices[1] = {p + u, {1, 0}};
        draw.vertices[2] = {p + u + v, {1, 1}};
        draw.vertices[3] = {p + v, {0, 1}};
        if (Outside(draw, size))
            continue;
        target.DrawSprite(draw);
        ++stats_.sprites;
    }
}

void Renderer::DrawWorldText(RenderTarget& target, const Affine2D& view, const WorldText& t) {
    const Color color = t.color;
    if (!(color.a > 0))
        return;
    const Affine2D world = t.transform().worldMatrix();
    const Vec2 centre = view.Apply(world.Apply({0, 0}));
    const Vec2 across = view.ApplyVector(world.ApplyVector({1, 0}));
    // The text's height is measured along its own vertical axis, so vertical scale sets the font
    // size and rotation does not alter it.
    const float fontPixels = view.ApplyVector(world.ApplyVector({0, t.size})).Length();
    if (!(fontPixels > 0))
        return;
    // A box wide enough for the line; the text is centred in it, so its width only bounds the
    // test for being off the target.
    const Vec2 box{fontPixels * static_cast<float>(t.text.size() + 1), fontPixels};
    const Vec2 size = target.size();
    // The longer side is used in both directions because the label may be turned: half the box's
    // diagonal is never more than that side. "Hi" at 20 pixels has a 60 x 20 box, so it is skipped
    // only when its centre is more than 60 pixels off the target.
    const float reach = std::max(box.x, box.y);
    if (centre.x + reach < 0 || centre.y + reach < 0 || centre.x - reach > size.x ||
        centre.y - reach > size.y)
        return;
    TextDraw draw;
    draw.text = t.text;
    draw.fontPixels = fontPixels;
    draw.bold = t.bold;
    draw.color = color;
    draw.rectMin = centre - box * 0.5f;
    draw.rectSize = box;
    draw.alignment = {0.5f, 0.5f};
    draw.pivot = centre;
    // With y downward, atan2 yields a clockwise angle, as TextDraw expects: an x axis that points
    // straight down the target, (0, 1), gives 90 degrees.
    draw.rotation = std::atan2(across.y, across.x) / kDegToRad;
    target.DrawText(draw);
    ++stats_.texts;
}

void Renderer::DrawUi(RenderTarget& target, const Mapping& map) {
    clipPushed_ = false;
    // Two pointers of capture: small enough for std::function to keep without allocating.
    struct Pass {
        RenderTarget& target;
        const Mapping& map;
    } pass{target, map};
    services_.Get<EventSystem>().ForEachDrawable(
        [this, &pass](const UiDrawItem& item) { DrawUiItem(pass.target, pass.map, item); });
    // The last item's clip may still be in force; popping it keeps pushes and pops balanced.
    if (clipPushed_)
        target.PopClip();
    clipPushed_ = false;
}

// Draws one element: its clip first, then its image, then its text over the image. Elements
// without area or wholly clipped away return before the clip is touched, so the one in force stays
// for the next element.
void Renderer::DrawUiItem(RenderTarget& target, const Mapping& map, const UiDrawItem& item) {
    const Vec2 size = target.size();
    const float w = item.rect.size.x, h = item.rect.size.y;
    if (!(w > 0) || !(h > 0))
        return;

    // Clip only where the item's clip leaves part of the target out.
    ClipRect clip = map.Rect(item.clip);
    if (!(clip.size.x > 0) || !(clip.size.y > 0))
        return;
    const bool needed = clip.min.x > 0 || clip.min.y > 0 || clip.min.x + clip.size.x < size.x ||
                        clip.min.y + clip.size.y < size.y;
    // Neighbouring items with an equal clip share one push. A different clip must replace the old
    // one, because PushClip intersects with the clip in force and would otherwise shrink the area
    // further.
    if (clipPushed_ && (!needed || !(clip == clip_))) {
        target.PopClip();
        clipPushed_ = false;
    }
    if (needed && !clipPushed_) {
        target.PushClip(clip);
        clip_ = clip;
        clipPushed_ = true;
    }

    // The element's box (pixels from its top-left, y down) on the target, turned about its pivot.
    const float radians = item.rotation * kDegToRad;
    const float cs = std::cos(radians), sn = std::sin(radians);
    // The turn happens in y-up screen space, where a positive angle is counter-clockwise, and only
    // then is the point flipped onto the target.
    auto place = [&](Vec2 screen) {
        Vec2 d = screen - item.pivot;
        return map.Apply(item.pivot + Vec2{cs * d.x - sn * d.y, sn * d.x + cs * d.y});
    };
    const Vec2 topLeft = place({item.rect.min.x, item.rect.max().y});
    const Vec2 topRight = place(item.rect.max());
    const Vec2 bottomLeft = place(item.rect.min);
    // Dividing by the box size gives the step per box pixel: a 100 pixel wide box whose top edge
    // covers 200 target pixels has an ax of length 2.
    BoxMap box{topLeft, (topRight - topLeft) * (1 / w), (bottomLeft - topLeft) * (1 / h)};
    if (item.unit.x < 0) { // mirrored: the picture runs from the right edge
        box.origin = box.origin + (topRight - topLeft);
        box.ax = box.ax * -1;
    }
    if (item.unit.y < 0) {
        box.origin = box.origin + (bottomLeft - topLeft);
        box.ay = box.ay * -1;
    }
    const Vec2 targetPerBox{box.ax.Length(), box.ay.Length()};
    const Box whole{{0, 0}, {w, h}};

    if (const Image* image = item.image) {
        const Color color = Multiply(image->color, item.tint);
        const Sprite* sprite = image->sprite.empty() ? nullptr : FindSprite(image->sprite);
        // An Image without a sprite name is drawn as a plain rectangle, but one whose named sprite
        // could not be loaded is not drawn.
        if (color.a > 0 && (sprite || image->sprite.empty())) {
            const Box content = image->preserveAspect && sprite ? FitAspect(whole, sprite->size) : whole;
            Pieces pieces;
            Vec2 rasterSize;
            // Slicing applies only without a fill method; otherwise a sliced picture is stretched
            // whole like any other.
            if (sprite && sprite->sliced() && image->fillMethod == FillMethod::None) {
                // Box pixels per picture pixel. At a unit of 0.5 this is 2 * 0.5 = 1, so a border
                // of 64 takes 64 box pixels, while in a 300 pixel picture its uv is 64 / 300,
                // about 0.213.
                const Vec2 artToBox{kReferencePixelsPerArtPixel * std::abs(item.unit.x),
                                    kReferencePixelsPerArtPixel * std::abs(item.unit.y)};
                const SliceBorders& b = sprite->borders;
                SliceBorders inBox{b.left * artToBox.x, b.bottom * artToBox.y, b.right * artToBox.x,
                                   b.top * artToBox.y};
                SliceBorders uv{b.left / sprite->size.x, b.bottom / sprite->size.y, b.right / sprite->size.x,
                                b.top / sprite->size.y};
                SlicedPieces(content, inBox, uv, pieces);
                // The raster size follows the scale of the corners, not the stretched box, so
                // corners stay sharp however large the element is.
                rasterSize = {sprite->size.x * artToBox.x * targetPerBox.x,
                              sprite->size.y * artToBox.y * targetPerBox.y};
            } else {
                FillPieces(content, image->fillMethod, image->visibleFill(), pieces);
                rasterSize = {content.size.x * targetPerBox.x, content.size.y * targetPerBox.y};
            }
            DrawPieces(target, sprite, rasterSize, color, pieces, box, stats_.sprites);
        }
    }

    if (const Text* text = item.text) {
        const Color color = Multiply(text->color, item.tint);
        const float fontPixels = text->fontSize * std::abs(item.unit.y) * map.ky;
        if (!text->text.empty() && color.a > 0 && fontPixels > 0) {
            TextDraw draw;
            draw.rectSize = {w * map.kx, h * map.ky};
            draw.text = text->text;
            draw.fontPixels = fontPixels;
            if (text->wrap || text->shrinkToFit) {
                // The lines are a view into the layout kept in layouts_, so they are drawn before
                // that entry can change.
                const Fitted fitted = Fit(target, *text, draw.rectSize, fontPixels);
                draw.text = fitted.lines;
                draw.fontPixels = fitted.fontPixels;
            }
            draw.lineSpacing = text->lineSpacing > 0 ? text->lineSpacing : 1;
            draw.bold = text->bold;
            draw.color = color;
            draw.rectMin = map.Apply({item.rect.min.x, item.rect.max().y});
            Vec2 align = AlignmentPoint(text->alignment);
            // TextDraw measures alignment from the top, hence the flipped y.
            draw.alignment = {align.x, 1 - align.y};
            draw.pivot = map.Apply(item.pivot);
            // Counter-clockwise on the screen becomes clockwise on the target, so 30 turns into
            // -30.
            draw.rotation = -item.rotation;
            const Color shadow = Multiply(text->shadow, item.tint);
            if (shadow.a > 0) {
                // Light comes from the top left: the shadow falls down and to the right.
                TextDraw under = draw;
                const float offset = draw.fontPixels * Text::kShadowOffset;
                // Rectangle and pivot move by the same offset, so the shadow of a turned text
                // still falls down and to the right instead of turning with it.
                under.rectMin = draw.rectMin + Vec2{offset, offset};
                under.pivot = draw.pivot + Vec2{offset, offset};
                under.color = shadow;
                target.DrawText(under);
            }
            target.DrawText(draw);
            ++stats_.texts;
        }
    }
}

Renderer::Fitted Renderer::Fit(RenderTarget& target, const Text& text, Vec2 box, float fontPixels) {
    // A new entry has an empty source, and the caller passes only non-empty text, so the
    // comparison below fails and the layout is made.
    Layout& layout = layouts_[&text];
    // Stamped even when the layout is reused, or Render would discard one that is still drawn.
    layout.used = frame_;
    if (layout.source != text.text || !(layout.box == box) || layout.fontPixels != fontPixels ||
        layout.lineSpacing != text.lineSpacing || layout.bold != text.bold || layout.wrap != text.wrap ||
        layout.shrink != text.shrinkToFit) {
        layout.source = text.text;
        layout.box = box;
        layout.fontPixels = fontPixels;
        layout.lineSpacing = text.lineSpacing;
        layout.bold = text.bold;
        layout.wrap = text.wrap;
        layout.shrink = text.shrinkToFit;
        const bool bold = text.bold;
        layout.fitted = FitText(
            text.text, box, fontPixels, text.lineSpacing, text.wrap, text.shrinkToFit,
            [&target, bold](std::string_view line, float pixels) {
                return target.LineWidth(line, pixels, bold);
            },
            layout.lines);
    }
    return {layout.lines, layout.fitted};
}

} // namespace platform
