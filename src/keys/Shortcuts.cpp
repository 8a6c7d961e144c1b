/*
 * Turns key lists into text and back, settles which keys each command ends up with, and hands them
 * to the actions and the preferences. Stored entries pass through keysFromText into chosenKeys,
 * which answers one list a command in the commands' order, the form applyKeys and saveKeys take.
 * Both compare with the defaults through setKeys, so empty or repeated keys make no difference,
 * but the order of the keys does.
 */
#include "keys/Shortcuts.h"

#include <QAction>

#include "settings/Preferences.h"

namespace cse {

namespace {
bool holds(const KeyList& keys, const QKeySequence& key) {
    return keys.contains(key);
}
} // namespace

QString plainCaption(QString text) {
    // "&&" stands for one '&' in a caption; any other '&' marks the Alt key's letter.
    text.replace("&&", QString(QChar(0xFFFF)));
    // The pairs have to be swapped out before this, or they would go too: "Cut && &Paste" ends as
    // "Cut & Paste".
    text.remove('&');
    text.replace(QChar(0xFFFF), "&");
    // Cut before the dots are looked for, since a key text after the tab would keep them from
    // being at the end.
    const qsizetype tab = text.indexOf('\t');
    if (tab >= 0) text.truncate(tab);
    if (text.endsWith("...")) text.chop(3);
    return text.trimmed();
}

KeyList defaultKeys(const char* text) {
    KeyList keys;
    QString rest = QString::fromUtf8(text);
    if (rest.startsWith(", ")) {
        keys << QKeySequence();
        rest.remove(0, 2);
    }
    // A text that cannot be read adds no keys, but an empty first key stays.
    keys << keysFromText(rest).value_or(KeyList());
    return keys;
}

KeyList setKeys(const KeyList& keys) {
    KeyList set;
    for (const QKeySequence& key : keys)
        if (!key.isEmpty() && !set.contains(key)) set << key;
    return set;
}

QString keysText(const KeyList& keys) {
    QStringList parts;
    for (const QKeySequence& key : setKeys(keys))
        parts << key.toString(QKeySequence::PortableText);
    return parts.join(", ");
}

QString keysCaption(const KeyList& keys) {
    QStringList parts;
    for (const QKeySequence& key : setKeys(keys))
        parts << key.toString(QKeySequence::NativeText);
    return parts.join(", ");
}

std::optional<KeyList> keysFromText(const QString& text) {
    KeyList keys;
    // Blank text is a valid choice of no keys, unlike nullopt, which means the text cannot be
    // read.
    if (text.trimmed().isEmpty()) return keys;
    // Split at ", ": a key may itself end in a comma ("Ctrl+,"), never in ", ".
    QStringList parts;
    qsizetype start = 0;
    for (;;) {
        // Searching from start + 1 gives a part at least one character before its separator.
        // "Ctrl+,, Ctrl+S" splits at index 6 into "Ctrl+," and "Ctrl+S".
        const qsizetype separator = text.indexOf(", ", start + 1);
        if (separator < 0) {
            parts << text.mid(start);
            break;
        }
        parts << text.mid(start, separator - start);
        start = separator + 2;
    }
    for (const QString& part : parts) {
        // Anything the parser cannot name reads as Qt::Key_unknown.
        const QKeySequence key = QKeySequence::fromString(part.trimmed(), QKeySequence::PortableText);
        // The count comes first because an empty sequence has no key[0]. One bad part fails the
        // whole text, as does a trailing ", ", which leaves an empty last part.
        if (key.count() != 1 || key[0].key() == Qt::Key_unknown ||
            key.toString(QKeySequence::PortableText).isEmpty())
            return std::nullopt;
        if (!keys.contains(key)) keys << key;
    }
    return keys;
}

QList<KeyList> chosenKeys(const QList<Command>& commands,
                          const std::map<std::string, std::string>& choices,
                          const QList<ReservedKey>& reserved) {
    QList<KeyList> keys;
    QList<bool> chosen;
    for (const Command& c : commands) {
        keys << c.defaults;
        chosen << false;
    }
    const std::string prefix = kKeysPrefix;
    for (const auto& [entry, value] : choices) {
        if (entry.compare(0, prefix.size(), prefix) != 0) continue;
        const QString id = QString::fromStdString(entry.substr(prefix.size()));
        const auto read = keysFromText(QString::fromStdString(value));
        if (!read) continue;
        for (qsizetype n = 0; n < commands.size(); ++n) {
            if (commands[n].id != id) continue;
            keys[n] = *read;
            chosen[n] = true;
        }
    }
    // A key claimed twice would do nothing at all: the choices that claim it give way, until
    // none is left. Each round gives back at least one command its defaults, so it ends.
    for (bool clash = true; clash;) {
        // Each round starts over from the first command, because defaults just given back may
        // clash with a choice already passed. Say A chooses B's default Ctrl+B, and B chooses
        // Ctrl+C, the default of C: round one returns B to Ctrl+B, round two then returns A to its
        // defaults, and round three finds nothing.
        clash = false;
        for (qsizetype n = 0; n < commands.size() && !clash; ++n) {
            if (!chosen[n]) continue;
            for (const QKeySequence& key : setKeys(keys[n])) {
                bool taken = false;
                for (const ReservedKey& r : reserved)
                    taken = taken || r.key == key;
                for (qsizetype m = 0; m < commands.size(); ++m)
                    taken = taken || (m != n && holds(setKeys(keys[m]), key));
                if (!taken) continue;
                // Of two choices with the same key the earlier command gives way, and the later
                // may then keep it.
                keys[n] = commands[n].defaults;
                chosen[n] = false;
                clash = true;
                break;
            }
        }
    }
    return keys;
}

void applyKeys(const QList<Command>& commands, const QList<KeyList>& keys) {
    for (qsizetype n = 0; n < commands.size() && n < keys.size(); ++n) {
        const Command& c = commands[n];
        // The defaults are passed on unfiltered here, since setKeys would drop their empty first
        // key.
        const KeyList wanted = setKeys(keys[n]) == setKeys(c.defaults) ? c.defaults : setKeys(keys[n]);
        if (c.action->shortcuts() != wanted) c.action->setShortcuts(wanted);
    }
}

void saveKeys(const QList<Command>& commands, const QList<KeyList>& keys,
              Preferences& preferences) {
    for (qsizetype n = 0; n < commands.size() && n < keys.size(); ++n) {
        const Command& c = commands[n];
        const std::string entry = kKeysPrefix + c.id.toStdString();
        // A missing entry differs from an empty one, so clearing a command's default keys is
        // written as an empty value.
        const auto kept = preferences.value(entry);
        if (setKeys(keys[n]) == setKeys(c.defaults)) {
            if (kept) preferences.remove(entry);
            continue;
        }
        const std::string text = keysText(keys[n]).toStdString();
        if (kept != text) preferences.set(entry, text);
    }
}

} // namespace cse
