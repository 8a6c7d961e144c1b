#pragma once
#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// The about box: the program's icon, name and version and a few lines of credits.
class TAboutBox : public QDialog {
    Q_OBJECT
  public:
    explicit TAboutBox(QWidget* parent);

    QFrame* Panel1;
    QLabel* ProgramIcon;
    QLabel* ProductName;
    QLabel* Version;
    QLabel* Copyright;
    QLabel* Label1;
    QLabel* Comments;
    QPushButton* OKButton;

  protected:
    void showEvent(QShowEvent* e) override;

  private:
    void FormCreate();
};
