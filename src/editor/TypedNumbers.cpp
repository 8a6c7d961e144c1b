/*
 * Reads typed numbers strictly: blanks are trimmed, one leading plus is dropped, and
 * `std::from_chars` must then use up the whole text, so "12x" gives nothing. The locale plays no
 * part, and the decimal sign is the point.
 */
#include "editor/TypedNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace cse {

std::string typedText(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    // Without this, `substr` would throw on a text of blanks alone.
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<double> typedReal(const std::string& text) {
    std::string t = typedText(text);
    // from_chars takes no plus sign; one is allowed, before digits only.
    if (!t.empty() && t[0] == '+') {
        t.erase(0, 1);
        // Otherwise "+-5" would pass as -5 once its plus is gone.
        if (t.empty() || t[0] == '-' || t[0] == '+') return std::nullopt;
    }
    if (t.empty()) return std::nullopt;
    // Only digits, a point, signs and exponents: from_chars also reads "inf" and "nan".
    for (const char c : t)
        if (!((c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == 'e' || c == 'E'))
            return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // "1e999" fails here with a range error.
    if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> typedWhole(const std::string& text) {
    std::string t = typedText(text);
    if (!t.empty() && t[0] == '+') {
        t.erase(0, 1);
        if (t.empty() || t[0] == '-' || t[0] == '+') return std::nullopt;
    }
    int value = 0;
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // "1.5" is refused because reading stops at the point.
    if (t.empty() || error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return value;
}

} // namespace cse
