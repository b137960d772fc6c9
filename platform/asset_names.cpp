// The rule of plain asset names.
#include "platform/asset_names.h"

#include "platform/log.h"

namespace engine {

bool isPlainAssetName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':') return false;
    // No control character of any kind (C0, DEL, C1) and nothing that is not UTF-8: the name
    // becomes a file name and is shown in messages as it is.
    return isPrintable(name);
}

}  // namespace engine
