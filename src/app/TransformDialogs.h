#pragma once
#include <QDialog>
#include <QGroupBox>
#include <functional>
#include <optional>

#include "editor/ArrayCopies.h"
#include "editor/Transform.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace cse {

// The pivot of Edit > Transform... and Edit > Array...: the origin, the anchor corner, a
// typed point (its X and Y fields usable only while it is chosen), or the centre of the
// selection. The centre at first.
class PivotBox : public QGroupBox {
    Q_OBJECT
  public:
    explicit PivotBox(QWidget* parent);
    PivotKind kind() const;

    QRadioButton* originButton;
    QRadioButton* anchorButton;
    QRadioButton* pointButton;
    QRadioButton* centreButton;
    QLineEdit* xEdit;
    QLineEdit* yEdit;

  signals:
    void changed();
};

// Asks like Move Precisely's dialog: OK hands the texts to `check`; a message refuses them
// (shown, the dialog staying open with the first field selected), none accepts them. Each
// opening keeps the values last typed, shows the first field focused with its text selected,
// and Return is OK. It opens beside the window where there is room, so that the drawing
// stays in view.
class TypedDialog : public QDialog {
    Q_OBJECT
  public:
    using QDialog::QDialog;
    bool ask();
    std::function<std::optional<QString>()> check;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

  public slots:
    void accept() override;

  signals:
    // A field or choice changed.
    void changed();

  protected:
    void showEvent(QShowEvent* e) override;
    // The OK and Cancel row, and the field focused first.
    QLayout* buttonRow();
    QLineEdit* firstField = nullptr;
};

// Edit > Transform...: the angle, the two factors, the pivot, and below them what the result
// would do to the links ("2 links will break") or why it cannot be had.
class TransformDialog : public TypedDialog {
    Q_OBJECT
  public:
    explicit TransformDialog(QWidget* parent);
    TransformTexts texts() const;
    void setStatus(const QString& text);

    QLineEdit* angleEdit;
    QLineEdit* scaleXEdit;
    QLineEdit* scaleYEdit;
    PivotBox* pivot;
    QLabel* statusLabel;
};

// Edit > Array...: the number of copies, the offset and angle from one copy to the next, the
// pivot, and whether touching sides of neighbours are linked.
class ArrayDialog : public TypedDialog {
    Q_OBJECT
  public:
    explicit ArrayDialog(QWidget* parent);
    ArrayTexts texts() const;

    QLineEdit* countEdit;
    QLineEdit* offsetXEdit;
    QLineEdit* offsetYEdit;
    QLineEdit* angleEdit;
    PivotBox* pivot;
    QCheckBox* linkTouchingBox;
};

} // namespace cse
