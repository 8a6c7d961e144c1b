#pragma once
#include <QObject>
#include <functional>
#include <vector>

class QToolButton;

// A group of toggle buttons in which at most one is down and all may be up: pressing one
// raises the others; clicking the one that is down raises it. (QButtonGroup cannot leave
// all buttons up.)
class ToolButtonGroup : public QObject {
    Q_OBJECT
  public:
    void add(QToolButton* button);

    // Told of every button the group raised because another was pressed.
    std::function<void(QToolButton*)> onRaised;

  private:
    void toggled(QToolButton* button, bool down);

    std::vector<QToolButton*> buttons;
};
