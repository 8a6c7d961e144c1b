#include "settings/Settings.h"

#include <cfloat>
#include <charconv>
#include <cmath>
#include <optional>
#include <string_view>
#include <vector>

#include "settings/Profile.h"

namespace cse {

namespace {

constexpr const char* kView = "VIEW";
constexpr const char* kWindow = "WINDOW";

template <typename T> std::optional<T> wholeNumber(std::string_view t, int base = 10) {
    T v{};
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v, base);
    if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    return v;
}

// Up to 32 bits of hexadecimal digits, taken as the bit pattern of a signed 32-bit integer.
std::optional<int32_t> hexBits(std::string_view digits) {
    const auto bits = wholeNumber<uint32_t>(digits, 16);
    if (!bits) return std::nullopt;
    return static_cast<int32_t>(*bits);
}

// "0x"/"0X" starts a hexadecimal number of up to 32 bits, taken as the bit pattern of a
// signed 32-bit integer ("0xFFFFFFFF" is -1), as the class library's conversion did. So does
// "$", which that conversion also took, with an optional sign before it ("-$14" is -20; the
// negation wraps like the 32-bit arithmetic it came from). Anything else must be a whole
// decimal integer with an optional sign that fits 32 bits.
std::optional<int32_t> parseInteger(std::string_view t) {
    if (t.size() > 2 && t[0] == '0' && (t[1] == 'x' || t[1] == 'X')) return hexBits(t.substr(2));
    const bool negative = !t.empty() && t[0] == '-';
    const bool hasSign = !t.empty() && (t[0] == '-' || t[0] == '+');
    const std::string_view magnitude = hasSign ? t.substr(1) : t;
    if (magnitude.size() > 1 && magnitude[0] == '$') {
        const auto value = hexBits(magnitude.substr(1));
        if (!value) return std::nullopt;
        if (!negative) return value;
        return static_cast<int32_t>(0u - static_cast<uint32_t>(*value));
    }
    if (t.size() > 1 && t[0] == '+' && t[1] >= '0' && t[1] <= '9') t.remove_prefix(1);
    return wholeNumber<int32_t>(t);
}

int32_t readInteger(const ProfileReader& read, const char* section, const char* key,
                    int32_t deflt, const std::string& path) {
    return parseInteger(read(section, key, "", path)).value_or(deflt);
}

bool readBool(const ProfileReader& read, const char* section, const char* key, bool deflt,
              const std::string& path) {
    return readInteger(read, section, key, deflt ? 1 : 0, path) != 0;
}

// The factor in decimal notation as the C locale writes it ("2.5", "1e1"), whatever the
// user's locale. The blanks around it that the class library's conversion allowed are already
// gone: the profile layer trims every value. A factor that is not finite, or not above 0
// once narrowed to float, is refused like text that is no number: the window must never get
// a zero or absurd scale from a hand-edited file.
std::optional<float> parseFactor(std::string_view t) {
    if (t.size() > 1 && t[0] == '+' && t[1] != '-' && t[1] != '+') t.remove_prefix(1);
    double d = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), d);
    if (ec != std::errc{} || end != t.data() + t.size()) return std::nullopt;
    if (!(d > 0 && d <= FLT_MAX)) return std::nullopt;
    const float f = static_cast<float>(d);
    if (!(f > 0)) return std::nullopt;
    return f;
}

// "%.15g" of the value widened, in the C locale: 1.1f gives "1.10000002384186".
std::string formatFactor(float f) {
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<double>(f),
                                         std::chars_format::general, 15);
    return ec == std::errc{} ? std::string(buf, end) : std::string("1");
}

} // namespace

// The file is read once for all the keys.
void Settings::load(const std::string& path, float& lastFactor) {
    const SmallFile file = readProfileFile(path);
    load(path, lastFactor,
         [&file](const std::string& section, const std::string& key, const std::string& deflt,
                 const std::string&) { return readProfileText(file.bytes, section, key, deflt); });
}

void Settings::load(const std::string& path, float& lastFactor, const ProfileReader& read) {
    gridVisible = readBool(read, kView, "Grid", true, path);
    snapToGrid = readBool(read, kView, "SnapToGrid", true, path);
    numbering = readBool(read, kView, "Numbering", true, path);
    sideLabels = readBool(read, kView, "SideReference", false, path);
    toolBar = readBool(read, kView, "ButtonBar", true, path);
    wireframe = readBool(read, kView, "Wireframe", false, path);
    windowX = readInteger(read, kWindow, "X", -1, path);
    windowY = readInteger(read, kWindow, "Y", -1, path);
    windowWidth = readInteger(read, kWindow, "Width", 0, path);
    windowHeight = readInteger(read, kWindow, "Height", 0, path);
    gridSpacing = readInteger(read, kView, "SizeValue", 10, path);
    lastFactor = parseFactor(read(kView, "LastFactor", "1", path)).value_or(1.0f);
}

// Every key in one change of the file: it is read and written once.
void Settings::save(const std::string& path, const WindowBounds& bounds, float lastFactor) const {
    std::vector<ProfileEntry> entries;
    save(path, bounds, lastFactor,
         [&entries](const std::string& section, const std::string& key, const std::string& value,
                    const std::string&) {
             entries.push_back({section, key, value});
             return true;
         });
    if (auto problem = writeProfileEntries(entries, path))
        throw SettingsWriteError(path.empty() ? "VARNEL.INI" : path, *problem);
}

// The "WINDOW" keys go between the switches and "gridSpacing" so that a new file gets
// "gridSpacing" and "lastFactor" at the end of "VIEW", where files have always had them.
void Settings::save(const std::string& path, const WindowBounds& bounds, float lastFactor,
                    const ProfileWriter& write) const {
    auto put = [&](const char* section, const char* key, const std::string& value) {
        // With no config folder there is no path: the message still names the file.
        if (!write(section, key, value, path))
            throw SettingsWriteError(path.empty() ? "VARNEL.INI" : path);
    };
    auto flag = [](bool b) { return std::string(b ? "1" : "0"); };
    put(kView, "Grid", flag(gridVisible));
    put(kView, "SnapToGrid", flag(snapToGrid));
    put(kView, "Numbering", flag(numbering));
    put(kView, "SideReference", flag(sideLabels));
    put(kView, "ButtonBar", flag(toolBar));
    put(kView, "Wireframe", flag(wireframe));
    put(kWindow, "X", std::to_string(bounds.left));
    put(kWindow, "Y", std::to_string(bounds.top));
    put(kWindow, "Width", std::to_string(bounds.width));
    put(kWindow, "Height", std::to_string(bounds.height));
    put(kView, "SizeValue", std::to_string(gridSpacing));
    put(kView, "LastFactor", formatFactor(lastFactor));
}

} // namespace cse
