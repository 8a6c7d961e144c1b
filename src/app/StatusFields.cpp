#include "app/StatusFields.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QStatusBar>
#include <algorithm>
#include <utility>

#include "layout/StatusRoom.h"

namespace cse {

namespace {
// Between the fields, and between the status bar's own items (tightenBar).
constexpr int kGap = kStatusGap;

// Shows `whole` in `label` as far as `room` allows, the whole text in the tip when cut
// (after `tip`, the label's own, if any).
void showFitted(QLabel* label, const QString& whole, const QString& shown, const QString& tip) {
    if (label->text() != shown) label->setText(shown);
    const QString wanted =
        shown == whole ? tip : tip.isEmpty() ? whole : whole + QString::fromUtf8(" \u2014 ") + tip;
    if (label->toolTip() != wanted) label->setToolTip(wanted);
}
} // namespace

StatusFields::StatusFields(QWidget* parent, QLabel* indicator)
    : QWidget(parent), indicator(indicator), indicatorText(indicator->text()) {
    readout = new QLabel(this);
    measurement = new QLabel(this);
    measurement->setObjectName("measurement");
    for (QLabel* label : {readout, measurement})
        label->setMinimumWidth(0);
}

void StatusFields::tightenBar(QStatusBar* bar) {
    auto* outer = qobject_cast<QBoxLayout*>(bar->layout());
    if (!outer) return;
    for (int i = 0; i < outer->count(); ++i) {
        auto* row = qobject_cast<QBoxLayout*>(outer->itemAt(i)->layout());
        if (!row || row->direction() != QBoxLayout::LeftToRight) continue;
        row->setSpacing(kGap);
        // The space before the first item: none, the fields' read-out starts at the edge as
        // the surface's frame does.
        if (row->count() > 0)
            if (QSpacerItem* lead = row->itemAt(0)->spacerItem())
                lead->changeSize(0, 0, QSizePolicy::Fixed, QSizePolicy::Minimum);
        row->invalidate();
    }
}

QSize StatusFields::sizeHint() const {
    return {readout->fontMetrics().horizontalAdvance(fullReadout), readout->sizeHint().height()};
}

QSize StatusFields::minimumSizeHint() const {
    return {0, readout->minimumSizeHint().height()};
}

void StatusFields::setReadout(const QString& text) {
    if (text == fullReadout) return;
    const QFontMetrics metrics = readout->fontMetrics();
    const bool shownWhole = readout->text() == fullReadout;
    // The old text's width is kept from when it was set, in the same font.
    const int advance = metrics.horizontalAdvance(text);
    const bool sameWidth = readoutFont == readout->font() && advance == readoutAdvance;
    fullReadout = text;
    readoutAdvance = advance;
    readoutFont = readout->font();
    // The fields are placed by the read-out's width alone: a text of the same width (every
    // move of the pointer writes one) leaves them where they are.
    if (shownWhole && sameWidth) {
        showAfterDrawing(readout, text);
        return;
    }
    // The bar lays its items out by their hints when it is short of room.
    updateGeometry();
    place();
}

void StatusFields::setMeasurement(const QString& text) {
    if (text == fullMeasurement) return;
    // A drag writes a new measurement on every step. While the read-out has all the room it
    // wants, the indicator (if shown) is whole and the old and new measurements both fit
    // whole in the measurement's room, placing the fields again would give every field the
    // same room: only the text changes, which spares measuring every field on each step.
    const bool wasWhole = measurement->text() == fullMeasurement && measurement->toolTip().isEmpty();
    const bool indicatorWhole =
        !indicator->isVisibleTo(parentWidget()) || indicator->text() == indicatorText;
    fullMeasurement = text;
    if (wasWhole && indicatorWhole && readoutHasItsRoom &&
        measurement->fontMetrics().horizontalAdvance(text) <= measurement->width()) {
        showAfterDrawing(measurement, text);
        return;
    }
    place();
}

void StatusFields::showIndicator(bool shown, const QString& tip) {
    indicatorTip = tip;
    indicator->setVisible(shown);
    place();
}

void StatusFields::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    place();
}

namespace {
const QEvent::Type kReleaseHeld = static_cast<QEvent::Type>(QEvent::registerEventType());
} // namespace

void StatusFields::showAfterDrawing(QLabel* label, const QString& text) {
    if (!drawingDue || !isVisible()) {
        label->setText(text);
        return;
    }
    // The label takes its text at once (a paint of the whole window now shows it), but does
    // not ask for its own paint yet: the flag only spares setText's update.
    label->setAttribute(Qt::WA_UpdatesDisabled, true);
    label->setText(text);
    label->setAttribute(Qt::WA_UpdatesDisabled, false);
    if (!held.contains(label)) held.append(label);
    if (releasePosted) return;
    releasePosted = true;
    // The window's paint is asked for at low priority; an event posted after it, at the same
    // priority, comes after it.
    QCoreApplication::postEvent(this, new QEvent(kReleaseHeld), Qt::LowEventPriority);
}

bool StatusFields::event(QEvent* e) {
    if (e->type() != kReleaseHeld) return QWidget::event(e);
    releasePosted = false;
    // Once more behind the paint if that was asked for after the fields changed; never
    // longer, for a window that is not on screen paints nothing.
    if (!waitedOnce && drawingDue && drawingDue() && isVisible() && !held.isEmpty()) {
        waitedOnce = releasePosted = true;
        QCoreApplication::postEvent(this, new QEvent(kReleaseHeld), Qt::LowEventPriority);
        return true;
    }
    waitedOnce = false;
    releaseHeld();
    return true;
}

void StatusFields::releaseHeld() {
    const QList<QLabel*> labels = std::exchange(held, {});
    for (QLabel* label : labels) label->update();
}

void StatusFields::place() {
    // Placing may move the fields: each shows its text in that paint.
    releaseHeld();
    const int w = width(), h = height();
    const QFontMetrics metrics = readout->fontMetrics();
    const QFontMetrics indicatorMetrics = indicator->fontMetrics();
    const bool indicated = indicator->isVisibleTo(parentWidget());
    // The room of the fields and the indicator together: the indicator's place, with the
    // bar's spacing before it, is the room it takes from the fields.
    const int indicatorPlace =
        indicated ? std::max(0, indicator->geometry().right() + 1 - (x() + w)) : 0;
    const int spacing = indicated ? std::max(0, indicatorPlace - indicator->width()) : 0;
    const int readoutWanted =
        std::max(metrics.horizontalAdvance(fullReadout), metrics.horizontalAdvance(kWidestStatusReadout));
    const int readoutLeast = statusLeastWidth(metrics, fullReadout);
    const int measurementLeast = statusLeastWidth(measurement->fontMetrics(), fullMeasurement);
    // The bar sizes the indicator by its hint, which is a little wider than its text: that
    // little is part of the room the indicator takes.
    const int indicatorOverhead =
        indicated ? std::max(0, indicator->sizeHint().width() -
                                    indicatorMetrics.horizontalAdvance(indicator->text()))
                  : 0;
    const int indicatorWhole =
        indicated ? indicatorMetrics.horizontalAdvance(indicatorText) + indicatorOverhead : 0;
    const int indicatorLeast =
        indicated ? statusLeastWidth(indicatorMetrics, indicatorText) + indicatorOverhead : 0;
    const StatusShares shares = shareStatusRoom({.width = w,
                                                 .indicated = indicated,
                                                 .indicatorPlace = indicatorPlace,
                                                 .spacing = spacing,
                                                 .readoutLeast = readoutLeast,
                                                 .readoutWhole = readoutWanted,
                                                 .measurementLeast = measurementLeast,
                                                 .indicatorLeast = indicatorLeast,
                                                 .indicatorWhole = indicatorWhole});
    const int indicatorWidth = shares.indicator, readoutWidth = shares.readout;
    readoutHasItsRoom = readoutWidth == readoutWanted;
    readout->setGeometry(0, 0, readoutWidth, h);
    showFitted(readout, fullReadout, statusElided(metrics, fullReadout, readoutWidth), {});
    measurement->setGeometry(readoutWidth + kGap, 0, shares.measurement, h);
    showFitted(measurement, fullMeasurement,
               statusFitted(measurement->fontMetrics(), fullMeasurement, shares.measurement), {});
    // The indicator's text decides its width in the bar; the bar then gives the fields the
    // rest, which places them again the same way.
    showFitted(indicator, indicatorText,
         indicated ? statusElided(indicatorMetrics, indicatorText, indicatorWidth - indicatorOverhead)
                   : indicatorText,
         indicatorTip);
}

} // namespace cse
