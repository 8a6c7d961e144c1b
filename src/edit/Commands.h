#pragma once
// The editing commands that the window binds to its tool bar and Edit menu.
#include "edit/Connect.h"
#include "edit/MirrorAlign.h"
#include "edit/Rotation.h"
#include "edit/SeparateDelete.h"
