#pragma once
#include <QDialog>

#include "keys/Shortcuts.h"

class QDialogButtonBox;
class QKeySequenceEdit;
class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;

namespace cse {

// Edit > Keyboard Shortcuts...: every command with its keys. The chosen command's keys are
// edited below the list: each can be changed (pressed in its box) or cleared, and more can
// be added; Reset All gives every command its defaults. A key that another command or a
// menu already has is shown as a conflict, in red in the list and said in words below it,
// and OK stays off until no conflict is left. Nothing is changed until OK.
class ShortcutsDialog : public QDialog {
    Q_OBJECT
  public:
    explicit ShortcutsDialog(QWidget* parent);

    // Fills the dialog with the commands and the keys they have now.
    void load(const QList<Command>& commands, const QList<ReservedKey>& reserved);
    // The keys chosen, one list a command in the order given to load.
    QList<KeyList> chosenKeys() const;
    // Shows the keys of the index-th command below the list.
    void selectCommand(int index);
    // Whether a key is held twice.
    bool hasConflicts() const;
    // The index of the command with this id; -1 for none.
    int indexOf(const QString& id) const;

    void accept() override;

    QTreeWidget* commandList = nullptr;
    QLabel* commandLabel = nullptr;
    QPushButton* addKeyButton = nullptr;
    QPushButton* resetAllButton = nullptr;
    QLabel* conflictLabel = nullptr;
    QDialogButtonBox* buttons = nullptr;
    // One box a key of the chosen command, each with its Clear button, in order.
    QList<QKeySequenceEdit*> keyEdits;
    QList<QPushButton*> clearButtons;

  private:
    void showKeysOfChosen();
    void refreshStatus();
    void keyEdited(int row, const QKeySequence& key);
    void clearKey(int row);
    void addKey();
    void resetAll();

    QList<Command> commands;
    QList<ReservedKey> reserved;
    // The keys being edited; a box added but not pressed yet is an empty key.
    QList<KeyList> keys;
    QList<QTreeWidgetItem*> items;
    int chosen = -1;
    QWidget* keysArea = nullptr;
    QVBoxLayout* keyRows = nullptr;
};

} // namespace cse
