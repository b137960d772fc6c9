// The seven outside links the menu opens: settings of the build, handed over by the app at
// start, so that no address lives in code or scenes.
#pragma once

#include <array>
#include <string>

namespace shell {

struct OutsideLinks {
    std::string walkthrough;                // the walkthrough video
    std::string home;                       // the maker's web page
    std::array<std::string, 5> more_games;  // store pages of the maker's five other games
};

void setOutsideLinks(OutsideLinks links);
const OutsideLinks& outsideLinks();

}  // namespace shell
