#pragma once
// The lock and the lock-reload-edit-save routine live with the file primitives.
#include "files/SharedFile.h"
