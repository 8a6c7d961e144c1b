#pragma once
#include <QSize>

class QDialog;
class QWidget;

namespace cse {

// The small fixed dialogs of the editor: a caption and no title-bar buttons, a fixed client
// size, and the editor's dialog font, "MS Sans Serif" (the font mapper falls back to what
// this system has) at the given pixel height.
void makeFixedDialog(QDialog* dialog, const char* caption, QSize client, int fontPixels);

// Puts the window in the middle of the screen it is on, as the dialogs open.
void centreOnScreen(QWidget* window);

// A plain message box with an OK button, captioned with the application title.
void showPlainMessage(QWidget* parent, const QString& text);

} // namespace cse
