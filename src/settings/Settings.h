#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace cse {

// The main window's outer bounds at the moment the settings are saved.
struct WindowBounds {
    int32_t left, top, width, height;
};

// Raised by Settings::Save at the first key the file refuses; the keys before it are written.
class SettingsWriteError : public std::runtime_error {
  public:
    // `cause`, when there is one to tell, follows the classic message.
    explicit SettingsWriteError(const std::string& fileName, const std::string& cause = {})
        : std::runtime_error("Unable to write to " + fileName + (cause.empty() ? "" : ": " + cause)) {}
};

// Writes one key; answers false when the file refuses it. writeProfileString is the one
// used by the program.
using ProfileWriter = std::function<bool(const std::string& section, const std::string& key,
                                         const std::string& value, const std::string& path)>;

// Reads one key, with the default for a missing one; readProfileString is the one used by the
// program.
using ProfileReader = std::function<std::string(const std::string& section,
                                                const std::string& key,
                                                const std::string& deflt,
                                                const std::string& path)>;

// The persisted view switches, grid spacing and window bounds, with their defaults.
struct Settings {
    bool gridVisible = true;
    bool snapToGrid = true;
    bool numbering = true;
    bool sideLabels = false;
    bool toolBar = true;
    bool wireframe = false;
    int32_t windowX = -1;
    int32_t windowY = -1;
    int32_t windowHeight = 0;
    int32_t windowWidth = 0;
    int32_t gridSpacing = 10;

    // Fills every field and lastFactor from the INI file at `path`, read once (the first
    // overload); anything missing or
    // malformed gives its default, silently. A factor that is not a number, not finite or not
    // above 0 gives 1, so the window never gets a zero or absurd scale.
    void load(const std::string& path, float& lastFactor);
    void load(const std::string& path, float& lastFactor, const ProfileReader& read);

    // Writes every key, one call each, in the order that lays out a new file as "VIEW" (the
    // six switches, "gridSpacing", "lastFactor") then "WINDOW" ("X", "Y", "Width", "Height").
    // The window's place and size come from `bounds`, not from the fields, which keep what
    // was read at start-up. The first overload writes them all in one change of the file and
    // throws SettingsWriteError when it cannot (a file too large to be read whole says so);
    // the second throws it at the first key `write` refuses.
    void save(const std::string& path, const WindowBounds& bounds, float lastFactor) const;
    void save(const std::string& path, const WindowBounds& bounds, float lastFactor,
              const ProfileWriter& write) const;
};

} // namespace cse
