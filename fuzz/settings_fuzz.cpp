// Feeds arbitrary bytes to the settings file: the input is the INI file as it stands on disk.
// The settings are loaded from it and saved over a copy of it, and a few keys are written and
// read back with names and values cut from the input itself, so they often hit the file's own
// sections and keys. Besides crashes, leaks, undefined behaviour and hangs, a broken promise
// of the profile layer aborts the run:
// - a value never comes back longer than 1023 characters or with a NUL in it;
// - a key that was written reads back as written (blanks around it trimmed, cut to 1023);
// - writing the same key twice changes nothing the second time;
// - a write is refused exactly when a name or the value could not be read back as written;
// - saving what was loaded and loading it again gives the same settings and factor.
//
// The files live in memory: the profile layer's text functions are what the file functions
// run between reading the file and replacing it, and going through the disk (a dozen opens
// per load, a sync per write) made each input cost milliseconds. The file handling itself is
// covered by the unit tests.
//
// Its comparisons are not traced: the names that matter come from the input or from the
// list below, and the rest are compared with single characters. Traced, the callbacks of the
// line scans were a third of the time, and the same number of inputs reached the same edges.
//
// fuzz-seconds: 30
// fuzz-covers: settings
// fuzz-compares: untraced
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "settings/Profile.h"
#include "settings/Settings.h"

namespace cse {

namespace {

// The files of one input, by name, in memory.
using Files = std::map<std::string, std::string, std::less<>>;

std::string ReadFrom(const Files& files, const std::string& section, const std::string& key,
                     const std::string& deflt, const std::string& path) {
    const auto file = files.find(path);
    return file == files.end() ? readProfileText("", section, key, deflt)
                               : readProfileText(file->second, section, key, deflt);
}

bool WriteTo(Files& files, const std::string& section, const std::string& key,
             const std::string& value, const std::string& path) {
    auto text = writeProfileText(files[path], section, key, value);
    if (!text) return false;
    files[path] = std::move(*text);
    return true;
}

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "settings_fuzz: %s\n", what);
        std::abort();
    }
}

std::string Expected(std::string_view v) {
    constexpr std::string_view blanks = " \t\r\v\f";
    const auto first = v.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    v = v.substr(first, v.find_last_not_of(blanks) - first + 1);
    return std::string(v.substr(0, 1023));
}

bool SameSettings(const Settings& a, const Settings& b) {
    return a.gridVisible == b.gridVisible && a.snapToGrid == b.snapToGrid &&
           a.numbering == b.numbering && a.sideLabels == b.sideLabels &&
           a.toolBar == b.toolBar && a.wireframe == b.wireframe && a.windowX == b.windowX &&
           a.windowY == b.windowY && a.windowWidth == b.windowWidth &&
           a.windowHeight == b.windowHeight && a.gridSpacing == b.gridSpacing;
}

// Whether the profile layer may refuse this write: a name or value it could not give back.
bool Unwritable(std::string_view section, std::string_view key, std::string_view value) {
    using namespace std::string_view_literals;
    constexpr std::string_view blanks = " \t\r\v\f";
    auto trim = [&](std::string_view v) {
        const auto first = v.find_first_not_of(blanks);
        if (first == std::string_view::npos) return std::string_view{};
        return v.substr(first, v.find_last_not_of(blanks) - first + 1);
    };
    auto has = [](std::string_view v, std::string_view chars) {
        return v.find_first_of(chars) != std::string_view::npos;
    };
    section = trim(section);
    key = trim(key);
    return section.empty() || key.empty() || has(section, "\r\n\0]"sv) ||
           has(key, "\r\n\0="sv) || key.front() == '[' || key.front() == ';' ||
           has(value, "\r\n\0"sv);
}

void LoadSaveLoad(std::string_view input) {
    Files files{{"in.ini", std::string(input)}, {"copy.ini", std::string(input)}};
    const auto read = [&](const std::string& s, const std::string& k, const std::string& d,
                          const std::string& p) { return ReadFrom(files, s, k, d, p); };
    const auto write = [&](const std::string& s, const std::string& k, const std::string& v,
                           const std::string& p) { return WriteTo(files, s, k, v, p); };
    Settings loaded;
    float factor = 0;
    loaded.load("in.ini", factor, read);
    Check(factor > 0 && std::isfinite(factor), "factor not positive and finite");
    loaded.save("copy.ini",
                {loaded.windowX, loaded.windowY, loaded.windowWidth, loaded.windowHeight},
                factor, write);
    Settings again;
    float againFactor = 0;
    again.load("copy.ini", againFactor, read);
    Check(SameSettings(loaded, again) && againFactor == factor, "save then load differs");
}

// A name or value: one of a few that matter, or a piece of the input.
std::string Pick(FuzzedDataProvider& fdp, std::string_view input) {
    static const char* const fixed[] = {"VIEW", "WINDOW", "view", "Grid", "LastFactor",
                                        " x ",  "",       "a]b",  "k=v",  ";c",
                                        "[s",   "0x14",   "1.1",  "yes",  "\t\t"};
    if (fdp.ConsumeBool())
        return fixed[fdp.ConsumeIntegralInRange<size_t>(0, std::size(fixed) - 1)];
    const auto at = fdp.ConsumeIntegralInRange<size_t>(0, input.size());
    const auto length = fdp.ConsumeIntegralInRange<size_t>(0, 24);
    return std::string(input.substr(at, length));
}

void WriteKeys(std::string_view input) {
    std::string file(input);
    FuzzedDataProvider fdp(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    const int writes = fdp.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < writes; ++i) {
        const std::string section = Pick(fdp, input);
        const std::string key = Pick(fdp, input);
        const std::string value = Pick(fdp, input);
        const std::string probe = readProfileText(file, section, key, "");
        Check(probe.size() <= 1023 && probe.find('\0') == std::string::npos, "value too long");
        const auto written = writeProfileText(file, section, key, value);
        Check(written.has_value() != Unwritable(section, key, value),
              "write refused or accepted against its rules");
        if (!written) continue;
        Check(readProfileText(*written, section, key, "<none>") == Expected(value),
              "written key reads back differently");
        const auto twice = writeProfileText(*written, section, key, value);
        Check(twice.has_value(), "second write refused");
        Check(*twice == *written, "second write changed the file");
        file = *written;
    }
}

} // namespace

} // namespace cse

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    cse::LoadSaveLoad(input);
    cse::WriteKeys(input);
    return 0;
}
