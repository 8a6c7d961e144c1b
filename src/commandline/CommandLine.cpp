#include "commandline/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <vector>

#include "commandline/CommandLineText.h"
#include "commandline/FileCheck.h"
#include "text/Text.h"
#include "document/SafeFile.h"
#include "editor/DocumentSession.h"
#include "editor/FileCommands.h"
#include "picture/Picture.h"
#include "picture/PictureExport.h"
#include "settings/Profile.h"
#include "view/ViewTransform.h"
#include "view/Zoom.h"

#ifndef CSE_VERSION
#define CSE_VERSION "0"
#endif

namespace cse {

namespace {
constexpr int kUsageError = 2;
constexpr int kMaxSpacing = 50; // as the grid spacing dialog allows

// A view switch with its on and off options. The texts of --help come from
// docs/command-line.txt, which the manual page and README.md are made from as well.
struct Switch {
    const char* name;
    const char* onText;
    const char* offText;
    bool Settings::*field;
};
using namespace CommandLineText;
constexpr Switch kSwitches[] = {
    {"grid", kOptionGrid, kOptionNoGrid, &Settings::gridVisible},
    {"snap", kOptionSnap, kOptionNoSnap, &Settings::snapToGrid},
    {"numbers", kOptionNumbers, kOptionNoNumbers, &Settings::numbering},
    {"side-labels", kOptionSideLabels, kOptionNoSideLabels, &Settings::sideLabels},
    {"wireframe", kOptionWireframe, kOptionNoWireframe, &Settings::wireframe},
};

void describe(QCommandLineParser& parser) {
    QCoreApplication::setApplicationName("cross-section-editor");
    QCoreApplication::setApplicationVersion(CSE_VERSION);
    parser.setApplicationDescription(kDescription);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption({"check", kOptionCheck});
    parser.addOption({"problems", kOptionProblems});
    parser.addOption({"strict", kOptionStrict});
    parser.addOption({"export", kOptionExport, "OUT"});
    parser.addOption({"factor", kOptionFactor, "F", "1"});
    for (const Switch& s : kSwitches) {
        parser.addOption({s.name, s.onText});
        parser.addOption({QString("no-") + s.name, s.offText});
    }
    parser.addOption({"spacing", kOptionSpacing, "N"});
    parser.addPositionalArgument("FILE", kArgumentFile, kArgumentFileSyntax);
}

bool anyExportOption(const QCommandLineParser& parser) {
    if (parser.isSet("factor") || parser.isSet("spacing")) return true;
    for (const Switch& s : kSwitches)
        if (parser.isSet(s.name) || parser.isSet(QString("no-") + s.name)) return true;
    return false;
}

// What is wrong with a parsed command line, or nothing.
std::optional<QString> misuse(const QCommandLineParser& parser) {
    const bool check = parser.isSet("check"), exporting = parser.isSet("export");
    const int files = static_cast<int>(parser.positionalArguments().size());
    if (check && exporting) return "Use --check or --export, not both.";
    if (check && files == 0) return "--check needs at least one FILE.";
    if (!check && (parser.isSet("problems") || parser.isSet("strict")))
        return "--problems and --strict apply to --check only.";
    if (exporting && files != 1) return "--export needs exactly one FILE.";
    if (!exporting && anyExportOption(parser)) return "The view options apply to --export only.";
    for (const Switch& s : kSwitches)
        if (parser.isSet(s.name) && parser.isSet(QString("no-") + s.name))
            return QString("Use --%1 or --no-%1, not both.").arg(s.name);
    return std::nullopt;
}

// A message that may quote what was typed (an unknown option, a bad value) stays one line.
int usageError(const QString& message) {
    std::cerr << "cross-section-editor: " << printableName(pathFromQt(message))
              << " Try 'cross-section-editor --help'.\n";
    return kUsageError;
}

std::string exportFailure(const std::string& out, const std::string& reason) {
    return "Cannot export '" + printableName(out) + "': " + reason;
}

// Whether writing `out` would replace `in`: the same name once both are absolute and
// normal, or the same file on disk by another name (a hard or symbolic link to it).
bool sameFile(const std::string& out, const std::string& in) {
    if (absoluteFileName(out) == absoluteFileName(in)) return true;
    std::error_code ec;
    return std::filesystem::equivalent(out, in, ec) && !ec;
}

// The sessions a window would start with, built from the settings: read, never written.
struct StartedSessions {
    std::unique_ptr<ProgramSession> program;
    std::unique_ptr<DocumentSession> document;
};

DocumentSession* startedState(StartedSessions& holder) {
    Settings settings;
    float lastFactor = 1.0f;
    settings.load(profilePath(), lastFactor);
    holder.program = std::make_unique<ProgramSession>(settings);
    holder.document = std::make_unique<DocumentSession>(*holder.program, lastFactor);
    holder.program->appStarted = true;
    return holder.document.get();
}

int checkFiles(const QStringList& files, ProblemReport report) {
    StartedSessions holder;
    DocumentSession& state = *startedState(holder);
    CheckResult worst = CheckResult::Clean;
    for (const QString& file : files)
        worst = std::max(worst, checkCrossSection(state, pathFromQt(file), std::cerr, report));
    return static_cast<int>(worst);
}

// The surface for a factor given on the command line, or nothing when the window could not
// show it: not a number, not above 0, or a side of no pixels or beyond the largest surface.
std::optional<SurfaceSize> surfaceFor(const QString& text) {
    const std::optional<double> factor = textToFloat(text.toStdString());
    if (!factor || !std::isfinite(*factor) || *factor <= 0 ||
        *factor * 200 > kMaxSurfaceSide + 1)
        return std::nullopt;
    const SurfaceSize size = surfaceForFactor(*factor);
    if (size.width < 1 || size.height < 1 || size.width > kMaxSurfaceSide ||
        size.height > kMaxSurfaceSide)
        return std::nullopt;
    return size;
}

int exportFile(const QCommandLineParser& parser) {
    const QString out = parser.value("export");
    const std::string outPath = pathFromQt(out);
    const std::string inPath = pathFromQt(parser.positionalArguments().first());
    const std::optional<SurfaceSize> surface = surfaceFor(parser.value("factor"));
    if (!surface) {
        std::cerr << "Invalid factor value.\n";
        return kUsageError;
    }
    const std::optional<PictureFormat> format = pictureFormatFor(out);
    if (!format) {
        std::cerr << exportFailure(outPath, "unknown picture format (use .png, .bmp, .svg or .pdf)")
                  << '\n';
        return kUsageError;
    }
    if (sameFile(outPath, inPath)) {
        std::cerr << exportFailure(outPath, "it is the file being exported") << '\n';
        return kUsageError;
    }
    StartedSessions holder;
    DocumentSession& state = *startedState(holder);
    for (const Switch& s : kSwitches) {
        if (parser.isSet(s.name)) state.program.settings.*s.field = true;
        if (parser.isSet(QString("no-") + s.name)) state.program.settings.*s.field = false;
    }
    if (parser.isSet("spacing")) {
        bool ok = false;
        const int spacing = parser.value("spacing").toInt(&ok);
        if (!ok || spacing < 0 || spacing > kMaxSpacing)
            return usageError("Invalid grid spacing '" + parser.value("spacing") +
                              "' (use 0 to 50).");
        state.program.settings.gridSpacing = spacing;
    }

    const CheckResult read = checkCrossSection(state, inPath, std::cerr);
    // A file that could not be read is not drawn from the part that was: the command has
    // failed, and fails without touching the output.
    if (read == CheckResult::Unreadable) {
        // Named first: GCC 12 warns falsely about a literal put before a temporary string.
        const std::string shown = printableName(inPath);
        std::cerr << exportFailure(outPath, "'" + shown + "' could not be read; nothing was written")
                  << '\n';
        return kUsageError;
    }
    updateScales(state.view, surface->width, surface->height);
    QImage picture(surface->width, surface->height, QImage::Format_RGB32);
    if (picture.isNull()) {
        std::cerr << exportFailure(outPath, "out of memory") << '\n';
        return kUsageError;
    }
    paintCrossSection(state, picture);
    const std::optional<QByteArray> bytes = encodePicture(state, picture, *format);
    if (!bytes) {
        std::cerr << exportFailure(outPath, "the picture could not be encoded") << '\n';
        return kUsageError;
    }
    // By the name's own bytes: one that is not UTF-8 is written as it was typed.
    if (auto reason = writeFileSafely(outPath, bytes->toStdString())) {
        std::cerr << exportFailure(outPath, *reason) << '\n';
        return kUsageError;
    }
    return static_cast<int>(read);
}

// Standard error carries the report of --check, one message a line for scripts to read;
// the toolkit's own notices (a missing runtime folder under a bare ssh session, say) would
// break it up, so only its critical and fatal messages get through.
void keepToolkitNoticesOut(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtDebugMsg || type == QtInfoMsg || type == QtWarningMsg) return;
    std::cerr << qFormatLogMessage(type, context, text).toStdString() << '\n';
}

// The variables that name where windows go, as "NAME=value" for those that are set.
constexpr const char* kDisplayVariables[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};

std::vector<std::string> displaySettings() {
    std::vector<std::string> set;
    for (const char* name : kDisplayVariables)
        if (const char* value = std::getenv(name); value && *value)
            set.push_back(std::string(name) + "=" + printableName(value));
    return set;
}

// The modes that draw use no display, whatever the environment names: the offscreen
// platform draws exactly what any other would, and a display that cannot be opened (a
// forwarded X connection gone, a platform that is not installed) would be fatal.
void useOffscreen() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
}
} // namespace

std::string noDisplayLine() {
    const std::vector<std::string> set = displaySettings();
    std::string line = "cross-section-editor: the window needs a display, and ";
    if (set.empty()) {
        line += "none is set (DISPLAY or WAYLAND_DISPLAY)";
    } else {
        line += "none could be opened with";
        for (std::size_t i = 0; i < set.size(); ++i)
            line += (i ? ", " : " ") + set[i];
    }
    return line + "; --check and --export need none.";
}

bool displayNamed() {
    return !displaySettings().empty();
}

QStringList programArguments(int argc, char* argv[]) {
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << pathToQt(argv[i]);
    return list;
}

ToolkitArguments::ToolkitArguments(int argc, char* argv[]) {
    // The program's name for the toolkit's window class; an empty command line has none.
    static char fallbackName[] = "cross-section-editor";
    list[0] = argc > 0 && argv[0] ? argv[0] : fallbackName;
}

bool wantsWindow(int argc, char* argv[]) {
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(programArguments(argc, argv))) return false;
    return !parser.isSet("help") && !parser.isSet("version") && !parser.isSet("check") &&
           !parser.isSet("export") && !misuse(parser);
}

int runWithoutWindow(int argc, char* argv[]) {
    QCommandLineParser parser;
    describe(parser);
    const bool parsed = parser.parse(programArguments(argc, argv));
    const bool drawing = parsed && (parser.isSet("check") || parser.isSet("export"));
    // Only the modes that read and draw files need the toolkit's fonts and images.
    if (drawing) useOffscreen();
    qInstallMessageHandler(keepToolkitNoticesOut);
    ToolkitArguments toolkit(argc, argv);
    std::unique_ptr<QCoreApplication> app;
    if (drawing)
        app = std::make_unique<QGuiApplication>(toolkit.count(), toolkit.values());
    else
        app = std::make_unique<QCoreApplication>(toolkit.count(), toolkit.values());

    if (!parsed) return usageError(parser.errorText());
    if (parser.isSet("help")) {
        QString help = parser.helpText();
        // Qt words its own option anew from 6.8 on; the help says what the manual says.
        help.replace("Displays help, including generic Qt options.",
                     "Displays help including Qt specific options.");
        std::cout << help.toStdString();
        return 0;
    }
    if (parser.isSet("version")) {
        std::cout << "cross-section-editor " << CSE_VERSION << '\n';
        return 0;
    }
    if (auto message = misuse(parser)) return usageError(*message);
    if (parser.isSet("check")) {
        const ProblemReport report = parser.isSet("strict")     ? ProblemReport::Strict
                                     : parser.isSet("problems") ? ProblemReport::List
                                                                : ProblemReport::None;
        return checkFiles(parser.positionalArguments(), report);
    }
    return exportFile(parser);
}

QStringList filesToOpen(const QStringList& arguments) {
    QCommandLineParser parser;
    describe(parser);
    if (!parser.parse(arguments)) return {};
    // Made absolute now: the recovery set and the recent list keep only absolute names, and
    // the current folder is the one the user meant only at this moment.
    QStringList files;
    for (const QString& name : parser.positionalArguments())
        files << pathToQt(absoluteFileName(pathFromQt(name)));
    return files;
}

} // namespace cse
