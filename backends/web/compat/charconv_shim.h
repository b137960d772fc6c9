// The floating-point conversions of <charconv> that the C++ library of Debian's emscripten
// (3.1.x) lacks, with the standard's meaning, so that the same text gives the same numbers and
// the same numbers the same text as on the desktop. compat/charconv puts them in std for the
// WebAssembly build; tests/unit/web_charconv_test.cpp holds them against the desktop's library.
//  - parse(first, last, double& / float&): from_chars in the general format (no leading white
//    space or '+', no hexadecimal), "inf", "infinity" and "nan" in any case; out of range
//    leaves the value alone and says so;
//  - format(first, last, double / float): to_chars's shortest text that reads back as the same
//    value, in fixed or scientific notation, whichever is shorter (fixed on a tie; a whole
//    number in fixed notation with its own digits).
#pragma once

#include <cerrno>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace escape_compat {

inline bool startsNoCase(const char* p, const char* last, const char* word) {
    for (; *word; ++word, ++p)
        if (p == last || (*p | 0x20) != *word) return false;
    return true;
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The end of the number at `first` in the general format, or `first` when there is none.
inline const char* numberEnd(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    if (startsNoCase(p, last, "infinity")) return p + 8;
    if (startsNoCase(p, last, "inf")) return p + 3;
    if (startsNoCase(p, last, "nan")) {
        const char* q = p + 3;
        if (q != last && *q == '(') {
            const char* r = q + 1;
            while (r != last && (isDigit(*r) || ((*r | 0x20) >= 'a' && (*r | 0x20) <= 'z') || *r == '_')) ++r;
            if (r != last && *r == ')') return r + 1;
        }
        return q;
    }
    const char* digits = p;
    while (p != last && isDigit(*p)) ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* frac = ++p;
        while (p != last && isDigit(*p)) ++p;
        any = any || p != frac;
    }
    if (!any) return first;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        if (q != last && isDigit(*q)) {
            while (q != last && isDigit(*q)) ++q;
            p = q;
        }
    }
    return p;
}

template <class T>
std::from_chars_result parse(const char* first, const char* last, T& value) {
    const char* end = numberEnd(first, last);
    if (end == first) return {first, std::errc::invalid_argument};
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const T v = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(text.c_str(), &stop)) : static_cast<T>(std::strtod(text.c_str(), &stop));
    if (stop != text.c_str() + text.size()) return {first, std::errc::invalid_argument};
    if (errno == ERANGE) return {end, std::errc::result_out_of_range};
    value = v;
    return {end, std::errc()};
}

template <class T>
std::to_chars_result format(char* first, char* last, T value) {
    char sci[48];
    if (value != value || value - value != value - value) {  // nan, inf
        std::snprintf(sci, sizeof sci, "%g", static_cast<double>(value));
    } else {
        // The fewest significant digits that read back as the same value.
        int precision = 1;
        for (; precision <= 17; ++precision) {
            std::snprintf(sci, sizeof sci, "%.*e", precision - 1, static_cast<double>(value));
            const T back = sizeof(T) == sizeof(float) ? static_cast<T>(std::strtof(sci, nullptr)) : static_cast<T>(std::strtod(sci, nullptr));
            if (back == value) break;
        }
        // sci is "[-]d[.ddd]e±XX": its digits and exponent also give the fixed form.
        const char* s = sci;
        std::string sign, digits;
        if (*s == '-') sign = *s++;
        for (; *s && *s != 'e'; ++s)
            if (*s != '.') digits += *s;
        const int exponent = std::atoi(s + 1);
        while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
        std::string fixed = sign;
        if (exponent >= 0) {
            const std::size_t whole = static_cast<std::size_t>(exponent) + 1;
            if (digits.size() <= whole) {
                // A whole number: of the texts as short, the one nearest the value, its own digits.
                char exact[352];
                std::snprintf(exact, sizeof exact, "%.0f", static_cast<double>(value));
                fixed = exact;
            } else {
                fixed.append(digits, 0, whole).append(1, '.').append(digits, whole, std::string::npos);
            }
        } else {
            fixed.append("0.").append(static_cast<std::size_t>(-exponent - 1), '0').append(digits);
        }
        std::string scientific = sign;
        scientific.append(digits, 0, 1);
        if (digits.size() > 1) scientific.append(1, '.').append(digits, 1, std::string::npos);
        char exp[16];
        std::snprintf(exp, sizeof exp, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
        scientific.append(exp);
        const std::string& best = scientific.size() < fixed.size() ? scientific : fixed;
        if (best.size() >= sizeof sci) return {last, std::errc::value_too_large};
        std::memcpy(sci, best.c_str(), best.size() + 1);
    }
    const std::size_t n = std::strlen(sci);
    if (static_cast<std::size_t>(last - first) < n) return {last, std::errc::value_too_large};
    std::memcpy(first, sci, n);
    return {first + n, std::errc()};
}

}  // namespace escape_compat
