/*
 * Edits a working copy of the commands' keys and refuses to close with OK while they conflict.
 * load fills `commands`, `keys` and `items`, three lists that share one index, with `chosen` as
 * the index of the command being edited or -1. Each edit changes `keys` and then calls
 * refreshStatus, which recolours the list and switches OK; edits that add or remove a key also
 * rebuild the key boxes. The actions are only read here, and chosenKeys hands out the result.
 */
#include "app/ShortcutsDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QKeySequenceEdit>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "keys/KeyConflicts.h"

namespace cse {

namespace {
const QColor kConflictColour(0xb0, 0, 0);

// A key box that takes one key combination: recording stops at the first, where a plain
// box would wait a second for up to three more.
class SingleKeyEdit : public QKeySequenceEdit {
  public:
    using QKeySequenceEdit::QKeySequenceEdit;

  protected:
    void keyPressEvent(QKeyEvent* e) override {
        QKeySequenceEdit::keyPressEvent(e);
        const QKeySequence pressed = keySequence();
        // A modifier pressed by itself leaves the sequence empty, so the box goes on waiting for
        // the full combination.
        if (pressed.count() < 1) return;
        // Setting the sequence ends the recording (the next key starts a new one). A plain
        // box tells of its sequence only when its recording ends by itself.
        const QKeySequence single(pressed[0]);
        setKeySequence(single);
        emit keySequenceChanged(single);
        emit editingFinished();
    }
};
} // namespace

ShortcutsDialog::ShortcutsDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Keyboard Shortcuts");
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto* column = new QVBoxLayout(this);

    commandList = new QTreeWidget(this);
    commandList->setObjectName("commandList");
    commandList->setColumnCount(2);
    commandList->setHeaderLabels({"Command", "Keys"});
    commandList->setRootIsDecorated(false);
    commandList->setUniformRowHeights(true);
    commandList->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    column->addWidget(commandList, 1);

    commandLabel = new QLabel(this);
    column->addWidget(commandLabel);
    keysArea = new QWidget(this);
    keyRows = new QVBoxLayout(keysArea);
    keyRows->setContentsMargins(0, 0, 0, 0);
    column->addWidget(keysArea);
    auto* keyButtons = new QHBoxLayout;
    addKeyButton = new QPushButton("Add Key", this);
    addKeyButton->setObjectName("addKeyButton");
    // In a dialog a push button is auto-default, so Return could press it instead of OK.
    addKeyButton->setAutoDefault(false);
    keyButtons->addWidget(addKeyButton);
    keyButtons->addStretch(1);
    column->addLayout(keyButtons);

    conflictLabel = new QLabel(this);
    conflictLabel->setObjectName("conflictLabel");
    conflictLabel->setWordWrap(true);
    QPalette warning = conflictLabel->palette();
    warning.setColor(QPalette::WindowText, kConflictColour);
    conflictLabel->setPalette(warning);
    column->addWidget(conflictLabel);

    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    resetAllButton = buttons->addButton("Reset All", QDialogButtonBox::ResetRole);
    resetAllButton->setObjectName("resetAllButton");
    column->addWidget(buttons);

    connect(commandList, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        // Group headings are not in `items`, nor is the null item of an emptied list: both give -1
        // and leave the choice as it was.
        const qsizetype index = items.indexOf(item);
        if (index >= 0) selectCommand(static_cast<int>(index));
    });
    connect(addKeyButton, &QPushButton::clicked, this, [this] { addKey(); });
    connect(resetAllButton, &QPushButton::clicked, this, [this] { resetAll(); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    resize(560, 520);
}

void ShortcutsDialog::load(const QList<Command>& newCommands, const QList<ReservedKey>& newReserved) {
    commands = newCommands;
    reserved = newReserved;
    keys.clear();
    // Emptied before the tree deletes the items these pointers refer to, so a selection signal
    // sent meanwhile finds no match.
    items.clear();
    chosen = -1;
    commandList->clear();
    QTreeWidgetItem* group = nullptr;
    for (const Command& c : commands) {
        keys << setKeys(c.action->shortcuts());
        // A heading starts whenever the place differs from the previous command's, so commands of
        // one place must come together: File, Edit, File would make three headings.
        if (!group || group->text(0) != c.place) {
            group = new QTreeWidgetItem(commandList, {c.place});
            group->setFlags(Qt::ItemIsEnabled);
            QFont bold = group->font(0);
            bold.setBold(true);
            group->setFont(0, bold);
            group->setExpanded(true);
        }
        items << new QTreeWidgetItem(group, {c.caption});
    }
    refreshStatus();
    // Selecting the first item reaches selectCommand(0) through the tree's signal, which sets
    // `chosen`.
    if (!items.isEmpty()) commandList->setCurrentItem(items.first());
    // Needed when there are no commands: no signal comes then, and this clears the label and
    // disables Add Key.
    showKeysOfChosen();
}

// Filtered once more on the way out, as the chosen command may still have an empty box that
// selectCommand has not yet dropped.
QList<KeyList> ShortcutsDialog::chosenKeys() const {
    QList<KeyList> result;
    for (const KeyList& k : keys)
        result << setKeys(k);
    return result;
}

void ShortcutsDialog::selectCommand(int index) {
    if (index < 0 || index >= commands.size()) return;
    // A box added but left empty goes when another command is chosen.
    if (chosen >= 0) keys[chosen] = setKeys(keys[chosen]);
    // Set before the tree is touched, because setCurrentItem signals back into this method. The
    // nested call finds the item already current and goes no deeper.
    chosen = index;
    if (commandList->currentItem() != items[index]) commandList->setCurrentItem(items[index]);
    showKeysOfChosen();
    refreshStatus();
}

// An unknown id gives -1, which selectCommand ignores.
int ShortcutsDialog::indexOf(const QString& id) const {
    for (int n = 0; n < commands.size(); ++n)
        if (commands[n].id == id) return n;
    return -1;
}

// Rebuilds the key boxes from `keys[chosen]`, one line for each key. Since every box and Clear
// button remembers its row number, adding or removing a key must go through here, or the later
// rows would point at the wrong key.
void ShortcutsDialog::showKeysOfChosen() {
    // The rows go once control is back in the event loop: a Clear button's own click may
    // be what rebuilds them.
    while (QLayoutItem* row = keyRows->takeAt(0)) {
        if (QLayout* line = row->layout())
            while (QLayoutItem* part = line->takeAt(0)) {
                if (QWidget* w = part->widget()) {
                    // Hidden at once, since deletion comes later and the old widgets would
                    // otherwise show among the new ones.
                    w->hide();
                    w->deleteLater();
                }
                // takeAt passes ownership to the caller. Deleting a layout item does not delete
                // its widget, hence the separate deleteLater.
                delete part;
            }
        // For a key line, `row` and `line` are the same object, so it is freed only here, after
        // its parts.
        delete row;
    }
    keyEdits.clear();
    clearButtons.clear();
    if (chosen < 0) {
        commandLabel->clear();
        addKeyButton->setEnabled(false);
        return;
    }
    commandLabel->setText("Keys of " + commandName(commands[chosen]) + ":");
    addKeyButton->setEnabled(true);
    const KeyList& list = keys[chosen];
    for (int row = 0; row < list.size(); ++row) {
        auto* line = new QHBoxLayout;
        auto* edit = new SingleKeyEdit(list[row], keysArea);
        edit->setObjectName("keyEdit");
        auto* clear = new QPushButton("Clear", keysArea);
        clear->setObjectName("clearKeyButton");
        clear->setAutoDefault(false);
        line->addWidget(edit, 1);
        line->addWidget(clear);
        keyRows->addLayout(line);
        keyEdits << edit;
        clearButtons << clear;
        connect(edit, &QKeySequenceEdit::keySequenceChanged, this,
                [this, row](const QKeySequence& key) { keyEdited(row, key); });
        connect(clear, &QPushButton::clicked, this, [this, row] { clearKey(row); });
    }
}

// Changes the key in place without rebuilding the rows, so the box being typed in survives and
// keeps the focus.
void ShortcutsDialog::keyEdited(int row, const QKeySequence& key) {
    if (chosen < 0 || row >= keys[chosen].size()) return;
    // Only the first combination is kept: Ctrl+K, Ctrl+C becomes Ctrl+K. A box emptied as
    // recording starts is stored as an empty key.
    keys[chosen][row] = key.count() > 0 ? QKeySequence(key[0]) : QKeySequence();
    refreshStatus();
}

void ShortcutsDialog::clearKey(int row) {
    if (chosen < 0 || row >= keys[chosen].size()) return;
    keys[chosen].removeAt(row);
    showKeysOfChosen();
    refreshStatus();
}

void ShortcutsDialog::addKey() {
    if (chosen < 0) return;
    // An empty key stands for the new box. It is not passed through setKeys here, which would drop
    // it before the user could fill it.
    keys[chosen] << QKeySequence();
    showKeysOfChosen();
    refreshStatus();
    // The new box waits for the key to be pressed.
    keyEdits.last()->setFocus();
}

// Resets every command, not just the chosen one, but only in the working copy: Cancel still leaves
// the actions as they were.
void ShortcutsDialog::resetAll() {
    for (int n = 0; n < commands.size(); ++n)
        keys[n] = setKeys(commands[n].defaults);
    showKeysOfChosen();
    refreshStatus();
}

bool ShortcutsDialog::hasConflicts() const {
    return keysConflict(commands, keys, reserved);
}

// Reads `keys` and `items` by command index, so load must have filled both before this runs.
void ShortcutsDialog::refreshStatus() {
    const KeyConflicts conflicts = keyConflicts(commands, keys, reserved, chosen);
    for (int n = 0; n < commands.size(); ++n) {
        const QStringList& clashes = conflicts.ofCommand[n];
        QTreeWidgetItem* item = items[n];
        item->setText(1, keysCaption(keys[n]));
        // The normal colour is set explicitly, so a command whose clash has been resolved loses
        // its red.
        const QBrush colour = clashes.isEmpty() ? commandList->palette().text() : QBrush(kConflictColour);
        item->setForeground(0, colour);
        item->setForeground(1, colour);
        item->setToolTip(1, clashes.join('\n'));
    }
    conflictLabel->setText(conflicts.said.join('\n'));
    // Judged over all commands, so OK stays off even when the clash is not with the chosen one.
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!hasConflicts());
}

void ShortcutsDialog::accept() {
    // A key held twice would do nothing: it cannot be kept.
    if (hasConflicts()) return;
    QDialog::accept();
}

} // namespace cse
