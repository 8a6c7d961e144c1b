#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace cse {

// The level long-name dialog. It cannot be cancelled: however it closes, the edit box's
// text is the answer.
class LongNameDialog : public QDialog {
    Q_OBJECT
  public:
    explicit LongNameDialog(QWidget* parent);

    // Shows `current` in the edit box, waits for the dialog to close, and answers the text.
    QString ask(const QString& current);

    QLineEdit* nameEdit;
    QPushButton* okButton;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void acceptName();
};

} // namespace cse
