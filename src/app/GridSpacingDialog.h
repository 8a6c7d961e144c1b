#pragma once
#include <QDialog>

class QPushButton;
class QSpinBox;

// The grid-spacing dialog: a spin edit from 0 to 50 and an OK button. Created once; the
// spin edit keeps its value between openings.
class GridSpacingDialog : public QDialog {
    Q_OBJECT
  public:
    explicit GridSpacingDialog(QWidget* parent);

    QSpinBox* spacingEdit;
    QPushButton* okButton;

  protected:
    void showEvent(QShowEvent* e) override;
};
