// What a failing comparison of Qt's strings and bytes shows. The printers are not included
// here: the build gives them to every window test, this one included.
#include <QStringList>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace cse {

namespace {

// One case: the label shown if it fails, what GoogleTest printed and the text wanted.
struct PrintRow {
    const char* what;
    std::string printed;
    std::string expected;
};

// PrintToString chooses a printer by the same lookup as a failing assertion, so the rows check
// that the overloads are found as well as what they write. In the list row GoogleTest supplies the
// braces and commas, and the string printer each element.
TEST(QtPrintersTest, StringsBytesAndCharactersPrintAsTheirText) {
    // Built from code units because a lone surrogate has no valid UTF-8 form. 0xD800 is a high
    // surrogate, but the b after it is no low one, so no pair is formed.
    const char16_t lone[] = {u'a', 0xD800, u'b'};
    const PrintRow rows[] = {
        {"plain", ::testing::PrintToString(QString("Snap To &Corners")), "\"Snap To &Corners\""},
        {"non-ASCII in UTF-8", ::testing::PrintToString(QString("Rotate 10° Clockwise")),
         "\"Rotate 10° Clockwise\""},
        {"outside the basic plane", ::testing::PrintToString(QString::fromUtf8("\xF0\x9F\x98\x80")),
         "\"\xF0\x9F\x98\x80\""},
        {"escapes", ::testing::PrintToString(QString("a\"b\\c\nd\te\x01")),
         R"("a\"b\\c\nd\te\x01")"},
        {"a lone surrogate", ::testing::PrintToString(QString(reinterpret_cast<const QChar*>(lone), 3)),
         R"("a\u{D800}b")"},
        {"a zero-width space", ::testing::PrintToString(QString::fromUtf8("a\u200Bb")),
         R"("a\u{200B}b")"},
        {"empty", ::testing::PrintToString(QString()), "\"\""},
        {"a view", ::testing::PrintToString(QStringView(u"Grid")), "\"Grid\""},
        {"Latin-1", ::testing::PrintToString(QLatin1String("Side &Reference")),
         "\"Side &Reference\""},
        {"a list", ::testing::PrintToString(QStringList{"&File", "&Edit"}),
         "{ \"&File\", \"&Edit\" }"},
        {"bytes", ::testing::PrintToString(QByteArray("A\0b\xFF\r", 5)), R"("A\x00b\xFF\r")"},
        {"a byte view", ::testing::PrintToString(QByteArrayView("x=1")), "\"x=1\""},
        {"a character", ::testing::PrintToString(QChar(u'&')), "'&' (U+0026)"},
        {"a quote", ::testing::PrintToString(QChar(u'\'')), "'\\'' (U+0027)"},
        {"a non-ASCII character", ::testing::PrintToString(QChar(u'°')), "'°' (U+00B0)"},
        {"a control character", ::testing::PrintToString(QChar(u'\n')), "'\\n' (U+000A)"},
    };
    // EXPECT rather than ASSERT, so one wrong row does not hide the rows after it.
    for (const PrintRow& r : rows)
        EXPECT_EQ(r.printed, r.expected) << r.what;
}

// The macro intercepts the failure of the inner comparison and passes only if there was exactly
// one, nonfatal, with the given text in its message.
TEST(QtPrintersTest, AFailedComparisonShowsBothTexts) {
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QString("Snap To &Corners"), QString("Snap To &Grid")),
                            "\"Snap To &Grid\"");
    EXPECT_NONFATAL_FAILURE(EXPECT_EQ(QByteArray("keys/file.save"), QByteArray("keys/file.open")),
                            "\"keys/file.open\"");
}

} // namespace

} // namespace cse
