/*
 * Finds the keys that a command shares with another command or a menu, and puts the clashes into
 * words. The yes-or-no check and the worded report both go through setKeys and the same search, so
 * they agree on what a clash is. keys needs a list for every command, since it is indexed by the
 * command's position.
 */
#include "keys/KeyConflicts.h"

namespace cse {

QString commandName(const Command& command) {
    return command.place + " > " + command.caption;
}

QStringList otherHolders(const QList<Command>& commands, const QList<KeyList>& keys,
                         const QList<ReservedKey>& reserved, int index, const QKeySequence& key) {
    QStringList holders;
    // setKeys leaves empty keys out, so two commands without a key do not clash.
    for (int n = 0; n < commands.size(); ++n)
        if (n != index && setKeys(keys[n]).contains(key)) holders << commandName(commands[n]);
    for (const ReservedKey& r : reserved)
        if (r.key == key) holders << r.use;
    return holders;
}

bool keysConflict(const QList<Command>& commands, const QList<KeyList>& keys,
                  const QList<ReservedKey>& reserved) {
    for (int n = 0; n < commands.size(); ++n)
        for (const QKeySequence& key : setKeys(keys[n]))
            if (!otherHolders(commands, keys, reserved, n, key).isEmpty()) return true;
    return false;
}

KeyConflicts keyConflicts(const QList<Command>& commands, const QList<KeyList>& keys,
                          const QList<ReservedKey>& reserved, int chosen) {
    KeyConflicts found;
    QString elsewhere;
    for (int n = 0; n < commands.size(); ++n) {
        QStringList clashes;
        for (const QKeySequence& key : setKeys(keys[n])) {
            const QStringList others = otherHolders(commands, keys, reserved, n, key);
            if (others.isEmpty()) continue;
            const QString keyText = key.toString(QKeySequence::NativeText);
            clashes << keyText + " is also the key of " + others.join(" and ") + ".";
            if (n == chosen) {
                found.said << clashes.last();
            } else if (elsewhere.isEmpty()) {
                // Only the first clash outside the chosen command is kept, and it is said only
                // when the chosen one has none.
                elsewhere = keyText + " is the key of both " + commandName(commands[n]) +
                            " and " + others.join(" and ") + ".";
            }
        }
        // Added even when empty, so that ofCommand keeps the commands' indices.
        found.ofCommand << clashes;
    }
    if (found.said.isEmpty() && !elsewhere.isEmpty()) found.said << elsewhere;
    if (!found.said.isEmpty()) found.said << "Change or clear one of them before OK.";
    return found;
}

} // namespace cse
