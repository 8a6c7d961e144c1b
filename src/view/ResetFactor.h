#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;

// An up-down control tied to an edit box: a click steps an integer position within its
// range, without wrapping, and writes the new position into the edit box. Before each step
// it reads the box, as the platform control does, when the box holds an integer within the
// range; and it asks its change-request handler, which may refuse the step. A click at the
// end of the range is no step: nothing is asked and nothing changes.
class TUpDown : public QWidget {
    Q_OBJECT
  public:
    TUpDown(QLineEdit* buddy, int min, int max, QWidget* parent);

    int Position() const { return position; }
    void SetPosition(int p);
    // One click: +1 up, -1 down.
    void Click(int direction);

    // Runs before each step; answers whether the step may be made.
    std::function<bool()> OnChanging;

    QToolButton* Up;
    QToolButton* Down;

  private:
    void ReadBuddy();

    QLineEdit* buddy;
    int min, max;
    int position;
};

// The factor dialog of Reset Window (Factor)...: an edit box for the factor and an up-down
// control stepping it from 1 to 10. Created once; keeps its text and position between
// openings.
class TResetFactor : public QDialog {
    Q_OBJECT
  public:
    explicit TResetFactor(QWidget* parent);

    QPushButton* BitBtn1;
    QLineEdit* Edit1;
    TUpDown* UpDown1;
    // The up-down position after the last change request.
    int LastUpDownPos = 1;

    // The change request of the up-down control: writes the edit box's value moved by half
    // a unit in the direction of the last step; a text that is no number is answered with
    // "That value is not valid." and becomes "0".
    bool UpDown1Changing();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void FormCreate();
};
