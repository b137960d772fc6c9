// Label text through SDL2_ttf.
#include "backends/sdl/text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/files.h"

namespace sdl {

namespace {

// A label's text is rendered at most this large, in glyph pixels and in the pixels of the whole
// text: beyond them it is rendered smaller and drawn stretched to its size, so one label of
// absurd size (a font size of 30000, or a label under a scale of 1000) costs a bounded time and
// memory instead of seconds and gigabytes.
constexpr int kMaxPixelSize = 512;
constexpr double kMaxTextPixels = 1 << 23;  // 32 MiB of ARGB
constexpr double kMaxTextSide = 16384;      // the largest texture most renderers take

// The size the text takes rendered at the font's size and wrapped at `wrap` pixels (0: at line
// breaks only), in pixels: measured line by line, each wrapped line counted as full. An
// estimate (words may wrap a line early), close enough to keep the render near its caps.
struct Extent {
    double width = 0.0, height = 0.0;
};
Extent measure(TTF_Font* font, std::string_view text, int wrap) {
    double widest = 0.0, lines = 0.0;
    for (std::size_t start = 0; start <= text.size();) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        int w = 0;
        const std::string line(text.substr(start, end - start));
        if (!line.empty()) TTF_SizeUTF8(font, line.c_str(), &w, nullptr);
        widest = std::max(widest, static_cast<double>(w));
        lines += wrap > 0 ? std::max(1.0, std::ceil(static_cast<double>(w) / wrap)) : 1.0;
        start = end + 1;
    }
    // Wrapped text is rendered as wide as its wrap width.
    return {wrap > 0 ? wrap : widest, lines * TTF_FontLineSkip(font)};
}

int wrapAt(int wrap_width, double k) {
    return wrap_width > 0 ? std::max(1, static_cast<int>(std::lround(wrap_width * k))) : 0;
}

}  // namespace

TextCache::TextCache(engine::Log& log, SDL_Renderer* renderer, std::string font_file)
    : _log(log), _renderer(renderer), _font_file(std::move(font_file)) {
    // TTF_Init counts its callers: each cache holds the library open until it goes.
    if (TTF_Init() != 0) {
        _log.write(std::string("labels are not drawn: the font library failed: ") + TTF_GetError());
        _font_failed = true;
        return;
    }
    _ttf = true;
    std::string error;
    auto data = engine::readBoundedFile(_font_file, engine::kMaxFontBytes, error);
    if (!data) {
        _log.write("labels are not drawn: font " + _font_file + ": " + error);
        _font_failed = true;
        return;
    }
    _font_data = std::move(*data);
}

TextCache::~TextCache() {
    for (auto& [key, e] : _entries) SDL_DestroyTexture(e.text.texture);
    for (auto& [px, f] : _fonts) TTF_CloseFont(f);
    if (_ttf) TTF_Quit();
}

TTF_Font* TextCache::font(int pixel_size) {
    if (_font_failed) return nullptr;
    for (auto it = _fonts.begin(); it != _fonts.end(); ++it)
        if (it->first == pixel_size) {
            _fonts.splice(_fonts.begin(), _fonts, it);
            return it->second;
        }
    SDL_RWops* rw = SDL_RWFromConstMem(_font_data.data(), static_cast<int>(_font_data.size()));
    TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixel_size) : nullptr;
    if (!f) {
        _log.write("labels are not drawn: the font " + _font_file + " does not load: " + TTF_GetError());
        _font_failed = true;
        return nullptr;
    }
    _fonts.emplace_front(pixel_size, f);
    if (_fonts.size() > kMaxFonts) {
        TTF_CloseFont(_fonts.back().second);
        _fonts.pop_back();
    }
    return f;
}

const TextCache::Text* TextCache::get(const std::string& text, int pixel_size, int wrap_width,
                                      Align align) {
    if (text.empty() || pixel_size <= 0 || _font_failed) return nullptr;
    std::string key = std::to_string(pixel_size) + '|' + std::to_string(wrap_width) + '|' +
                      std::to_string(static_cast<int>(align)) + '|' + text;
    if (auto it = _entries.find(key); it != _entries.end()) {
        it->second.last_used = _frame;
        return it->second.text.texture ? &it->second.text : nullptr;
    }
    Entry e;
    e.last_used = _frame;
    // Rendered at `px` = `pixel_size` x `k`, wrapped at the wrap width x `k`, drawn at 1 / `k`.
    int px = std::min(pixel_size, kMaxPixelSize);
    TTF_Font* f = font(px);
    if (f) {
        const Extent size = measure(f, text, wrapAt(wrap_width, static_cast<double>(px) / pixel_size));
        const double shrink = std::min({1.0, std::sqrt(kMaxTextPixels / std::max(1.0, size.width * size.height)),
                                        kMaxTextSide / std::max(1.0, size.width),
                                        kMaxTextSide / std::max(1.0, size.height)});
        if (shrink < 1.0) {
            px = static_cast<int>(px * shrink);
            f = px >= 1 ? font(px) : nullptr;
            if (px < 1 && !_said_too_large) {
                _log.write("a label of " + std::to_string(text.size()) +
                           " bytes is not drawn: its text is too large to render at any size");
                _said_too_large = true;
            }
        }
    }
    if (f) {
        const double k = static_cast<double>(px) / pixel_size;
        TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
        const SDL_Colour white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                                        static_cast<Uint32>(wrapAt(wrap_width, k)));
        ++_renders;
        if (s) {
            e.text.texture = SDL_CreateTextureFromSurface(_renderer, s);
            e.text.width = static_cast<int>(std::lround(s->w / k));
            e.text.height = static_cast<int>(std::lround(s->h / k));
            SDL_FreeSurface(s);
            if (e.text.texture) SDL_SetTextureBlendMode(e.text.texture, SDL_BLENDMODE_BLEND);
        }
    }
    auto [it, inserted] = _entries.emplace(std::move(key), e);
    return it->second.text.texture ? &it->second.text : nullptr;
}

void TextCache::endFrame() {
    ++_frame;
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.last_used > kKeepFrames) {
            SDL_DestroyTexture(it->second.text.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace sdl
