// The WebAssembly build's floating-point <charconv> (backends/web/compat/charconv_shim.h) gives
// what the desktop's library gives: the same numbers from the same text, and the same text for
// the same numbers, so that scripts, options and logged figures agree between the builds.
#include "backends/web/compat/charconv_shim.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The reference side: std::to_chars writes no terminating null, so the string ends at the pointer
// it returns.
template <class T>
std::string desktop(T v) {
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

// The same path through the shim. The error check is an EXPECT, so after a failure the text is
// still built and compared with desktop's.
template <class T>
std::string web(T v) {
    char buf[64];
    const auto r = escape_compat::format(buf, buf + sizeof buf, v);
    EXPECT_EQ(r.ec, std::errc());
    return std::string(buf, r.ptr);
}

TEST(WebCharconv, WritesTheDesktopsShortestText) {
    // Both notations, the ties between them, whole numbers past a double's digits, the extremes.
    const double cases[] = {0.0, -0.0, 1, -1, 90, 100, 1920, 1e6, 123456789, 1e15, 1e16, 1e17, 1e21, 1e22,
                            0.1, 0.25, 2.5, 1.0 / 3, 0.0001, 1e-5, 1e-7, 5e-324, 1.7976931348623157e308,
                            3256937983961036488704.0, -5088143117563430912.0,
                            std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity()};
    for (double v : cases) {
        EXPECT_EQ(web(v), desktop(v)) << v;
        // A float has its own shortest digits: 0.1f is written 0.1, but widened to double it would
        // need 0.10000000149011612.
        EXPECT_EQ(web(static_cast<float>(v)), desktop(static_cast<float>(v))) << v;
    }
    // The fixed seed gives the same sequence of numbers on every run, so a mismatch can be
    // reproduced.
    std::mt19937_64 rng(7);
    for (int i = 0; i < 20000; ++i) {
        const std::uint64_t bits = rng();
        double v;
        // Random bits, not random values, reach every size of exponent, subnormals and infinities
        // included.
        std::memcpy(&v, &bits, sizeof v);
        if (std::isnan(v)) continue;
        ASSERT_EQ(web(v), desktop(v));
        ASSERT_EQ(web(static_cast<float>(v)), desktop(static_cast<float>(v)));
        // Everyday figures, which random bits seldom give: 0 to 99999 over 1 to 1000, the added 1
        // keeping the divisor from zero.
        const double plain = static_cast<double>(rng() % 100000) / static_cast<double>(1 + rng() % 1000);
        ASSERT_EQ(web(plain), desktop(plain));
    }
}

TEST(WebCharconv, TooSmallABufferIsRefused) {
    // 1234.5 takes six characters, twice what fits here.
    char buf[3];
    EXPECT_EQ(escape_compat::format(buf, buf + sizeof buf, 1234.5).ec, std::errc::value_too_large);
}

TEST(WebCharconv, ReadsWhatTheDesktopReadsAndStopsWhereItStops) {
    const char* cases[] = {"1.5", "-2", "+3", "0x10", " 4", ".5", "5.", "e5", "1e", "1e+", "1e+2x", "inf", "-Infinity",
                           "infinit", "nan", "NaN(abc)", "nan(", "1.5.2", "-", "", ".", "-.", "1e400", "-1e400",
                           "12abc", "0.000001", "123456789012345678901234567890"};
    for (const char* text : cases) {
        const char* end = text + std::strlen(text);
        // from_chars leaves its output alone on failure, so for "e5" or "1e400" both must still
        // hold 7; a parser that stored zero or infinity would fail the comparison below.
        double d = 7, w = 7;
        const auto rd = std::from_chars(text, end, d);
        const auto rw = escape_compat::parse(text, end, w);
        // The stopping point counts as much as the value: "1e+" is read as 1 and stops after one
        // character, while "1e+2x" stops after four.
        EXPECT_EQ(rw.ptr - text, rd.ptr - text) << '"' << text << '"';
        EXPECT_EQ(rw.ec, rd.ec) << '"' << text << '"';
        // NaN never equals itself, so two NaNs need their own test to count as agreement.
        EXPECT_TRUE(w == d || (std::isnan(w) && std::isnan(d))) << '"' << text << "\": " << w << " vs " << d;
        float df = 7, wf = 7;
        const auto rdf = std::from_chars(text, end, df);
        const auto rwf = escape_compat::parse(text, end, wf);
        EXPECT_EQ(rwf.ptr - text, rdf.ptr - text) << '"' << text << '"';
        EXPECT_EQ(rwf.ec, rdf.ec) << '"' << text << '"';
    }
}

}  // namespace
