#pragma once
#include <QList>
#include <QString>
#include <QStringList>

#include "keys/Shortcuts.h"

namespace cse {

// The keys being chosen for the commands (one list a command, in the commands' order) and
// the keys that two of them, or a command and a menu, would hold at once: such a key would
// do nothing, so none may be kept.

// A command as the keys list names it: "Edit > Paste".
QString commandName(const Command& command);

// Who besides command `index` holds `key`: the other commands' names, then the menus.
QStringList otherHolders(const QList<Command>& commands, const QList<KeyList>& keys,
                         const QList<ReservedKey>& reserved, int index, const QKeySequence& key);

// Whether any key is held twice.
bool keysConflict(const QList<Command>& commands, const QList<KeyList>& keys,
                  const QList<ReservedKey>& reserved);

// The conflicts in words: for each command, one sentence a key of it held elsewhere ("Ctrl+N
// is also the key of File > New."); and what is said below the list while `chosen` is the
// command shown there (-1 for none): its own conflicts, or else the first one of another
// command, and then what to do. Nothing is said when there is no conflict.
struct KeyConflicts {
    QList<QStringList> ofCommand;
    QStringList said;
};
KeyConflicts keyConflicts(const QList<Command>& commands, const QList<KeyList>& keys,
                          const QList<ReservedKey>& reserved, int chosen);

} // namespace cse
