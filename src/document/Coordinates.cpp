#include <charconv>
#include <cstdint>
#include <optional>
#include <string_view>

#include "document/CsReader.h"
#include "model/Rounding.h"

namespace cse {

namespace {
bool digit(char c) {
    return c >= '0' && c <= '9';
}

const char* skipDigits(const char* p, const char* end) {
    while (p != end && digit(*p))
        ++p;
    return p;
}

// Sign, digits with an optional period and fraction, an optional exponent: the whole
// token and nothing else. This keeps out what the C library would also take (inf, nan,
// hex floats), none of which a .cs file can mean.
bool isPlainReal(std::string_view s) {
    const char* p = s.data();
    const char* const end = p + s.size();
    if (p != end && (*p == '+' || *p == '-')) ++p;
    const char* intEnd = skipDigits(p, end);
    bool mantissa = intEnd != p;
    p = intEnd;
    if (p != end && *p == '.') {
        const char* fracEnd = skipDigits(p + 1, end);
        mantissa = mantissa || fracEnd != p + 1;
        p = fracEnd;
    }
    if (!mantissa) return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        const char* expEnd = skipDigits(p, end);
        if (expEnd == p) return false;
        p = expEnd;
    }
    return p == end;
}

// The form nearly every coordinate has: a sign, at most 16 significant digits before the
// period, at most two after it, nothing else. Its units are an exact integer, the one the general
// path below also rounds to, got without the C library's conversion, which was the cost of
// reading an element line. Nothing when the token has another form.
std::optional<int64_t> exactUnits(std::string_view token) {
    const char* p = token.data();
    const char* const end = p + token.size();
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) {
        negative = *p == '-';
        ++p;
    }
    const char* const first = p;
    while (p != end && *p == '0')
        ++p;
    const char* const significant = p;
    // Up to 16 digits are taken; a 17th sends the token down the general path.
    const char* const last = significant + std::min<std::ptrdiff_t>(end - significant, 16);
    int64_t units = 0;
    for (; p != last && digit(*p); ++p)
        units = units * 10 + (*p - '0');
    if (p != end && digit(*p)) return std::nullopt;
    bool digits = p != first;
    int scale = 2;
    if (p != end && *p == '.') {
        for (++p; scale > 0 && p != end; --scale, ++p) {
            if (!digit(*p)) return std::nullopt;
            units = units * 10 + (*p - '0');
            digits = true;
        }
    }
    if (p != end || !digits) return std::nullopt;
    for (; scale > 0; --scale)
        units *= 10;
    return negative ? -units : units;
}
} // namespace

int32_t parseCoordinate(std::string_view token) {
    if (const auto units = exactUnits(token))
        return *units >= INT32_MIN && *units <= INT32_MAX ? static_cast<int32_t>(*units) : 0;
    if (!isPlainReal(token)) return 0;
    const char* first = token.data();
    const char* last = first + token.size();
    if (*first == '+') ++first; // from_chars takes no plus sign
    long double value = 0;
    if (std::from_chars(first, last, value).ec != std::errc()) return 0; // beyond long double
    // The units are the value rounded half to even, so exactly the values in
    // [INT32_MIN - 0.5, INT32_MAX + 0.5) round into 32 bits; both bounds are exact in a
    // long double.
    const long double units = value * 100.0L;
    if (!(units >= -2147483648.5L && units < 2147483647.5L)) return 0;
    return roundHalfEven(units);
}

} // namespace cse
