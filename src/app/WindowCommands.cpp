/*
 * Gathers actions from the menus and then the tool bar into one command list, and lists the Alt
 * keys the menu titles take. What must last from one collection to the next, the default keys and
 * the action made for a button, is stored as properties on the Qt objects. The first collection
 * therefore has to run before custom keys are set on the actions, or those would be taken for the
 * defaults.
 */
#include "app/WindowCommands.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSet>
#include <QToolButton>
#include <QVariant>
#include <functional>

namespace cse {

namespace {
// Properties kept on the actions and buttons themselves, so that collecting again finds
// what the first collection decided.
constexpr const char* kDefaultKeysProperty = "defaultKeys";
constexpr const char* kButtonActionProperty = "commandAction";

// An empty list of keys is stored too and makes a valid variant, so an action that began without
// keys keeps none as its default, even after it is given some.
KeyList defaultsOf(QAction* action) {
    const QVariant kept = action->property(kDefaultKeysProperty);
    if (kept.isValid()) return kept.value<KeyList>();
    const KeyList now = action->shortcuts();
    action->setProperty(kDefaultKeysProperty, QVariant::fromValue(now));
    return now;
}

Command commandOf(QAction* action, const QString& place, const QString& caption) {
    return {action, action->objectName(), place, caption, defaultsOf(action)};
}

// The action a tool bar button's keys go to, made the first time it is asked for.
QAction* buttonAction(QToolButton* button, QWidget* window) {
    if (QAction* made = qobject_cast<QAction*>(button->property(kButtonActionProperty).value<QObject*>()))
        return made;
    QString caption = button->toolTip();
    if (caption.isEmpty()) caption = button->accessibleName();
    if (caption.isEmpty()) caption = button->objectName();
    auto* action = new QAction(caption, window);
    action->setObjectName(button->objectName());
    window->addAction(action);
    // The button is the context object, so the connection ends with it. click() does nothing while
    // the button is disabled, so the keys do nothing then either.
    QObject::connect(action, &QAction::triggered, button, [button] { button->click(); });
    button->setProperty(kButtonActionProperty, QVariant::fromValue<QObject*>(action));
    return action;
}
} // namespace

QList<Command> collectCommands(QMenuBar* menuBar, QWidget* toolBar, QWidget* window) {
    QList<Command> commands;
    QSet<QAction*> listed;
    const auto add = [&](QAction* action, const QString& place, const QString& caption) {
        // The first place found wins: an action in both a menu and the tool bar is listed under
        // the menu.
        if (listed.contains(action)) return;
        listed.insert(action);
        commands << commandOf(action, place, caption);
    };
    std::function<void(QMenu*, const QString&)> walk = [&](QMenu* menu, const QString& place) {
        for (QAction* action : menu->actions()) {
            if (QMenu* sub = action->menu()) {
                // The top menu's title is passed down unchanged, so an item of a sub-menu is
                // listed under the top menu.
                walk(sub, place);
                continue;
            }
            if (action->isSeparator() || action->objectName().isEmpty()) continue;
            const QVariant stable = action->property("commandCaption");
            add(action, place, plainCaption(stable.isValid() ? stable.toString() : action->text()));
        }
    };
    if (menuBar)
        for (QAction* top : menuBar->actions())
            if (QMenu* menu = top->menu()) walk(menu, plainCaption(menu->title()));
    if (toolBar) {
        for (QToolButton* button : toolBar->findChildren<QToolButton*>()) {
            if (button->isHidden()) continue;
            if (QAction* shared = button->defaultAction()) {
                const QVariant stable = shared->property("commandCaption");
                if (!shared->objectName().isEmpty())
                    add(shared, "Tool Bar",
                        plainCaption(stable.isValid() ? stable.toString() : shared->text()));
                continue;
            }
            if (button->objectName().isEmpty()) continue;
            QAction* action = buttonAction(button, window);
            add(action, "Tool Bar", action->text());
        }
    }
    return commands;
}

QList<ReservedKey> reservedKeys(QMenuBar* menuBar) {
    QList<ReservedKey> reserved;
    if (!menuBar) return reserved;
    for (QAction* top : menuBar->actions()) {
        // "&File" gives Alt+F; a title without a mnemonic gives an empty sequence and reserves
        // nothing.
        const QKeySequence key = QKeySequence::mnemonic(top->text());
        if (!key.isEmpty()) reserved << ReservedKey{key, "the " + plainCaption(top->text()) + " menu"};
    }
    return reserved;
}

} // namespace cse
