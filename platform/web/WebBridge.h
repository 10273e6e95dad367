#pragma once
// The page's side of the web backend: functions written in JavaScript (platform/web/library.js,
// which forwards to the page runtime in platform/web/runtime.js) and called from C++.
// Coordinates are canvas pixels, origin top-left, y downward; colours are 0..1, straight alpha.

#include <cstdint>

extern "C" {

// --- the canvas --------------------------------------------------------------------------
int web_canvas_width();
int web_canvas_height();
// Sets the canvas's own pixel size (a script's screenshots); 0 x 0 gives it back to the page.
void web_canvas_force_size(int width, int height);
void web_begin_frame(float r, float g, float b, float a);
// A picture from its SVG text; returns its id (1, 2, ...). The page decodes it; until then it
// draws nothing.
int web_sprite(const char* svg, int length);
// Draws the part u0..u1 x v0..v1 of a picture rasterised at rasterWidth x rasterHeight pixels.
// `m` (6 floats: a b c d e f) maps picture coordinates 0..1 to the canvas:
// x = a u + c v + e, y = b u + d v + f. `clip` (count x, y pairs) limits it to a polygon, or is
// null. `upright`: m is an unturned scale (mirrored where negative), drawn at whole-pixel edges.
void web_draw_sprite(int sprite, float rasterWidth, float rasterHeight, float u0, float v0, float u1,
                     float v1, const float* m, float r, float g, float b, float a, const float* clip,
                     int count, int upright);
// Fills a polygon of `count` x, y pairs.
void web_fill_polygon(const float* points, int count, float r, float g, float b, float a);
// A text label (lines at '\n'); see platform::TextDraw for the meaning of each value.
void web_draw_text(const char* text, int length, float fontPixels, float lineSpacing, int bold, float r,
                   float g, float b, float a, float rectX, float rectY, float rectWidth, float rectHeight,
                   float alignX, float alignY, float pivotX, float pivotY, float rotation);
// The width in canvas pixels that web_draw_text gives one line (no '\n').
float web_text_width(const char* text, int length, float fontPixels, int bold);
void web_push_clip(float x, float y, float width, float height);
void web_pop_clip();
void web_end_frame();

// --- sound ------------------------------------------------------------------------------
// A clip of 16-bit samples (frames x channels, interleaved); returns its id.
int web_audio_clip(const std::int16_t* samples, int frames, int channels, int sampleRate);
// A sound the page fetches itself from `url` (relative to the page); returns its id, the same
// for the same url.
int web_audio_stream(const char* url);
void web_voice_start(unsigned voice, int clip, float volume, int loop, int muted, int paused, int lowPass,
                     float cutoffHz);
void web_voice_stop(unsigned voice);
void web_voice_paused(unsigned voice, int paused);
void web_voice_volume(unsigned voice, float volume);
void web_voice_muted(unsigned voice, int muted);
void web_voice_low_pass(unsigned voice, int on, float cutoffHz);

// --- the page -----------------------------------------------------------------------------
// Whether the game may start: the fonts it preloads are loaded (for a test driver's script, also
// every picture decoded). The loading screen stays over the game until every picture is.
int web_page_ready();
// Starts loading the pictures of `artDirectory` and the fonts, showing the loading bar; the
// streamed sounds (NAME.streamed) under the content roots (`roots`, one a line) are fetched in
// the background once the game has started.
void web_page_preload(const char* artDirectory, const char* roots);
// Whether the game waits: the page hidden (another tab, the phone locked, another app in front)
// or a phone holding it sideways (the page asks to turn it upright).
int web_page_hidden();
// A finished script: its exit status and what it printed; shown in the page for test drivers.
void web_page_script_done(int status);
// Writes the canvas as a PNG file at `path` and keeps it on the page under that name for test
// drivers; 0 when the file cannot be written.
int web_page_keep_canvas(const char* path);
// Frame costs for the page's statistics, milliseconds.
void web_page_frame_cost(double logicMs, double drawMs);

// --- the clipboard and the player's files (platform/web/exchange.js) ----------------------------
// Puts `text` on the clipboard; 0 when the browser offers no way to.
int web_exchange_copy(const char* text);
// Downloads `text` as the file `name`.
void web_exchange_download(const char* name, const char* text);
// Asks the player for a text: `source` 0 the page's paste field, 1 a file (refused above
// `maxBytes`).
void web_exchange_ask(int source, int maxBytes);
// Withdraws the ask: the paste field closes and any answer is dropped.
void web_exchange_cancel();
// The answer's kind once the player has given it: 0 a text, 1 cancelled, 2 failed (the text says
// why); -1 while there is none.
int web_exchange_answer_kind();
// The answer's text, taken (the next kind is -1): a string the caller frees with free().
char* web_exchange_answer_text();
}
