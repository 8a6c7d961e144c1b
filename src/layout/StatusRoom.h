#pragma once
#include <QString>

class QFontMetrics;

namespace cse {

// How the status bar's room is shared between its two fields, the read-out and the
// measurement, and the autosave indicator at its right, in pixels, and what each shows of
// its text in the room it gets. The room goes first to
// each one's least width (its whole text, or its first 8 characters and "…"), then to the
// indicator, the read-out and the measurement whole, in that order; when the least widths do
// not all fit, the measurement, which the selection can always say again, gives way.

// Between the fields, and between the status bar's own items.
inline constexpr int kStatusGap = 3;
// The widest read-out of a drag inside the drawing area.
inline constexpr char kWidestStatusReadout[] = "LP: -100, -100";

// The text as far as `room` allows, cut with "…"; the room is measured as the least widths
// are, so that a room given for the first 8 characters shows them.
QString statusElided(const QFontMetrics& metrics, const QString& text, int room);
// The measurement as far as it fits: a text of several parts ("Δ 20, -10 | 42.5, 30.0")
// loses its later parts whole before the first is cut.
QString statusFitted(const QFontMetrics& metrics, const QString& text, int room);
// The least a field may show: its whole text, or its first 8 characters and "…" when that
// is narrower.
int statusLeastWidth(const QFontMetrics& metrics, const QString& text);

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

} // namespace cse
