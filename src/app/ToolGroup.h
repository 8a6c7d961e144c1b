#pragma once
#include <QObject>
#include <functional>
#include <vector>

class QToolButton;

// A group of toggle buttons in which at most one is down and all may be up: pressing one
// raises the others; clicking the one that is down raises it. (QButtonGroup cannot leave
// all buttons up.)
class TToolGroup : public QObject {
    Q_OBJECT
  public:
    void Add(QToolButton* button);

    // Told of every button the group raised because another was pressed.
    std::function<void(QToolButton*)> OnRaised;

  private:
    void Toggled(QToolButton* button, bool down);

    std::vector<QToolButton*> buttons;
};
