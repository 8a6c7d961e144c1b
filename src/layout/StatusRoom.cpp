/*
 * Divides the status bar's width among its fields and shortens their texts to fit. The widths from
 * statusLeastWidth can serve as the least needs of shareStatusRoom, and the texts are then cut to
 * the rooms it gives. Measuring and cutting use the same eight characters and ellipsis, so they
 * must change together.
 */
#include "layout/StatusRoom.h"

#include <QFontMetrics>
#include <algorithm>

namespace cse {

StatusShares shareStatusRoom(const StatusNeeds& n) {
    const int w = n.width;
    // The least widths first, then each field whole in turn.
    int left = std::max(0, w + (n.indicated ? n.indicatorPlace - n.spacing : 0) - kStatusGap -
                               n.readoutLeast - n.measurementLeast - n.indicatorLeast);
    // left starts at 0 or more, as clamp needs, and each call lowers it, so the order of calls is
    // the order of precedence.
    auto more = [&left](int least, int whole) {
        const int extra = std::clamp(whole - least, 0, left);
        left -= extra;
        return least + extra;
    };
    StatusShares shares;
    shares.indicator = n.indicated ? more(n.indicatorLeast, n.indicatorWhole) : 0;
    // When even the least widths do not all fit (the indicator shown at factor 1, in a
    // common font), the measurement gives way.
    shares.readout = std::min(w, more(n.readoutLeast, n.readoutWhole));
    // With width 200, no indicator needs, a read-out of 50 to 80 and a gap of 3, this gives 117.
    shares.measurement = std::max(0, w - shares.readout - kStatusGap);
    return shares;
}

QString statusElided(const QFontMetrics& metrics, const QString& text, int room) {
    if (metrics.horizontalAdvance(text) <= room) return text;
    const QString least = text.left(8) + QString::fromUtf8("\u2026");
    if (text.size() > 8 && metrics.horizontalAdvance(least) <= room) {
        const QString cut = metrics.elidedText(text, Qt::ElideRight, room);
        // elidedText may keep fewer than eight characters although least was measured to fit.
        return cut.size() >= least.size() ? cut : least;
    }
    return metrics.elidedText(text, Qt::ElideRight, room);
}

QString statusFitted(const QFontMetrics& metrics, const QString& text, int room) {
    if (metrics.horizontalAdvance(text) <= room) return text;
    // A separator at index 0 has no first part before it to keep.
    const int cut = text.indexOf(" | ");
    if (cut > 0) {
        const QString first = text.left(cut) + QString::fromUtf8(" \u2026");
        if (metrics.horizontalAdvance(first) <= room) return first;
    }
    return statusElided(metrics, text, room);
}

int statusLeastWidth(const QFontMetrics& metrics, const QString& text) {
    if (text.isEmpty()) return 0;
    const int whole = metrics.horizontalAdvance(text);
    if (text.size() <= 8) return whole;
    return std::min(whole, metrics.horizontalAdvance(text.left(8) + QString::fromUtf8("\u2026")));
}

} // namespace cse
