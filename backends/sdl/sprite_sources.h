// The SVG files of a sprites folder: `NAME.svg` is sprite NAME, read (bounded) from any thread
// and kept with its design size. Once a sprite is rasterised its text may be let go (release()):
// the size stays known and the file is read again only when another raster of it is wanted. A sprite that cannot be drawn (a name that is not a
// plain file name, a missing, oversized or unreadable file, a file with a NUL byte, a size the
// file does not declare or declares negative or out of range) is kept as missing and logged
// once with its name.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <unordered_map>

#include "backends/sdl/guarded.h"
#include "platform/log.h"

namespace sdl {

// A design size beyond this many canvas pixels a side is taken for a broken file: no screen
// shows such a sprite at its design size, and the arithmetic of scaling it stays far from
// overflow.
inline constexpr double kMaxDesignSide = 65536.0;

struct SpriteSource {
    std::string svg;
    int width = 0;  // design size: the SVG's own width and height, in canvas pixels
    int height = 0;
    bool missing = false;
};

// The sprite `name` of the sprites folder `folder`, read and sized by the rules above: `why`
// says why it cannot be drawn, empty when it can. Any thread.
std::shared_ptr<SpriteSource> readSpriteSource(const std::string& folder, const std::string& name, std::string& why);

// Whether the rasteriser can draw the sprite: empty when it can, else why not. The file is
// read as above and drawn small; what the rasteriser refuses (a size it cannot read, say) is a
// fault here rather than a sprite missing from the game. Any thread.
std::string spriteFault(const std::string& folder, const std::string& name);

class SpriteSources {
public:
    SpriteSources(engine::Log& log, std::string folder);

    // The sprite's source, read on the first call, and again after a release() when
    // `with_text`; without it the text may be empty (the design size and `missing` always
    // hold). Any thread.
    std::shared_ptr<const SpriteSource> get(const std::string& name, bool with_text = true);
    // Lets go of the sprite's text, keeping its size. Any thread.
    void release(const std::string& name);
    // The SVG text held, in bytes, over all sprites.
    std::size_t heldBytes();
    // Logs that the sprite is not drawn, and why, unless that was said of it already.
    void report(const std::string& name, const std::string& why);

private:
    struct Table {
        std::unordered_map<std::string, std::shared_ptr<const SpriteSource>> sources;
        std::set<std::string> reported;
    };
    engine::Log& _log;
    std::string _folder;
    Guarded<Table> _table;
};

}  // namespace sdl
