#pragma once
#include <QKeySequence>
#include <QList>
#include <QString>
#include <map>
#include <optional>
#include <string>

class QAction;

namespace cse {

class Preferences;

// The keys of the window's commands and the user's own choices of them.
//
// A command is a QAction with an objectName: the name is its id, the same whatever its
// caption says (Undo names its step) and in any language, and the user's keys are kept
// under it ("keys/<id>" in the preferences). The window finds them in its menus and tool bar
// (app/WindowCommands.h).

using KeyList = QList<QKeySequence>;

struct Command {
    QAction* action = nullptr;
    QString id;
    // Where it is: a menu's title, or "Tool Bar".
    QString place;
    // Its caption as the list shows it: without the '&' marks and a trailing "...".
    QString caption;
    // The keys it has when the user has chosen none. The first may be empty: a command that
    // has no key of its own in the classic editor keeps its first key empty, so that the
    // standard keys added to it come second.
    KeyList defaults;
};

// A key no command may have: the Alt key of a menu of the menu bar.
struct ReservedKey {
    QKeySequence key;
    QString use; // "the File menu"
};

// The keys as the preferences file keeps them: each in QKeySequence::PortableText, ", "
// between two; empty for none.
QString keysText(const KeyList& keys);
// The keys of such a text; nothing when a part of it is not one key (a single key
// combination with or without modifiers, spelt as keysText spells it). A key named twice
// counts once.
std::optional<KeyList> keysFromText(const QString& text);
// A command's default keys as its row of the command table spells them: as keysText spells
// keys, but a text that starts with ", " keeps its first key empty.
KeyList defaultKeys(const char* text);
// The keys of a list that are set, in their order, each once.
KeyList setKeys(const KeyList& keys);
// The keys as a menu or the list shows them: "Alt+S, Ctrl+S".
QString keysCaption(const KeyList& keys);

// A caption as the list shows it: without the '&' marks (an "&&" stays one '&'), what
// follows a tab, and a trailing "...".
QString plainCaption(QString text);

// The keys each command has with `choices` ("keys/<id>" entries, as Preferences::withPrefix
// gives them) over its defaults. An entry for an unknown command, or with a part that is not
// a key, is passed over; so is an entry whose key another command or a menu already has
// once all entries are read (that command keeps its defaults), so that no key is ever
// claimed twice and none of them does nothing.
QList<KeyList> chosenKeys(const QList<Command>& commands,
                          const std::map<std::string, std::string>& choices,
                          const QList<ReservedKey>& reserved);

// Gives every command its keys (one list a command, in the same order). A list that holds
// the command's default keys gives it its defaults as they are, first empty key included.
void applyKeys(const QList<Command>& commands, const QList<KeyList>& keys);

// Keeps the keys as the user's choices: no entry for a command whose keys are its defaults,
// "keys/<id>" for any other (an empty value when it has none). Only entries that change are
// written.
void saveKeys(const QList<Command>& commands, const QList<KeyList>& keys,
              Preferences& preferences);

// The prefix of the key entries in the preferences.
inline constexpr const char* kKeysPrefix = "keys/";

} // namespace cse
