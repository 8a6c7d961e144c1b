#pragma once
// Qt in the core, by its module folder: the include check refuses it.
#include <QtCore/QString>
