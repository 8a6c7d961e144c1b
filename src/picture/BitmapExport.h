#pragma once
#include <QString>

class QImage;

// Writes `picture` as a Windows bitmap file with 24 bits a pixel, its size and pixels
// exactly, replacing any file of that name whole or not at all. False when the file could
// not be written.
bool saveBitmap24(const QImage& picture, const QString& fileName);
