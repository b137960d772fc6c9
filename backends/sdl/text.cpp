// Label text through SDL2_ttf.
#include "backends/sdl/text.h"

#include <fstream>
#include <algorithm>

namespace sdl {

TextCache::TextCache(engine::Log& log, SDL_Renderer* renderer, std::string font_file)
    : _log(log), _renderer(renderer), _font_file(std::move(font_file)) {
    // TTF_Init counts its callers: each cache holds the library open until it goes.
    if (TTF_Init() != 0) {
        _log.write(std::string("labels are not drawn: the font library failed: ") + TTF_GetError());
        _font_failed = true;
        return;
    }
    _ttf = true;
    std::ifstream in(_font_file, std::ios::binary);
    if (!in) {
        _log.write("labels are not drawn: no font file " + _font_file);
        _font_failed = true;
        return;
    }
    in.seekg(0, std::ios::end);
    _font_data.resize(static_cast<std::size_t>(std::max<std::streamoff>(0, in.tellg())));
    in.seekg(0);
    in.read(reinterpret_cast<char*>(_font_data.data()), static_cast<std::streamsize>(_font_data.size()));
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
    if (TTF_Font* f = font(pixel_size)) {
        TTF_SetFontWrappedAlign(f, align == Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                   : align == Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                           : TTF_WRAPPED_ALIGN_CENTER);
        const SDL_Colour white{255, 255, 255, 255};
        SDL_Surface* s = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), white,
                                                        static_cast<Uint32>(std::max(0, wrap_width)));
        ++_renders;
        if (s) {
            e.text.texture = SDL_CreateTextureFromSurface(_renderer, s);
            e.text.width = s->w;
            e.text.height = s->h;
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
