// Which sprite and sound names from scene data are accepted. A name becomes a file name inside
// its asset folder, so only a plain name is taken: the loader refuses any other at load time
// and the backends refuse it again before they open a file, by this one rule.
#pragma once

#include <string_view>

namespace engine {

// Not empty, not starting with '.', no '/', '\\' or ':', no control character (C0, DEL or the
// C1 range) and all UTF-8.
bool isPlainAssetName(std::string_view name);

}  // namespace engine
