// Label text through SDL2_ttf. Each distinct text, pixel size, wrap width and alignment is
// rendered once, in white, and tinted when drawn, so a fading or recoloured label is never
// rendered again; entries unused for a while are dropped so a changing clock keeps memory flat.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/log.h"
#include "platform/widgets.h"

namespace sdl {

using Align = engine::TextAlign;

class TextCache {
public:
    struct Text {
        SDL_Texture* texture = nullptr;
        int width = 0;  // the size to draw it at; its texture is smaller when its render was capped
        int height = 0;
    };

    // `font_file` is read once; a missing or broken font is logged once and draws no text.
    TextCache(engine::Log& log, SDL_Renderer* renderer, std::string font_file);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The text rendered at `pixel_size`, wrapped at `wrap_width` pixels (0: at line breaks
    // only); null for empty text or no font. A text larger than a render's caps (its glyphs'
    // size and its pixels in all) is rendered within them and drawn stretched.
    const Text* get(const std::string& text, int pixel_size, int wrap_width, Align align);
    // Ends a frame: drops what has not been drawn for a while.
    void endFrame();

    std::size_t size() const { return _entries.size(); }
    std::size_t renders() const { return _renders; }

private:
    struct Entry {
        Text text;
        unsigned long last_used = 0;
    };
    TTF_Font* font(int pixel_size);

    static constexpr unsigned long kKeepFrames = 120;
    static constexpr std::size_t kMaxFonts = 8;

    engine::Log& _log;
    SDL_Renderer* _renderer;
    std::string _font_file;
    std::string _font_data;
    bool _font_failed = false;
    bool _ttf = false;
    bool _said_too_large = false;
    std::list<std::pair<int, TTF_Font*>> _fonts;  // most recently used first
    std::unordered_map<std::string, Entry> _entries;
    unsigned long _frame = 0;
    std::size_t _renders = 0;
};

}  // namespace sdl
