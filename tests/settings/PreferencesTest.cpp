/*
 * Exercises the preferences store through a real file in a fresh temporary folder, comparing what
 * an object answers with the exact bytes on disk. A choice made through one object is often read
 * back through a second one built on the same path, which stands for a restart or another running
 * editor. The later tests cover input that must be refused and paths where no file can be kept.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "settings/Preferences.h"
#include "settings/TempFolder.h"

namespace cse {

namespace {
using Values = std::map<std::string, std::string>;

TEST(Preferences, LiveInTheEditorsOwnFolderNotBesideTheSharedSettings) {
    TempFolder home;
    EnvGuard config("XDG_CONFIG_HOME", (home / "config").c_str());
    EXPECT_EQ(preferencesPath(), home / "config/cross-section-editor/preferences");
}

TEST(Preferences, ChoicesSurviveARestartAndAFileIsMadeOnlyWhenSomethingIsChosen) {
    TempFolder home;
    const std::string file = home / "own/preferences";
    {
        Preferences prefs(file);
        // Building the object makes neither the file nor its missing parent folder "own"; the
        // first accepted choice makes both.
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_TRUE(prefs.setFlag("view.snapToCorners", true));
        EXPECT_TRUE(prefs.set("keys/file.save", "Ctrl+S, Alt+S"));
    }
    Preferences again(file);
    EXPECT_TRUE(again.flag("view.snapToCorners", false));
    EXPECT_EQ(again.value("keys/file.save"), "Ctrl+S, Alt+S");
    // Keys come out sorted, not in the order they were set, and a true flag is stored as 1.
    EXPECT_EQ(ReadText(file), "keys/file.save=Ctrl+S, Alt+S\nview.snapToCorners=1\n");
}

// Two editors each change their own choice: neither loses the other's.
TEST(Preferences, AChangeKeepsWhatAnotherEditorChoseMeanwhile) {
    TempFolder home;
    const std::string file = home / "preferences";
    Preferences first(file), second(file);
    // Both objects were built before either wrote, so "b" can reach `first` only by a fresh read
    // of the file; removing an absent key must not drop it either.
    first.set("a", "1");
    second.set("b", "2");
    first.remove("missing");
    EXPECT_EQ(first.value("b"), "2");
    Preferences third(file);
    EXPECT_EQ(third.withPrefix(""), (Values{{"a", "1"}, {"b", "2"}}));
}

// What the editor cannot read is passed over, never an error, and written back as it was,
// so a newer editor's lines survive an older one.
TEST(Preferences, LinesNotUnderstoodAreIgnoredAndKept) {
    TempFolder home;
    const std::string file = home / "preferences";
    WriteText(file, "# a comment\r\nno equals sign\nbad key!=3\n=empty\nflag=yes\nkeys/x=Ctrl+Q\r\n");
    Preferences prefs(file);
    EXPECT_EQ(prefs.withPrefix(""), (Values{{"flag", "yes"}, {"keys/x", "Ctrl+Q"}}));
    // Both fallbacks are tried because reading "yes" as true would pass the first check and fail
    // only the second.
    EXPECT_TRUE(prefs.flag("flag", true)) << "a value that is not 0 or 1 is the fallback";
    EXPECT_FALSE(prefs.flag("flag", false));
    prefs.set("keys/y", "F2");
    // The text of unknown lines is kept, but CR LF ends become LF.
    EXPECT_EQ(ReadText(file),
              "# a comment\nno equals sign\nbad key!=3\n=empty\nflag=yes\nkeys/x=Ctrl+Q\nkeys/y=F2\n");
}

struct Refused {
    const char* what;
    std::string key, value;
};

TEST(Preferences, AKeyOrValueThatCouldNotBeReadBackIsRefused) {
    // Written raw, "1\nb=2" would read back as two choices, a=1 and b=2. The NUL row gives its
    // length, 2, since the literal alone would stop at the NUL and become a plain "1".
    const Refused rows[] = {
        {"empty key", "", "1"},
        {"blank in key", "a b", "1"},
        {"equals in key", "a=b", "1"},
        {"line feed in value", "a", "1\nb=2"},
        {"carriage return in value", "a", "1\r"},
        {"NUL in value", "a", std::string("1\0", 2)},
    };
    TempFolder home;
    const std::string file = home / "preferences";
    Preferences prefs(file);
    for (const Refused& row : rows) {
        EXPECT_FALSE(prefs.set(row.key, row.value)) << row.what;
        EXPECT_FALSE(std::filesystem::exists(file)) << row.what;
    }
}

TEST(Preferences, RemovingAPrefixTakesOnlyItsKeys) {
    TempFolder home;
    Preferences prefs(home / "preferences");
    // "keysx" shares the letters but not the slash, so it must outlive the removal of "keys/".
    for (const char* key : {"keys/a", "keys/b", "keysx", "view.history"})
        prefs.set(key, "1");
    EXPECT_EQ(prefs.withPrefix("keys/"), (Values{{"keys/a", "1"}, {"keys/b", "1"}}));
    prefs.removePrefix("keys/");
    Preferences again(home / "preferences");
    EXPECT_EQ(again.withPrefix(""), (Values{{"keysx", "1"}, {"view.history", "1"}}));
}

// With no config folder the choice holds for the run and nothing is written anywhere.
TEST(Preferences, WithoutAFileAChoiceHoldsForTheRunOnly) {
    Preferences prefs("");
    // True here means the choice was accepted, not that it was saved.
    EXPECT_TRUE(prefs.setFlag("view.snapToCorners", true));
    EXPECT_TRUE(prefs.flag("view.snapToCorners", false));
}

TEST(Preferences, AFileThatIsNotOneReadsAsNoChoices) {
    TempFolder home;
    // A folder in the file's place can be neither read as text nor replaced, so the choice lives
    // in the object alone.
    std::filesystem::create_directory(home / "preferences");
    Preferences prefs(home / "preferences");
    EXPECT_TRUE(prefs.withPrefix("").empty());
    prefs.set("a", "1");
    EXPECT_EQ(prefs.value("a"), "1");
    EXPECT_TRUE(std::filesystem::is_directory(home / "preferences"));
}
} // namespace

} // namespace cse
