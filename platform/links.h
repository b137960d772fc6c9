// The one rule for an outside link that may be handed to the system: an absolute https address
// with a host, written in plain URL characters. The settings check their links with it at start,
// and the link opener checks again before the system sees an address, so a link that reaches
// the system by any path has passed the same test.
#pragma once

#include <string_view>

namespace engine {

// True for "https://HOST[:PORT][/PATH][?QUERY][#FRAGMENT]": the scheme in lower case; a host
// of letters, digits, dots and hyphens (no user part, so "https://bank.example@evil" is
// refused); a port of digits; and after it only the characters a URL may hold unescaped, or
// %XX escapes. White space, control and non-ASCII bytes, quotes, angle brackets and
// backslashes are refused: the address goes to the system's handler as it is, and any of them
// could split it or change what it names.
bool isHttpsUrl(std::string_view url);

}  // namespace engine
