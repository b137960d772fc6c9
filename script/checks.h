// The checks made on every line before the first one runs: what each argument of a command
// is, and whether the words given are such an argument.
#pragma once

#include <cstddef>
#include <vector>

#include "script/script.h"

namespace script::detail {

// What an argument is; each kind has its check before the script runs.
enum class Arg : unsigned char {
    None,     // no argument in this place
    Seconds,  // wait's seconds
    Count,    // a whole number of frames
    Pointer,  // a pointer command's target: an object, x,y, Component.field or op:
    Target,   // an expectation's target: an object, Component.field or op:
    Key,      // the name of a key the backends deliver (engine::kKeyNames)
    Name,     // a file
    Text,     // any text
    Flag,     // yes or no
    Channel,  // a colour channel
    Scale,    // a real
    Field,    // Component.field
    Value,    // the value of the field before it
};

// Checks argument i of a command against what the script may rely on (Knowledge); Malformed
// when it is wrong.
void checkArg(Arg kind, const std::vector<Word>& args, std::size_t i, const Knowledge& k);

}  // namespace script::detail
