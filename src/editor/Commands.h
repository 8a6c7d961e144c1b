#pragma once
// The editing commands that the window binds to its tool bar and Edit menu.
#include "editor/Connect.h"
#include "editor/MirrorAlign.h"
#include "editor/Rotation.h"
#include "editor/SeparateDelete.h"
