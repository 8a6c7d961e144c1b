#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "recovery/RecoveryStore.h"

namespace cse {

struct DocumentSession;

// The File menu. Each asks through the host and works on the document. A document with
// unsaved changes is never dropped unless the user said No: when the user wants it saved
// and the save does not happen (a cancelled dialog, a failed write), the command stops.

// Empties the document.
void newDocument(DocumentSession& state);
// Opens a file chosen by the user.
void openDocument(DocumentSession& state);
// Saves under the document's file name, or asks for one. True when a file was written.
bool saveDocument(DocumentSession& state);
// Asks for a file name and the long name, then saves. True when a file was written.
bool saveDocumentAs(DocumentSession& state);
// Opens the named file as Open does after its dialog: through the unsaved-changes prompt.
// False when the user stopped at the prompt.
bool openNamedDocument(DocumentSession& state, const std::string& fileName);
// A file chosen from the recent list: one that is gone is said so (the usual not-found
// message) and leaves the list before any prompt, with the drawing as it is; otherwise as
// openNamedDocument.
bool openRecentDocument(DocumentSession& state, const std::string& fileName);
// A file dropped on the window: a name that is there but is no file (a folder, a pipe, a
// device) is said so before any prompt, with the drawing as it is; otherwise as
// openNamedDocument, a name that is not there included.
bool openDroppedDocument(DocumentSession& state, const std::string& fileName);
// What is wrong with opening `fileName` when it names something other than a file (links
// followed): a folder or another kind of thing. Nothing for a file, or a name not there.
std::optional<std::string> notAFileMessage(const std::string& fileName);
// Puts a recovered drawing in place: modified, named after its original file and knowing
// what its lost editor knew of that file, so the next Save asks only about real changes.
void restoreRecovered(DocumentSession& state, const std::string& text, const RecoveryInfo& info);
// What the recovery side file keeps for the document as it is now.
RecoveryInfo recoveryInfo(const DocumentSession& state, int64_t now);
// The question asked before Save writes over a file that another program has changed.
std::string changedOnDiskQuestion(const std::string& fileName);
// The window became active: when another program changed the open file since it was read
// or written here, a drawing that is still what the file held offers to reload it, one that
// differs is kept and the user warned. Each version of the file on disk is told about once.
// Nothing is asked while a mouse button is held on the surface, whose release the question
// would take: false then, and the caller runs it again after the release.
bool checkFileOnDisk(DocumentSession& state);
std::string reloadQuestion(const std::string& fileName);
std::string changedUnderEditsMessage(const std::string& fileName);
// A request to close the main window: answers whether it may close.
bool confirmClose(DocumentSession& state);

// A file name as the editor keeps it, whatever the current folder is later: absolute (a
// relative name is taken from the current folder now) and lexically normal ("a/./b/../c"
// becomes "a/c"), with symbolic links left as they are and every byte of the name kept. An
// empty name stays empty. Names taken from outside (the command line, the file dialogs,
// the recent list) pass through it where they come in.
std::string absoluteFileName(const std::string& fileName);

} // namespace cse
