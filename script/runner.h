// The commands a walkthrough may give, as one table read both by the checks before the first
// line runs (each command's words and what each argument is, which gives its arity) and by the
// runner that plays them (runner.cpp).
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>

#include "script/checks.h"
#include "script/script.h"

namespace script::detail {

class Runner;

struct CommandRow {
    std::string_view name;  // the command word, or "expect KIND"
    std::array<Arg, 5> args;
    std::string (Runner::*run)(const Command&);

    constexpr int arity() const {
        int n = 0;
        while (n < static_cast<int>(args.size()) && args[n] != Arg::None) ++n;
        return n;
    }
};

std::span<const CommandRow> commandRows();

}  // namespace script::detail
