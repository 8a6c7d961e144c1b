#include "app/StatusFields.h"

#include <QLabel>
#include <algorithm>

namespace {
// The widest read-out of a drag inside the drawing area.
const char* const kWidestReadout = "LP: -100, -100";
// Between the fields, as between the status bar's own items.
constexpr int kGap = 6;

// The measurement as far as it fits: a text of several parts ("Δ 20, -10 | 42.5, 30.0")
// loses its later parts whole before the first is cut.
QString fitted(const QFontMetrics& metrics, const QString& text, int room) {
    if (metrics.horizontalAdvance(text) <= room) return text;
    const int cut = text.indexOf(" | ");
    if (cut > 0) {
        const QString first = text.left(cut) + QString::fromUtf8(" \u2026");
        if (metrics.horizontalAdvance(first) <= room) return first;
    }
    return metrics.elidedText(text, Qt::ElideRight, room);
}
} // namespace

StatusFields::StatusFields(QWidget* parent) : QWidget(parent) {
    readout = new QLabel(this);
    measurement = new QLabel(this);
    measurement->setObjectName("measurement");
    for (QLabel* label : {readout, measurement})
        label->setMinimumWidth(0);
}

QSize StatusFields::sizeHint() const {
    return readout->sizeHint();
}

QSize StatusFields::minimumSizeHint() const {
    return {0, readout->minimumSizeHint().height()};
}

void StatusFields::setReadout(const QString& text) {
    const int hinted = readout->sizeHint().width();
    readout->setText(text);
    // The fields are placed by the read-out's width alone: a text of the same width (every
    // move of the pointer writes one) leaves them where they are.
    if (readout->sizeHint().width() == hinted) return;
    // The bar lays its items out by their hints when it is short of room.
    updateGeometry();
    place();
}

void StatusFields::setMeasurement(const QString& text) {
    if (text == fullMeasurement) return;
    fullMeasurement = text;
    place();
}

void StatusFields::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    place();
}

void StatusFields::place() {
    const int w = width(), h = height();
    const int wanted = std::max(readout->sizeHint().width(),
                                readout->fontMetrics().horizontalAdvance(kWidestReadout));
    const int readoutWidth = std::min(w, wanted);
    readout->setGeometry(0, 0, readoutWidth, h);
    const int left = readoutWidth + kGap;
    const int room = std::max(0, w - left);
    measurement->setGeometry(left, 0, room, h);
    const QString shown = fitted(measurement->fontMetrics(), fullMeasurement, room);
    if (measurement->text() != shown) measurement->setText(shown);
    const QString tip = shown == fullMeasurement ? QString() : fullMeasurement;
    if (measurement->toolTip() != tip) measurement->setToolTip(tip);
}
