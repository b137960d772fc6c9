// The outside links of the build.
#include "shell/outside_links.h"

namespace shell {

namespace {
OutsideLinks& links() {
    static OutsideLinks l;
    return l;
}
}  // namespace

void setOutsideLinks(OutsideLinks l) { links() = std::move(l); }
const OutsideLinks& outsideLinks() { return links(); }

}  // namespace shell
