// The Problems panel: built the first time it is opened, kept up with every change of the
// drawing from then on, with its count in the status bar.
#include "app/MainWindow.h"

#include <QStatusBar>
#include <QToolButton>

#include "app/DrawingSurface.h"
#include "app/HistoryPanel.h"
#include "app/ProblemsParts.h"
#include "app/StatusFields.h"
#include "editor/DocumentSession.h"
#include "problems/ProblemFixes.h"
#include "settings/Preferences.h"
#include "text/Text.h"

namespace cse {

ProblemsPanel* MainWindow::problemsPanel() {
    if (problemParts) return problemParts->panel;
    problemParts = std::make_unique<ProblemsParts>();
    auto* panel = new ProblemsPanel(this);
    problemParts->panel = panel;
    panel->hide();
    addDockWidget(Qt::RightDockWidgetArea, panel);
    // With the history panel the two share one place beside the surface, a tab each.
    if (builtHistoryPanel) tabifyDockWidget(builtHistoryPanel, panel);
    panel->hide();
    connect(panel, &ProblemsPanel::problemChosen, this, [this](int row) { chooseProblem(row); });
    connect(panel, &ProblemsPanel::fixChosen, this,
            [this](int row, ProblemFix fix) { fixProblem(row, fix); });
    connect(panel, &ProblemsPanel::hideChosen, this,
            [this](int row, bool hide) { hideProblem(row, hide); });
    connect(panel, &ProblemsPanel::showHiddenChanged, this, [this] { refreshProblems(); });
    connect(panel, &ProblemsPanel::closeAsked, this, [this] {
        if (action("view.problems")->isChecked()) action("view.problems")->trigger();
    });
    auto* field = new QToolButton(this);
    field->setObjectName("problemsField");
    field->setAutoRaise(true);
    // No taller than the bar's own fields, so that the bar keeps its height.
    field->setMaximumHeight(statusFields->sizeHint().height());
    field->setToolTip("Show the problems");
    statusBar()->addPermanentWidget(field);
    connect(field, &QToolButton::clicked, this, [this] {
        if (!action("view.problems")->isChecked()) action("view.problems")->trigger();
        if (problemParts->panel->isHidden()) return;
        // Brought to the front of the history panel when the two share their place.
        problemParts->panel->raise();
    });
    problemParts->field = field;
    return panel;
}

bool MainWindow::problemsPanelShown() const {
    return problemParts && !problemParts->panel->isHidden();
}

QToolButton* MainWindow::problemsField() const {
    return problemParts ? problemParts->field : nullptr;
}

void MainWindow::setProblemsPanelShown(bool shown) {
    showProblemsPanel(shown);
    if (state.program.preferences)
        state.program.preferences->setFlag(kProblemsPanelPreference, shown);
    tellIfPreferenceNotKept();
}

// As the history panel: the window grows by the panel's width, so the surface keeps its
// size; sharing the history panel's place, it adds nothing.
void MainWindow::showProblemsPanel(bool shown) {
    if (shown == problemsPanelShown()) return;
    // Measured before the first opening adds the status field.
    layOutNow();
    const QSize before = surface->size();
    ProblemsPanel* panel = problemsPanel();
    panel->setVisible(shown);
    if (shown) {
        panel->raise();
        refreshProblems();
    } else {
        surface->setProblemMark(std::nullopt);
    }
    layOutNow();
    setClientSize({width() + before.width() - surface->width(), height()});
    setClientSize({width(), height() + before.height() - surface->height()});
}

void MainWindow::refreshProblems() {
    if (!problemParts) return;
    const std::string& file = state.document.filePath;
    const bool showHidden = problemParts->panel->showsHidden();
    std::vector<ShownProblem> rows;
    std::size_t counted = 0;
    for (const Problem& problem : problemParts->watch.problems(state)) {
        const bool hidden = problemParts->hidden.isHidden(file, problem);
        if (!hidden) ++counted;
        if (!hidden || showHidden) rows.push_back({problem, hidden});
    }
    // The mark goes with the problem it marks.
    if (const auto mark = surface->problemMark()) {
        bool still = false;
        for (const ShownProblem& row : rows)
            still = still || (row.problem.placed && row.problem.place == *mark);
        if (!still) surface->setProblemMark(std::nullopt);
    }
    problemParts->rows = std::move(rows);
    problemParts->rowsFor = file;
    problemParts->field->setText(toQt(problemCount(counted)));
    if (problemsPanelShown())
        problemParts->panel->showProblems(problemParts->rows, HiddenProblems::canHide(file));
}

void MainWindow::followFileName() {
    if (problemParts && problemParts->rowsFor != state.document.filePath) refreshProblems();
}

std::optional<Problem> MainWindow::problemInRow(int row) const {
    if (!problemParts || row < 0 || row >= static_cast<int>(problemParts->rows.size()))
        return std::nullopt;
    return problemParts->rows[static_cast<std::size_t>(row)].problem;
}

void MainWindow::chooseProblem(int row) {
    const std::optional<Problem> chosen = problemInRow(row);
    if (!chosen) return;
    const Problem& problem = *chosen;
    guarded([&] { selectProblem(state, problem); });
    surface->setProblemMark(problem.placed ? std::optional<Point>(problem.place) : std::nullopt);
}

void MainWindow::fixProblem(int row, ProblemFix fix) {
    const std::optional<Problem> problem = problemInRow(row);
    if (!problem) return;
    guarded([&] { applyFix(state, *problem, fix); });
}

void MainWindow::hideProblem(int row, bool hide) {
    const std::optional<Problem> problem = problemInRow(row);
    if (!problem) return;
    const SharedEdit outcome = problemParts->hidden.setHidden(state.document.filePath, *problem, hide);
    if (outcome.outcome == SharedEdit::Outcome::Failed || outcome.outcome == SharedEdit::Outcome::NotLocked)
        showNotice("The hidden problems could not be kept for the next start.");
    refreshProblems();
}

} // namespace cse
