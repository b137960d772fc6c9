// The rule of plain asset names.
#include "platform/asset_names.h"

namespace engine {

bool isPlainAssetName(std::string_view name) {
    if (name.empty() || name.front() == '.') return false;
    for (char c : name)
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20) return false;
    return true;
}

}  // namespace engine
