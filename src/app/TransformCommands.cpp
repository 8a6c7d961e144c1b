// Edit > Transform... and Edit > Array...: their dialogs, and the preview the first draws over
// the drawing while it is open.
#include <QMetaObject>

#include "app/DialogStyle.h"
#include "app/DrawingSurface.h"
#include "app/MainWindow.h"
#include "app/TransformDialogs.h"
#include "editor/ArrayCopies.h"
#include "editor/Copies.h"
#include "editor/MovingSet.h"
#include "editor/Transform.h"
#include "text/Text.h"

namespace cse {

// Runs the dialog modally with two local lambdas hooked into it: preview redraws the plan at each
// change, check decides whether OK may close. Both capture locals by reference, so both hooks must
// be gone before this method returns.
void MainWindow::askTransform() {
    if (movingSet(state.elements, MoveKind::Selection).empty()) {
        showPlainMessage(this, "Select the corners or elements to transform first.");
        return;
    }
    TransformDialog* dialog = transformDialog();
    // What the typed values would do, drawn and counted at every change.
    auto preview = [&] {
        const auto read = readTransform(dialog->texts());
        // The result holds either a message or a spec; a message clears the preview, so no drawing
        // of earlier values stays beside it.
        if (const auto* message = std::get_if<std::string>(&read)) {
            surface->setTransformPreview(std::nullopt);
            dialog->setStatus(toQt(*message));
            return;
        }
        const TransformPlan plan = planTransform(state.elements, std::get<TransformSpec>(read));
        if (!plan.refusal.empty()) {
            surface->setTransformPreview(std::nullopt);
            dialog->setStatus(toQt(plan.refusal));
            return;
        }
        surface->setTransformPreview(previewOf(plan));
        dialog->setStatus(toQt(linkBreakText(plan.broken.size())));
    };
    std::optional<TransformSpec> accepted;
    // Called by TypedDialog::accept: a returned text keeps the dialog open, nullopt lets it close.
    // The spec is stored only once the plan has no refusal.
    dialog->check = [&]() -> std::optional<QString> {
        const auto read = readTransform(dialog->texts());
        if (const auto* message = std::get_if<std::string>(&read)) return toQt(*message);
        const TransformSpec& spec = std::get<TransformSpec>(read);
        const TransformPlan plan = planTransform(state.elements, spec);
        if (!plan.refusal.empty()) return toQt(plan.refusal);
        accepted = spec;
        return std::nullopt;
    };
    const QMetaObject::Connection following =
        connect(dialog, &TypedDialog::changed, this, preview);
    // The signal comes only with later edits, so the values already in the fields need this first
    // call.
    preview();
    const bool ok = dialog->ask();
    // The dialog outlives this call, while the lambda refers to its locals.
    disconnect(following);
    dialog->check = nullptr;
    surface->setTransformPreview(std::nullopt);
    // The transform is applied here, after the preview is cleared; a cancelled dialog skips it.
    if (ok && accepted) cse::transformSelection(state, *accepted);
}

// Same course as askTransform but without a preview: the values are read and planned only when the
// dialog is accepted.
void MainWindow::askArray() {
    if (selectedElements(state.elements).empty()) {
        showPlainMessage(this, "Select the elements to copy first.");
        return;
    }
    ArrayDialog* dialog = arrayDialog();
    std::optional<ArraySpec> accepted;
    dialog->check = [&]() -> std::optional<QString> {
        const auto read = readArray(dialog->texts());
        if (const auto* message = std::get_if<std::string>(&read)) return toQt(*message);
        const ArraySpec& spec = std::get<ArraySpec>(read);
        const ArrayPlan plan = planArray(state.elements, spec);
        if (!plan.refusal.empty()) return toQt(plan.refusal);
        accepted = spec;
        return std::nullopt;
    };
    const bool ok = dialog->ask();
    dialog->check = nullptr;
    if (ok && accepted) makeArray(state, *accepted);
}

// Built on first use and then reused; the window, as parent, deletes it.
TransformDialog* MainWindow::transformDialog() {
    if (!builtTransformDialog) builtTransformDialog = new TransformDialog(this);
    return builtTransformDialog;
}

ArrayDialog* MainWindow::arrayDialog() {
    if (!builtArrayDialog) builtArrayDialog = new ArrayDialog(this);
    return builtArrayDialog;
}

} // namespace cse
