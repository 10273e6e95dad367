#pragma once
// A RenderTarget that keeps every call, for checking what the renderer asks of a backend.

#include "platform/render/RenderTarget.h"
#include "platform/render/Sprite.h"

#include <string>
#include <string_view>
#include <vector>

namespace test {

class RecordingTarget final : public platform::RenderTarget {
public:
    struct Call {
        std::string what; // "sprite NAME" ("sprite -" for a plain rectangle), "text TEXT", "push", "pop"
        platform::SpriteDraw sprite;
        platform::TextDraw text; // its string is copied into `what`
        platform::ClipRect clip;
    };

    explicit RecordingTarget(platform::Vec2 size) : size_(size) {}

    platform::Vec2 size() const override { return size_; }
    void BeginFrame(platform::Color clear) override {
        calls.clear();
        cleared = clear;
    }
    void DrawSprite(const platform::SpriteDraw& d) override {
        Call c;
        c.what = "sprite " + (d.sprite ? d.sprite->path : std::string("-"));
        c.sprite = d;
        calls.push_back(c);
    }
    void DrawText(const platform::TextDraw& d) override {
        Call c;
        c.what = "text " + std::string(d.text);
        c.text = d;
        c.text.text = {};
        calls.push_back(c);
    }
    // Every character (UTF-8 sequence) is `charWidth` line heights wide.
    float LineWidth(std::string_view line, float fontPixels, bool) override {
        float chars = 0;
        for (char c : line)
            chars += (static_cast<unsigned char>(c) & 0xC0) == 0x80 ? 0 : 1;
        return chars * charWidth * fontPixels;
    }
    void PushClip(const platform::ClipRect& r) override {
        Call c;
        c.what = "push";
        c.clip = r;
        calls.push_back(c);
    }
    void PopClip() override { calls.push_back({"pop", {}, {}, {}}); }
    void EndFrame() override { ended = true; }

    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            out.push_back(c.what);
        return out;
    }

    std::vector<Call> calls;
    float charWidth = 0.5f;
    platform::Color cleared;
    bool ended = false;

private:
    platform::Vec2 size_;
};

} // namespace test
