/*
 * Lists the drawing's problems in a dock panel and turns clicks and menu choices into signals,
 * changing nothing in the drawing itself. showProblems fills the list and keeps a copy of the rows
 * in `shown`; list row numbers index that copy, and the signals carry them. Whoever receives the
 * signals does the work and calls showProblems again with the new rows.
 */
#include "app/ProblemsPanel.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QListWidget>
#include <QMenu>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "text/Text.h"

namespace cse {

ProblemsPanel::ProblemsPanel(QWidget* parent) : QDockWidget("Problems", parent) {
    setObjectName("problemsPanel");
    // Placed and sized as the history panel is: beside the surface, of a fixed width.
    setFeatures(QDockWidget::DockWidgetClosable);
    setAllowedAreas(Qt::RightDockWidgetArea);
    setFixedWidth(kWidth);
    auto* inside = new QWidget(this);
    auto* layout = new QVBoxLayout(inside);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    list = new QListWidget(inside);
    list->setObjectName("problemList");
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setWordWrap(true);
    list->setAlternatingRowColors(true);
    list->setSpacing(1);
    list->setTextElideMode(Qt::ElideNone);
    list->setResizeMode(QListView::Adjust);
    list->setMinimumSize(40, 1);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    showHidden = new QCheckBox("Show Hidden", inside);
    showHidden->setObjectName("showHiddenProblems");
    layout->addWidget(list, 1);
    layout->addWidget(showHidden);
    setWidget(inside);
    rowMenu = new QMenu(this);
    rowMenu->setObjectName("problemMenu");

    connect(list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = list->row(item);
        // The "No problems" line is list row 0 while `shown` is empty, so the upper bound keeps it
        // from being reported as a problem.
        if (row >= 0 && row < static_cast<int>(shown.size())) emit problemChosen(row);
    });
    connect(list, &QListWidget::customContextMenuRequested, this, &ProblemsPanel::openRowMenu);
    connect(showHidden, &QCheckBox::toggled, this, &ProblemsPanel::showHiddenChanged);
}

bool ProblemsPanel::showsHidden() const {
    return showHidden->isChecked();
}

void ProblemsPanel::showProblems(const std::vector<ShownProblem>& rows, bool canHide) {
    // Stored before the early return, since it can change while the rows stay the same;
    // openRowMenu reads it later.
    hidingPossible = canHide;
    // `filled` matters on the first call: empty rows equal the empty `shown`, yet the "No
    // problems" line still has to be put in.
    if (filled && rows == shown) return;
    const QSignalBlocker quiet(list);
    list->clear();
    const QPalette colours = list->palette();
    for (const ShownProblem& row : rows) {
        auto* item = new QListWidgetItem(toQt(row.problem.text), list);
        if (row.hidden) {
            item->setText(item->text() + " (hidden)");
            // Only the colour is that of a disabled item. The item stays enabled, so its menu can
            // still bring the problem back.
            item->setForeground(colours.brush(QPalette::Disabled, QPalette::Text));
        }
    }
    if (rows.empty()) {
        auto* none = new QListWidgetItem("No problems", list);
        none->setFlags(Qt::NoItemFlags);
    }
    shown = rows;
    filled = true;
}

void ProblemsPanel::openRowMenu(const QPoint& at) {
    // A click below the last row finds no item and gives row -1, which the next check turns away.
    const int row = list->row(list->itemAt(at));
    if (row < 0 || row >= static_cast<int>(shown.size())) return;
    list->setCurrentRow(row);
    rowMenu->clear();
    for (const ProblemFix fix : fixesFor(shown[static_cast<std::size_t>(row)].problem))
        connect(rowMenu->addAction(fixCaption(fix)), &QAction::triggered, this,
                [this, row, fix] { emit fixChosen(row, fix); });
    if (!rowMenu->isEmpty()) rowMenu->addSeparator();
    const bool hidden = shown[static_cast<std::size_t>(row)].hidden;
    QAction* hide = rowMenu->addAction(hidden ? "Show This Problem" : "Hide This Problem");
    // Only a problem of a saved file can be hidden: it is kept by the file's name.
    hide->setEnabled(hidingPossible);
    // The signal carries the wanted state, the opposite of the present one: a hidden row sends
    // false.
    connect(hide, &QAction::triggered, this, [this, row, hidden] { emit hideChosen(row, !hidden); });
    rowMenu->popup(list->viewport()->mapToGlobal(at));
}

void ProblemsPanel::closeEvent(QCloseEvent* e) {
    // The window decides, so that the menu's check mark and the preference follow.
    e->ignore();
    emit closeAsked();
}

} // namespace cse
