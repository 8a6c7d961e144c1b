#pragma once
#include <cstdint>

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
};
