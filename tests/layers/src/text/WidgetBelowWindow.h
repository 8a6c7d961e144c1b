#pragma once
// A widget below the window: the include check refuses it.
#include <QWidget>
