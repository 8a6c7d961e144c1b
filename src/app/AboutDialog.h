#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

namespace cse {

// The about box: the program's icon, name and version and a few lines of credits.
class AboutDialog : public QDialog {
    Q_OBJECT
  public:
    explicit AboutDialog(QWidget* parent);

    QFrame* framePanel;
    QLabel* iconLabel;
    QLabel* productNameLabel;
    QLabel* versionLabel;
    QLabel* copyrightLabel;
    QLabel* creditsLabel;
    QLabel* commentsLabel;
    QPushButton* okButton;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void startUp();
};

} // namespace cse
