// Which parts of the output differ between two frames.
#include "backends/sdl/damage.h"

#include <unordered_map>

namespace sdl {

namespace {

// Turns two item lists into a few rectangles to redraw, or the full flag. Items are paired by key,
// the bounds of those that differ are collected, and these spread over inexact items before being
// cut to the output, merged and measured. Empty rectangles are dropped as they are collected.
bool empty(const SDL_Rect& r) { return r.w <= 0 || r.h <= 0; }

// Shared edges count as meeting, so rectangles at x 0 and x 10, both 10 wide, are joined where
// their rows meet too.
bool meets(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x <= b.x + b.w && b.x <= a.x + a.w && a.y <= b.y + b.h && b.y <= a.y + a.h;
}

SDL_Rect join(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect u;
    SDL_UnionRect(&a, &b, &u);
    return u;
}

bool changed(const DrawnItem& a, const DrawnItem& b) {
    return a.look != b.look || a.exact != b.exact || a.bounds.x != b.bounds.x || a.bounds.y != b.bounds.y ||
           a.bounds.w != b.bounds.w || a.bounds.h != b.bounds.h;
}

}  // namespace

Damage compare(const std::vector<DrawnItem>& before, const std::vector<DrawnItem>& now, const SDL_Rect& output) {
    Damage d;
    std::vector<SDL_Rect> rects;
    auto add = [&](const SDL_Rect& r) {
        if (!empty(r)) rects.push_back(r);
    };
    bool same_keys = before.size() == now.size();
    for (std::size_t i = 0; same_keys && i < now.size(); ++i) same_keys = before[i].key == now[i].key;
    if (same_keys) {
        // The usual frame: the same items in the same order, a few of them changed.
        for (std::size_t i = 0; i < now.size(); ++i)
            if (changed(before[i], now[i])) {
                add(before[i].bounds);
                add(now[i].bounds);
            }
    } else {
        std::unordered_map<const void*, std::size_t> was;
        // A repeated key keeps its first index; its second appearance in the new list then finds
        // that same index again and ends in full damage.
        for (std::size_t i = 0; i < before.size(); ++i) was.emplace(before[i].key, i);
        std::vector<bool> kept(before.size(), false);
        std::size_t last = 0;
        bool first = true;
        for (const DrawnItem& n : now) {
            const auto it = was.find(n.key);
            if (it == was.end()) {
                add(n.bounds);
                continue;
            }
            const std::size_t j = it->second;
            // Matched items must keep rising in the old order. From A, B, C to A, C is a plain
            // removal, but C, A finds index 2 and then 0, so everything is redrawn.
            if (!first && j <= last) {
                d.full = true;
                return d;
            }
            first = false;
            last = j;
            kept[j] = true;
            if (changed(before[j], n)) {
                add(before[j].bounds);
                add(n.bounds);
            }
        }
        // Old items that no new one matched are gone, and what they covered must be redrawn.
        for (std::size_t j = 0; j < before.size(); ++j)
            if (!kept[j]) add(before[j].bounds);
    }
    // An inexact item a rectangle touches is redrawn whole, which may touch others.
    std::vector<bool> whole(now.size(), false);
    // Repeats until a pass adds nothing, since one item's bounds may reach another already passed
    // over. It ends because an item is marked whole only once.
    for (bool grew = !rects.empty(); grew;) {
        grew = false;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i].exact || whole[i] || empty(now[i].bounds)) continue;
            for (const SDL_Rect& r : rects)
                if (SDL_HasIntersection(&r, &now[i].bounds)) {
                    whole[i] = grew = true;
                    break;
                }
            // Added after the loop over rects, as growing the vector inside it would invalidate
            // its iterators.
            if (whole[i]) rects.push_back(now[i].bounds);
        }
    }
    // Cut to the output, then merged until no two touch.
    std::vector<SDL_Rect> cut;
    for (const SDL_Rect& r : rects) {
        SDL_Rect c;
        if (SDL_IntersectRect(&r, &output, &c)) cut.push_back(c);
    }
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < cut.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < cut.size(); ++j)
                if (meets(cut[i], cut[j])) {
                    // The joined box can touch rectangles that neither part touched, so the search
                    // starts over after each merge.
                    cut[i] = join(cut[i], cut[j]);
                    cut.erase(cut.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
    long long area = 0;
    for (const SDL_Rect& r : cut) area += static_cast<long long>(r.w) * r.h;
    // Judged after merging, when no rectangles overlap and no area counts twice. For an output of
    // 1920 by 1080, more than 1036800 pixels means a full redraw.
    if (cut.size() > kMostRects || area * 2 > static_cast<long long>(output.w) * output.h) {
        d.full = true;
        return d;
    }
    d.rects = std::move(cut);
    return d;
}

}  // namespace sdl
