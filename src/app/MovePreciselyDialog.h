#pragma once
#include <QDialog>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace cse {

// Edit > Move Precisely...: two fields, X then Y, OK and Cancel. Each opening shows the
// first field focused with its text selected, and Return is OK. OK asks `check` about the
// two texts: a message refuses them (it is shown, and the dialog stays open with X selected
// for another try), nothing accepts them.
class MovePreciselyDialog : public QDialog {
    Q_OBJECT
  public:
    explicit MovePreciselyDialog(QWidget* parent);

    // Shows the dialog with this title and these values and waits for it to close. True
    // when OK closed it; the fields then hold what `check` accepted.
    bool ask(const QString& title, int x, int y);

    std::function<std::optional<QString>(const QString& x, const QString& y)> check;

    QLineEdit* xEdit;
    QLineEdit* yEdit;
    QPushButton* okButton;
    QPushButton* cancelButton;

  public slots:
    void accept() override;

  protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace cse
