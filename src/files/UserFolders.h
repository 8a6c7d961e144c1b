#pragma once
#include <string>

namespace cse {

// Where the editor keeps what it writes for itself: the settings file, the recent list and
// the recovery files are all found by one rule. The XDG variable when it holds an absolute
// path (it is made when missing); else a folder under the home folder, which is $HOME, else
// the home the password file gives the user, each only when it is an absolute path to a
// folder that exists. Nothing else is ever used: not the current folder, not a made-up
// home. An empty answer means there is no such folder; what would live there is then kept
// nowhere.

// The rule on given values: `xdg` the variable's value, `home` $HOME's, `passwordHome` the
// password file's home (each may be null); `underHome` the folder under the home.
std::string chooseUserFolder(const char* xdg, const char* home, const char* passwordHome,
                             const char* underHome);

// $XDG_CONFIG_HOME, else ~/.config; empty when there is none.
std::string configFolder();
// $XDG_STATE_HOME, else ~/.local/state; empty when there is none.
std::string stateFolder();

} // namespace cse
