#include "app/KeysMenu.h"

#include <QActionEvent>
#include <QCoreApplication>
#include <QStyle>
#include <QStyleOptionMenuItem>
#include <algorithm>

#include "keys/Shortcuts.h"

namespace cse {

KeysMenu::KeysMenu(const QString& title, QWidget* parent) : QMenu(title, parent) {
    // Laid out as it opens; a caption that changes as it opens (Undo names its step then)
    // or while it is open lays it out again.
    connect(this, &QMenu::aboutToShow, this, [this] {
        opening = true;
        makeRoomForKeys();
    });
    connect(this, &QMenu::aboutToHide, this, [this] { opening = false; });
}

QString KeysMenu::shownKeys(const QAction* action) {
    if (action->isSeparator() || action->menu()) return {};
    return keysCaption(action->shortcuts());
}

void KeysMenu::initStyleOption(QStyleOptionMenuItem* option, const QAction* action) const {
    QMenu::initStyleOption(option, action);
    const QString keys = shownKeys(action);
    if (keys.isEmpty()) return;
    // The menu's own text is the caption, then a tab and the first key when there is one.
    const qsizetype tab = option->text.indexOf('\t');
    option->text = (tab < 0 ? option->text : option->text.left(tab)) + '\t' + keys;
    option->reservedShortcutWidth = std::max(option->reservedShortcutWidth, keysWidth);
}

QString KeysMenu::itemText(const QAction* action) const {
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    return option.text;
}

bool KeysMenu::fitsItsKeys() const {
    const QFontMetrics font = fontMetrics();
    for (QAction* a : actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        const QString keys = shownKeys(a);
        if (keys.isEmpty()) continue;
        if (actionGeometry(a).width() < captionWidth(a) + font.horizontalAdvance(keys)) return false;
    }
    return true;
}

// What the style gives an item for its caption, check mark and margins, before its keys.
int KeysMenu::captionWidth(const QAction* action) const {
    QStyleOptionMenuItem option;
    initStyleOption(&option, action);
    const qsizetype tab = option.text.indexOf('\t');
    const QString caption = tab < 0 ? option.text : option.text.left(tab);
    const QSize text(
        option.fontMetrics.boundingRect(QRect(), Qt::TextSingleLine | Qt::TextShowMnemonic, caption)
            .width(),
        std::max(option.fontMetrics.height(), fontMetrics().height()));
    return style()->sizeFromContents(QStyle::CT_MenuItem, &option, text, this).width();
}

void KeysMenu::actionEvent(QActionEvent* e) {
    QMenu::actionEvent(e);
    // A caption or a key changed: the menu may need to be wider.
    if (!measuring && (opening || isVisible())) makeRoomForKeys();
}

// The menu lays out its items for the widest caption and the widest FIRST key. The column
// must hold the widest caption and the widest text of all keys instead: the menu's least
// width is set to that, which it honours in its layout.
void KeysMenu::makeRoomForKeys() {
    measuring = true;
    const QFontMetrics menuFont = fontMetrics();
    int widestKeys = 0;
    for (QAction* a : actions())
        if (a->isVisible()) widestKeys = std::max(widestKeys, menuFont.horizontalAdvance(shownKeys(a)));
    keysWidth = widestKeys;

    // What the menu adds around the column, measured from its own layout: the hint is the
    // column and the margins, and every item is as wide as the column.
    const int hint = sizeHint().width();
    int column = 0, widestItem = 0;
    for (QAction* a : actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        if (column == 0) column = actionGeometry(a).width();
        widestItem = std::max(widestItem, captionWidth(a));
    }
    if (column > 0) {
        const int wanted = hint - column + widestItem + widestKeys;
        if (wanted != minimumWidth()) {
            setMinimumWidth(wanted);
            // Laid out again with the new least width.
            if (!actions().isEmpty()) {
                QActionEvent changed(QEvent::ActionChanged, actions().first());
                QCoreApplication::sendEvent(this, &changed);
            }
        }
    }
    measuring = false;
}

} // namespace cse
