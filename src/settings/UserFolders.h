#pragma once
// The folder rule lives with the file primitives, below every layer that writes a file.
#include "files/UserFolders.h"
