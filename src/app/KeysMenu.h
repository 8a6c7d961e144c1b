#pragma once
#include <QMenu>

namespace cse {

// A menu of the menu bar that shows every key of each item, "Alt+S, Ctrl+S", where a plain
// menu shows only the first. It keeps itself wide enough for them.
class KeysMenu : public QMenu {
    Q_OBJECT
  public:
    KeysMenu(const QString& title, QWidget* parent);

    // The keys text an item shows: all its keys, or none.
    static QString shownKeys(const QAction* action);
    // The item's text as the menu draws it: the caption, a tab and its keys.
    QString itemText(const QAction* action) const;
    // Whether the items are wide enough for their captions and all their keys.
    bool fitsItsKeys() const;

  protected:
    void initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const override;
    void actionEvent(QActionEvent* e) override;

  private:
    void makeRoomForKeys();
    int captionWidth(const QAction* action) const;

    // The widest keys text of the visible items.
    int keysWidth = 0;
    bool measuring = false;
    bool opening = false;
};

} // namespace cse
