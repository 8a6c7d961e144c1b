/*
 * Tests how Settings reads an INI file into its fields and a separate zoom-like float called
 * factor, and how it writes them back. The fixture gives each test a fresh temporary folder, so a
 * test either writes the file text and loads it, or saves and compares the bytes or keys on disk.
 * Loads start from odd values, which tells a default that was applied from a field left alone. The
 * later tests cover hand-edited files and writes that fail, where save reports through
 * SettingsWriteError.
 */
#include <gtest/gtest.h>

#include "settings/Profile.h"
#include "settings/Settings.h"
#include "settings/TempFolder.h"

namespace cse {

namespace {

class SettingsTest : public ::testing::Test {
  protected:
    // Loads from a file holding `text`, starting from values that differ from every default.
    Settings loadFrom(const std::string& text) {
        // The braces below fill the fields by position: six flags, four window values, then the
        // grid spacing. A field added or moved in Settings shifts them. The factor is preset to 7
        // too, since load hands it back by reference.
        WriteText(ini, text);
        Settings s{false, false, false, true, false, true, 7, 7, 7, 7, 7};
        factor = 7;
        s.load(ini, factor);
        return s;
    }
    // The fallback "<missing>" keeps an absent key apart from one whose value is empty.
    std::string Key(const char* section, const char* key) {
        return readProfileString(section, key, "<missing>", ini);
    }

    TempFolder dir;
    // Built from dir, so it has to be declared after it: members are initialised in declaration
    // order. The file does not exist until a test writes or saves it.
    std::string ini = dir / "VARNEL.INI";
    float factor = 0;
    // Differs from the window defaults of -1 and 0, so a save that used the fields instead would
    // show.
    const WindowBounds bounds{12, 34, 640, 480};
};

// Nothing creates the file here. Each field starts opposite to or away from its default, so load
// has to assign them all even when there is nothing to read.
TEST_F(SettingsTest, NoFileGivesTheDefaults) {
    Settings s{false, false, false, true, false, true, 7, 7, 7, 7, 7};
    s.load(ini, factor);
    EXPECT_TRUE(s.gridVisible);
    EXPECT_TRUE(s.snapToGrid);
    EXPECT_TRUE(s.numbering);
    EXPECT_FALSE(s.sideLabels);
    EXPECT_TRUE(s.toolBar);
    EXPECT_FALSE(s.wireframe);
    EXPECT_EQ(s.windowX, -1);
    EXPECT_EQ(s.windowY, -1);
    EXPECT_EQ(s.windowWidth, 0);
    EXPECT_EQ(s.windowHeight, 0);
    EXPECT_EQ(s.gridSpacing, 10);
    EXPECT_EQ(factor, 1.0f);
}

// Negative positions are valid, as for a window left of the main screen.
TEST_F(SettingsTest, ReadsTheWindowKeys) {
    Settings s = loadFrom("[WINDOW]\nX=-1280\nY=20\nWidth=640\nHeight=480\n");
    EXPECT_EQ(s.windowX, -1280);
    EXPECT_EQ(s.windowY, 20);
    EXPECT_EQ(s.windowWidth, 640);
    EXPECT_EQ(s.windowHeight, 480);

    // Defaults apply key by key: the missing Height becomes 0, not the 7 it started with, while
    // Width is still read.
    s = loadFrom("[WINDOW]\nWidth=640\n");
    EXPECT_EQ(s.windowWidth, 640);
    EXPECT_EQ(s.windowHeight, 0);
}

// The expected 10 marks refused text, because it is the default spacing and the field starts at 7.
// Both 0x and $ introduce hexadecimal; a sign may stand before the $ but not after either prefix.
// Eight hex digits are taken as a bit pattern, so FFFFFFFF gives -1, while a ninth digit is
// refused.
TEST_F(SettingsTest, ReadsIntegersInDecimalOrWithA0xPrefixInHexadecimal) {
    const struct {
        std::string text;
        int32_t expected;
    } rows[] = {
        {"0x14", 20},
        {"0X1e", 30},
        {"0xFFFFFFFF", -1}, // the 32-bit pattern
        {"0x100000000", 10},
        {"0x", 10},
        {"0x-5", 10},
        {"$14", 20},
        {"-$14", -20},
        {"+$1E", 30},
        {"$FFFFFFFF", -1},
        {"-$80000000", INT32_MIN},
        {"$", 10},
        {"$100000000", 10},
        {"$-5", 10},
        {"$1g", 10},
        {"--$14", 10},
        {"-5", -5},
        {"+7", 7},
        {"  12  ", 12},
        {"-2147483648", INT32_MIN},
        {"2147483648", 10},
        {"12abc", 10},
        {"1.5", 10},
        {"1 2", 10},
        {"+-3", 10},
        {"", 10},
        // The value is cut to 1023 characters before it is converted: 250 loses its 0.
        {std::string(1021, '0') + "250", 25},
    };
    // Only the first 20 characters and the length are printed, because the last row is 1024
    // characters long.
    for (const auto& r : rows)
        EXPECT_EQ(loadFrom("[VIEW]\nSizeValue=" + r.text + "\n").gridSpacing, r.expected)
            << r.text.substr(0, 20) << " (" << r.text.size() << " characters)";
}

// The same text "yes" gives true for Grid and false for SideReference, which shows that a
// non-integer falls back to that key's own default and is not read as a word.
TEST_F(SettingsTest, ReadsBooleansAsIntegersTrueWhenNotZero) {
    const struct {
        const char* key;
        const char* text;
        bool Settings::*field;
        bool expected;
    } rows[] = {
        {"Grid", "0", &Settings::gridVisible, false},
        {"Grid", "yes", &Settings::gridVisible, true}, // not an integer: the default
        {"Grid", "abc", &Settings::gridVisible, true},
        {"Grid", "2", &Settings::gridVisible, true},
        {"Grid", "0x0", &Settings::gridVisible, false},
        {"SideReference", "yes", &Settings::sideLabels, false},
        {"SideReference", "-1", &Settings::sideLabels, true},
        {"Wireframe", "1", &Settings::wireframe, true},
        {"SnapToGrid", "0", &Settings::snapToGrid, false},
        {"Numbering", "0", &Settings::numbering, false},
        {"ButtonBar", "0", &Settings::toolBar, false},
    };
    for (const auto& r : rows) {
        const Settings s = loadFrom(std::string("[VIEW]\n") + r.key + "=" + r.text + "\n");
        // The member pointer picks the one field the row is about.
        EXPECT_EQ(s.*r.field, r.expected) << r.key << "=" << r.text;
    }
}

// The limits are those of float: 1e39 would fit a double but overflows a float, and 1e-50 shrinks
// to zero, so both give 1. Hexadecimal, accepted for integers, is refused here.
TEST_F(SettingsTest, ReadsTheFactorAsAPositiveFiniteNumberElseOne) {
    const struct {
        const char* text;
        float expected;
    } rows[] = {
        {"2.5", 2.5f},  {"1.1", 1.1f},   {"1.10000002384186", 1.1f},
        {"+2", 2.0f},   {" 3 ", 3.0f},   {"1e1", 10.0f},
        {".5", 0.5f},   {"abc", 1.0f},   {"", 1.0f},
        {"1,5", 1.0f},  {"2.5x", 1.0f},  {"0", 1.0f},
        {"-2", 1.0f},   {"inf", 1.0f},   {"nan", 1.0f},
        {"1e39", 1.0f}, {"1e400", 1.0f}, {"1e-50", 1.0f},
        {"0x10", 1.0f},
    };
    for (const auto& r : rows) {
        // The returned Settings is dropped; the result is in the factor member, which loadFrom
        // resets to 7 first.
        loadFrom(std::string("[VIEW]\nLastFactor=") + r.text + "\n");
        EXPECT_EQ(factor, r.expected) << r.text;
    }
}

TEST_F(SettingsTest, AFirstWriteLaysOutViewThenWindow) {
    Settings s;
    s.save(ini, bounds, 1.0f);
    EXPECT_EQ(ReadText(ini), "[VIEW]\n"
                             "Grid=1\n"
                             "SnapToGrid=1\n"
                             "Numbering=1\n"
                             "SideReference=0\n"
                             "ButtonBar=1\n"
                             "Wireframe=0\n"
                             "SizeValue=10\n"
                             "LastFactor=1\n"
                             "\n"
                             "[WINDOW]\n"
                             "X=12\n"
                             "Y=34\n"
                             "Width=640\n"
                             "Height=480\n");
}

// The window fields hold 100 to 400 while the bounds passed in differ, so reading back -1280, -5,
// 800 and 600 proves which of the two was written.
TEST_F(SettingsTest, SaveWritesTheBoundsNotTheFieldsAndLoadReadsEverythingBack) {
    const Settings saved{false, true, false, true, false, true, 100, 200, 300, 400, 25};
    saved.save(ini, {-1280, -5, 800, 600}, 2.5f);
    Settings s;
    s.load(ini, factor);
    EXPECT_FALSE(s.gridVisible);
    EXPECT_TRUE(s.snapToGrid);
    EXPECT_FALSE(s.numbering);
    EXPECT_TRUE(s.sideLabels);
    EXPECT_FALSE(s.toolBar);
    EXPECT_TRUE(s.wireframe);
    EXPECT_EQ(s.windowX, -1280);
    EXPECT_EQ(s.windowY, -5);
    EXPECT_EQ(s.windowWidth, 800);
    EXPECT_EQ(s.windowHeight, 600);
    EXPECT_EQ(s.gridSpacing, 25);
    EXPECT_EQ(factor, 2.5f);
}

// 1.1f widened to double is about 1.1000000238418579, hence the text 1.10000002384186. Fifteen
// digits are more than a float needs, so reading the text back gives exactly the same float.
TEST_F(SettingsTest, WritesTheFactorWith15SignificantDigitsOfTheWidenedFloat) {
    const struct {
        float value;
        const char* text;
    } rows[] = {
        {1.1f, "1.10000002384186"},      {2.5f, "2.5"}, {1.0f, "1"}, {0.1f, "0.100000001490116"},
        {1e20f, "1.00000002004088e+20"},
    };
    for (const auto& r : rows) {
        Settings{}.save(ini, bounds, r.value);
        EXPECT_EQ(Key("VIEW", "LastFactor"), r.text);
        Settings{}.load(ini, factor);
        EXPECT_EQ(factor, r.value) << r.text;
    }
}

TEST_F(SettingsTest, AFactorThatIsNoNumberIsWrittenBackAsOne) {
    Settings s = loadFrom("[VIEW]\nLastFactor=abc\n");
    s.save(ini, bounds, factor);
    EXPECT_EQ(Key("VIEW", "LastFactor"), "1");
}

// Section and key names match whatever their case, and the existing spelling and place are kept.
// Keys not yet present go after the last key of their section, before the blank line, with the
// file's own CRLF ends. Grid under [Other] stays 5.
TEST_F(SettingsTest, RewritesOnlyItsOwnKeysAndKeepsLineEnds) {
    WriteText(ini, "; written by hand\r\n"
                   "[view]\r\n"
                   "grid=0\r\n"
                   "Foreign=keep me\r\n"
                   "\r\n"
                   "[Other]\r\n"
                   "Grid=5\r\n"
                   "\r\n"
                   "[Window]\r\n"
                   "WIDTH=1\r\n");
    // Loading first matters: it carries grid=0 into the save, which would otherwise write the
    // default 1.
    Settings s;
    s.load(ini, factor);
    EXPECT_FALSE(s.gridVisible);
    EXPECT_EQ(s.windowWidth, 1);

    s.save(ini, bounds, 1.0f);
    EXPECT_EQ(ReadText(ini), "; written by hand\r\n"
                             "[view]\r\n"
                             "grid=0\r\n"
                             "Foreign=keep me\r\n"
                             "SnapToGrid=1\r\n"
                             "Numbering=1\r\n"
                             "SideReference=0\r\n"
                             "ButtonBar=1\r\n"
                             "Wireframe=0\r\n"
                             "SizeValue=10\r\n"
                             "LastFactor=1\r\n"
                             "\r\n"
                             "[Other]\r\n"
                             "Grid=5\r\n"
                             "\r\n"
                             "[Window]\r\n"
                             "WIDTH=640\r\n"
                             "X=12\r\n"
                             "Y=34\r\n"
                             "Height=480\r\n");
}

// A plain file stands where the folder should be, so the write fails even for a user whom
// permissions do not stop.
TEST_F(SettingsTest, AnUnwritableFileRaisesTheMessageWithItsName) {
    WriteText(dir / "plain", "not a folder");
    const std::string path = dir / "plain/VARNEL.INI";
    try {
        Settings{}.save(path, bounds, 1.0f);
        FAIL() << "no error raised";
    } catch (const SettingsWriteError& e) {
        EXPECT_STREQ(e.what(), ("Unable to write to " + path).c_str());
    }
}

// With no config folder at all there is no path; the message still names the file, and
// nothing is written anywhere (not under the current folder).
TEST_F(SettingsTest, NoConfigFolderRaisesTheMessageWithTheFilesName) {
    try {
        Settings{}.save("", bounds, 1.0f);
        FAIL() << "no error raised";
    } catch (const SettingsWriteError& e) {
        EXPECT_STREQ(e.what(), "Unable to write to VARNEL.INI");
    }
    // Relative names, looked up in the folder the test runs in; a file of either name already
    // there would fail the test.
    EXPECT_FALSE(std::filesystem::exists("VARNEL.INI"));
    EXPECT_FALSE(std::filesystem::exists(".lock"));
}

// SizeValue and LastFactor are absent from the result because save writes them after the window
// keys. In a full save they still end up under [VIEW], since they are added to that section. Keys
// written before the refusal stay; nothing is rolled back.
TEST_F(SettingsTest, ARefusedKeyStopsTheSaveAfterTheKeysBeforeIt) {
    // The real layer, refusing from the first "WINDOW" key on, as a full disk would.
    auto refuseWindow = [](const std::string& section, const std::string& key,
                           const std::string& value, const std::string& path) {
        // The && stops before the real write for a WINDOW key, so the refusal leaves no trace in
        // the file.
        return section != "WINDOW" && writeProfileString(section, key, value, path);
    };
    EXPECT_THROW(Settings{}.save(ini, bounds, 1.0f, refuseWindow), SettingsWriteError);
    EXPECT_EQ(ReadText(ini), "[VIEW]\n"
                             "Grid=1\n"
                             "SnapToGrid=1\n"
                             "Numbering=1\n"
                             "SideReference=0\n"
                             "ButtonBar=1\n"
                             "Wireframe=0\n");
}

} // namespace

} // namespace cse
