// Feeds arbitrary bytes to the settings file: the input is the INI file as it stands on disk.
// The settings are loaded from it and saved over a copy of it, and a few keys are written and
// read back with names and values cut from the input itself, so they often hit the file's own
// sections and keys. Besides crashes, leaks, undefined behaviour and hangs, a broken promise
// of the profile layer aborts the run:
// - a value never comes back longer than 1023 characters or with a NUL in it;
// - a key that was written reads back as written (blanks around it trimmed, cut to 1023);
// - writing the same key twice changes nothing the second time;
// - a refused write leaves the file byte for byte as it was;
// - saving what was loaded and loading it again gives the same settings and factor.
//
// fuzz-seconds: 30
#include <fuzzer/FuzzedDataProvider.h>
#include <stdlib.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include "settings/Profile.h"
#include "settings/Settings.h"

namespace fs = std::filesystem;

namespace {

// One folder for the whole run, in memory where the machine has /dev/shm, because every write
// of the profile layer syncs its file to disk.
class Scratch {
  public:
    Scratch() {
        const fs::path base = fs::is_directory("/dev/shm") ? "/dev/shm" : fs::temp_directory_path();
        std::string name = (base / "settings-fuzz-XXXXXX").string();
        if (!::mkdtemp(name.data())) std::abort();
        folder_ = name;
    }
    ~Scratch() {
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    std::string operator/(const char* name) const { return (folder_ / name).string(); }

  private:
    fs::path folder_;
};

void Check(bool ok, const char* what) {
    if (!ok) {
        std::fprintf(stderr, "settings_fuzz: %s\n", what);
        std::abort();
    }
}

std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeAll(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(), bytes.size());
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

void LoadSaveLoad(std::string_view input, const Scratch& scratch) {
    const std::string in = scratch / "in.ini";
    const std::string copy = scratch / "copy.ini";
    writeAll(in, input);
    writeAll(copy, input);
    Settings loaded;
    float factor = 0;
    loaded.load(in, factor);
    Check(factor > 0 && std::isfinite(factor), "factor not positive and finite");
    loaded.save(copy, {loaded.windowX, loaded.windowY, loaded.windowWidth, loaded.windowHeight},
                factor);
    Settings again;
    float againFactor = 0;
    again.load(copy, againFactor);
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

void WriteKeys(std::string_view input, const Scratch& scratch) {
    const std::string path = scratch / "keys.ini";
    writeAll(path, input);
    FuzzedDataProvider fdp(reinterpret_cast<const uint8_t*>(input.data()), input.size());
    const int writes = fdp.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < writes; ++i) {
        const std::string section = Pick(fdp, input);
        const std::string key = Pick(fdp, input);
        const std::string value = Pick(fdp, input);
        const std::string probe = readProfileString(section, key, "", path);
        Check(probe.size() <= 1023 && probe.find('\0') == std::string::npos, "value too long");
        const std::string before = ReadAll(path);
        if (!writeProfileString(section, key, value, path)) {
            Check(ReadAll(path) == before, "refused write changed the file");
            continue;
        }
        Check(readProfileString(section, key, "<none>", path) == Expected(value),
              "written key reads back differently");
        const std::string written = ReadAll(path);
        Check(writeProfileString(section, key, value, path), "second write refused");
        Check(ReadAll(path) == written, "second write changed the file");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const Scratch scratch;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    LoadSaveLoad(input, scratch);
    WriteKeys(input, scratch);
    return 0;
}
