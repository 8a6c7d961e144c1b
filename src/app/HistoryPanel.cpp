#include "app/HistoryPanel.h"

#include <QCloseEvent>
#include <QListWidget>
#include <QSignalBlocker>

#include "app/Text.h"

HistoryPanel::HistoryPanel(QWidget* parent) : QDockWidget("History", parent) {
    setObjectName("historyPanel");
    // It stays where it is put, beside the surface: the window's size is worked out with it.
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);
    // Of a fixed width: a panel dragged wider would take the width from the surface, whose
    // size only the window's own size and the zoom commands decide.
    setFixedWidth(kWidth);
    list = new QListWidget(this);
    list->setObjectName("historyList");
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The panel must not make a small window taller than its surface needs.
    list->setMinimumSize(40, 1);
    setWidget(list);
    connect(list, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && row != shown.position) emit positionChosen(row);
    });
}

void HistoryPanel::showListing(const HistoryListing& listing) {
    const QSignalBlocker quiet(list);
    if (filled && listing == shown) {
        // A row chosen and then refused (the history did not move) goes back to the drawing.
        if (list->currentRow() != shown.position) list->setCurrentRow(shown.position);
        return;
    }
    const bool sameSteps = filled && listing.steps == shown.steps;
    if (!sameSteps) {
        list->clear();
        list->addItem("Start");
        for (const std::string& step : listing.steps)
            list->addItem(toQt(step));
    }
    // The drawing now is the current row, in bold; the steps Redo would do again are grey.
    const QPalette colours = list->palette();
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        QFont font = item->font();
        font.setBold(row == listing.position);
        item->setFont(font);
        item->setForeground(row > listing.position ? colours.brush(QPalette::Disabled, QPalette::Text)
                                                   : colours.brush(QPalette::Active, QPalette::Text));
    }
    list->setCurrentRow(listing.position);
    list->scrollToItem(list->currentItem());
    shown = listing;
    filled = true;
}

int HistoryPanel::currentRow() const {
    return list->currentRow();
}

void HistoryPanel::closeEvent(QCloseEvent* e) {
    e->ignore();
    emit closeAsked();
}
