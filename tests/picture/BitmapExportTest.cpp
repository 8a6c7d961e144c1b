// The bitmap export: a 24-bit Windows bitmap of exactly the picture's pixels.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "picture/BitmapExport.h"

namespace cse {

namespace {

TEST(SaveBitmap24, WritesEveryPixelAt24Bits) {
    QImage picture(7, 5, QImage::Format_RGB32);
    picture.fill(QColor(255, 255, 255));
    picture.setPixelColor(0, 0, QColor(0, 0, 0));
    picture.setPixelColor(6, 4, QColor(0, 0, 128));
    picture.setPixelColor(3, 2, QColor(192, 192, 192));
    QTemporaryDir dir;
    const QString path = dir.filePath("out.bmp");
    ASSERT_TRUE(saveBitmap24(picture, path));

    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    ASSERT_GE(bytes.size(), 54);
    EXPECT_EQ(bytes.left(2), "BM");
    EXPECT_EQ(static_cast<uint8_t>(bytes[28]) | (static_cast<uint8_t>(bytes[29]) << 8), 24);
    const QImage back(path);
    ASSERT_EQ(back.size(), picture.size());
    EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32), picture);
}

// The message names the file and says why it could not be written.
TEST(SaveBitmap24, ReportsAFileThatCannotBeCreatedWithItsCause) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    const auto reason = writeBitmap24(picture, "/no/such/folder/out.bmp");
    ASSERT_TRUE(reason);
    EXPECT_EQ(bitmapFailedMessage("/no/such/folder/out.bmp", *reason),
              "Cannot create file /no/such/folder/out.bmp\nNo such file or directory");
    EXPECT_FALSE(saveBitmap24(picture, "/no/such/folder/out.bmp"));
}

// A write that cannot finish leaves the picture already there as it was: here the target
// is a folder's name, which no file can replace.
TEST(SaveBitmap24, AFailedWriteLeavesNoPartialFile) {
    QImage picture(2, 2, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QTemporaryDir dir;
    const QString folder = dir.filePath("taken.bmp");
    ASSERT_TRUE(QDir().mkdir(folder));
    EXPECT_FALSE(saveBitmap24(picture, folder));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
}

} // namespace

} // namespace cse
