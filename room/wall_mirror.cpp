// A wall's small copy of what a close-up shows: the schema and the copy rule.
#include "room/wall_mirror.h"

#include <algorithm>
#include <string>

#include "platform/scene.h"
#include "platform/widgets.h"

namespace {

// The world position of `at` in `from`'s rectangle, carried to the same place in `to`'s.
engine::Vec2 mapped(engine::Vec2 at, const engine::SceneObject& from, const engine::SceneObject& to) {
    const engine::Vec2 f = from.position(), t = to.position();
    const engine::Vec2 fs = from.size(), ts = to.size();
    return {t.x + (at.x - f.x) * ts.x / fs.x, t.y + (at.y - f.y) * ts.y / fs.y};
}

bool hasArea(const engine::SceneObject* o) { return o && o->size().x > 0.0f && o->size().y > 0.0f; }

}  // namespace

const engine::Schema& WallMirror::schemaTable() {
    static const engine::Schema s =
        engine::SchemaOf<WallMirror>("WallMirror")
            .field("sources", &WallMirror::sources)
            .field("copies", &WallMirror::copies)
            .check([](const WallMirror& m, engine::Resolver& r) {
                // Checked once every field is bound, whichever order the file gives them in.
                r.later([&m](engine::Resolver& later) {
                    if (m.sources.size() != m.copies.size())
                        later.fault("expected as many copies as sources (" +
                                    std::to_string(m.sources.size()) + "), got " +
                                    std::to_string(m.copies.size()));
                    if (m.position && !(hasArea(m.sourceFrame) && hasArea(m.copyFrame)))
                        later.fault("position needs a sourceFrame and a copyFrame, each with a size");
                });
            })
            .field("active", &WallMirror::active)
            .field("inverse", &WallMirror::inverse)
            .field("position", &WallMirror::position)
            .field("scale", &WallMirror::scale)
            .field("colour", &WallMirror::colour)
            .field("sourceFrame", &WallMirror::sourceFrame)
            .field("copyFrame", &WallMirror::copyFrame)
            .build();
    return s;
}

void WallMirror::Start() {
    _images.clear();
    if (!colour) return;
    for (std::size_t i = 0; i < std::min(sources.size(), copies.size()); ++i)
        _images.push_back({sources[i] ? sources[i]->get<engine::ImageWidget>() : nullptr,
                           copies[i] ? copies[i]->get<engine::ImageWidget>() : nullptr});
}

void WallMirror::Update() {
    const std::size_t n = std::min(sources.size(), copies.size());
    const bool place = position && hasArea(sourceFrame) && hasArea(copyFrame);
    for (std::size_t i = 0; i < n; ++i) {
        const engine::SceneObject* from = sources[i];
        engine::SceneObject* to = copies[i];
        if (!from || !to) continue;
        // Each write only where the copy differs: most frames nothing changes, and an object
        // left as it was is one the renderer need not look at again.
        if (const bool shown = from->active() != inverse; active && to->active() != shown) to->setActive(shown);
        if (place) {
            const engine::Vec2 at = mapped(from->position(), *sourceFrame, *copyFrame);
            if (to->position() != at) to->setPosition(at);
        }
        if (scale && to->localScale() != from->localScale()) to->setLocalScale(from->localScale());
        if (i < _images.size()) {
            const auto [a, b] = _images[i];
            if (a && b && b->colour != a->colour) b->colour = a->colour;
        }
    }
}
