#pragma once

// How the status bar's room is shared between its two fields, the read-out and the
// measurement, and the autosave indicator at its right, in pixels. The room goes first to
// each one's least width (its whole text, or its first 8 characters and "…"), then to the
// indicator, the read-out and the measurement whole, in that order; when the least widths do
// not all fit, the measurement, which the selection can always say again, gives way.

// Between the fields, and between the status bar's own items.
inline constexpr int kStatusGap = 3;

struct StatusNeeds {
    // The fields' width, and whether the indicator shows.
    int width = 0;
    bool indicated = false;
    // The room the indicator takes from the fields (its place, with the bar's spacing before
    // it), and that spacing.
    int indicatorPlace = 0;
    int spacing = 0;
    // Each one's least width and its whole width; the read-out's whole width is that of the
    // widest read-out when its text is narrower, so that the measurement does not move while
    // the pointer does.
    int readoutLeast = 0, readoutWhole = 0;
    int measurementLeast = 0;
    int indicatorLeast = 0, indicatorWhole = 0;
};

struct StatusShares {
    int indicator = 0;
    int readout = 0;
    // The measurement's room, after the read-out and the gap.
    int measurement = 0;
};

StatusShares shareStatusRoom(const StatusNeeds& needs);
