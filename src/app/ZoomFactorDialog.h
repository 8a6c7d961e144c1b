#pragma once
#include <QDialog>
#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace cse {

// An up-down control tied to an edit box: a click steps an integer position within its
// range, without wrapping, and writes the new position into the edit box. Before each step
// it reads the box, as the platform control does, when the box holds an integer within the
// range; and it asks its change-request handler, which may refuse the step. A click at the
// end of the range is no step: nothing is asked and nothing changes.
class UpDownControl : public QWidget {
    Q_OBJECT
  public:
    UpDownControl(QLineEdit* buddy, int min, int max, QWidget* parent);

    int position() const { return current; }
    void setPosition(int p);
    // One click: +1 up, -1 down.
    void click(int direction);

    // Runs before each step; answers whether the step may be made.
    std::function<bool()> onChanging;

    QToolButton* upButton;
    QToolButton* downButton;

  private:
    void readBuddy();

    QLineEdit* buddy;
    int min, max;
    int current;
};

// The factor dialog of Reset Window (Factor)...: an edit box for the factor and an up-down
// control stepping it from 1 to 10. Created once; keeps its text and position between
// openings.
class ZoomFactorDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ZoomFactorDialog(QWidget* parent);

    QPushButton* okButton;
    QLineEdit* factorEdit;
    UpDownControl* factorUpDown;
    // The up-down position after the last change request.
    int lastUpDownPosition = 1;

    // The change request of the up-down control: writes the edit box's value moved by half
    // a unit in the direction of the last step; a text that is no number is answered with
    // "That value is not valid." and becomes "0".
    bool factorStepRequested();

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void startUp();
};

} // namespace cse
