#pragma once
#include <QDockWidget>
#include <vector>

#include "app/HistoryPanel.h"
#include "problems/Problem.h"
#include "problems/ProblemFixes.h"

class QCheckBox;
class QListWidget;
class QMenu;

namespace cse {

// One row of the Problems panel: the problem, and whether the user hid it.
struct ShownProblem {
    Problem problem;
    bool hidden = false;
    friend bool operator==(const ShownProblem&, const ShownProblem&) = default;
};

// View > Problems: what is wrong with the drawing, one row a problem, "No problems" when
// there is none. A click on a row chooses it; a row's menu (the context menu) offers its
// fixes and hiding it. Below the list, a switch shows the hidden problems too, greyed.
class ProblemsPanel : public QDockWidget {
    Q_OBJECT
  public:
    explicit ProblemsPanel(QWidget* parent);

    // As wide as the history panel, with which it shares the dock area.
    static constexpr int kWidth = HistoryPanel::kWidth;

    // Shows the rows; nothing is redrawn when they are the ones shown already. `canHide`
    // says whether the drawing is a saved file whose problems can be hidden.
    void showProblems(const std::vector<ShownProblem>& rows, bool canHide);
    bool showsHidden() const;

    QListWidget* list = nullptr;
    QCheckBox* showHidden = nullptr;
    // A row's menu, rebuilt for the row each time it opens.
    QMenu* rowMenu = nullptr;

  signals:
    void problemChosen(int row);
    void fixChosen(int row, ProblemFix fix);
    void hideChosen(int row, bool hide);
    void showHiddenChanged(bool shown);
    void closeAsked();

  protected:
    void closeEvent(QCloseEvent* e) override;

  private:
    void openRowMenu(const QPoint& at);

    std::vector<ShownProblem> shown;
    bool hidingPossible = false;
    bool filled = false;
};

} // namespace cse
