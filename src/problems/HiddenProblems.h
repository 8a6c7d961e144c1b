#pragma once
#include <set>
#include <string>

#include "files/SharedFile.h"
#include "problems/Problem.h"

namespace cse {

// Where the hidden problems are kept: "hidden-problems" in the editor's folder under the
// state folder (stateFolder()); empty when there is none.
std::string hiddenProblemsPath();

// The problems the user chose to hide, each of one saved file: kept by the file's absolute
// name, the problem's id and its place. Every change reloads the file under its lock, so
// what another running editor hid meanwhile is kept (editSharedFile).
class HiddenProblems {
  public:
    explicit HiddenProblems(std::string path = hiddenProblemsPath());

    // Whether a problem of the file `fileName` can be hidden: a file of an absolute name
    // that fits on one line; an untitled drawing (no name) has none.
    static bool canHide(const std::string& fileName);
    bool isHidden(const std::string& fileName, const Problem& problem) const;
    // Hides the problem (or shows it again) for this run and, where the file can be
    // written, for the next runs: what the write did.
    SharedEdit setHidden(const std::string& fileName, const Problem& problem, bool hidden);
    // Reads the file again, for what other editors hid.
    void reload();

  private:
    void readFrom(const SmallFile& file);
    std::string text() const;

    std::string path;
    std::set<std::string> keys;
};

} // namespace cse
