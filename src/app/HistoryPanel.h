#pragma once
#include <QDockWidget>

#include "editor/HistoryCommands.h"

class QListWidget;

namespace cse {

// View > History: the steps of the open document in a panel beside the surface, the oldest
// first under a first row, "Start", that stands for the drawing before the first step kept.
// The row of the drawing as it is now is the current one; the steps after it, which Redo
// would do again, are greyed. Choosing a row (a click, or the arrow keys in the list) asks
// for the history to be moved there. While the list has the focus the arrow keys are its own,
// not the window's (which move the selection on the drawing).
class HistoryPanel : public QDockWidget {
    Q_OBJECT
  public:
    explicit HistoryPanel(QWidget* parent);

    static constexpr int kWidth = 170;

    // Shows the listing; nothing is redrawn when it is the one shown already.
    void showListing(const HistoryListing& listing);
    // The row of the drawing as it is now.
    int currentRow() const;

    QListWidget* list = nullptr;

  signals:
    // A row was chosen: that many steps are to be in effect.
    void positionChosen(int position);
    // The panel's close button was pressed; the window decides.
    void closeAsked();

  protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

  private:
    HistoryListing shown;
    bool filled = false;
};

} // namespace cse
