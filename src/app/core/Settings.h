#pragma once
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

// The main window's outer bounds at the moment the settings are saved.
struct WindowBounds {
    int32_t Left, Top, Width, Height;
};

// Raised by TSettings::Save at the first key the file refuses; the keys before it are written.
class SettingsWriteError : public std::runtime_error {
  public:
    explicit SettingsWriteError(const std::string& fileName)
        : std::runtime_error("Unable to write to " + fileName) {}
};

// Writes one key; answers false when the file refuses it. WritePrivateProfileString is the one
// used by the program.
using ProfileWriter = std::function<bool(const std::string& section, const std::string& key,
                                         const std::string& value, const std::string& path)>;

// The persisted view switches, grid spacing and window bounds, with their defaults.
struct TSettings {
    bool GridVisible = true;
    bool SnapToGrid = true;
    bool Numbering = true;
    bool SideReference = false;
    bool ButtonBar = true;
    bool Wireframe = false;
    int32_t WindowX = -1;
    int32_t WindowY = -1;
    int32_t WindowHeight = 0;
    int32_t WindowWidth = 0;
    int32_t SizeValue = 10;

    // Fills every field and LastFactor from the INI file at `path`; anything missing or
    // malformed gives its default, silently. A factor that is not a number, not finite or not
    // above 0 gives 1, so the window never gets a zero or absurd scale.
    void Load(const std::string& path, float& LastFactor);

    // Writes every key, one call each, in the order that lays out a new file as "VIEW" (the
    // six switches, "SizeValue", "LastFactor") then "WINDOW" ("X", "Y", "Width", "Height").
    // The window's place and size come from `bounds`, not from the fields, which keep what
    // was read at start-up. Throws SettingsWriteError at the first key that is refused.
    void Save(const std::string& path, const WindowBounds& bounds, float LastFactor) const;
    void Save(const std::string& path, const WindowBounds& bounds, float LastFactor,
              const ProfileWriter& write) const;
};
