#include "app/HistoryPanel.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QListWidget>
#include <QSignalBlocker>

#include "text/Text.h"

namespace cse {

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
    list->installEventFilter(this);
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

// The window's arrow keys move the drawing's selection; while the list has the focus they move
// in the list instead, as its users expect.
bool HistoryPanel::eventFilter(QObject* watched, QEvent* e) {
    if (watched == list && e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        switch (key->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (mods == Qt::NoModifier || mods == Qt::ShiftModifier) e->accept();
            break;
        default:
            break;
        }
    }
    return QDockWidget::eventFilter(watched, e);
}

int HistoryPanel::currentRow() const {
    return list->currentRow();
}

void HistoryPanel::closeEvent(QCloseEvent* e) {
    e->ignore();
    emit closeAsked();
}

} // namespace cse
