// Copy, Cut and Paste through the toolkit's clipboard, in the window: the three forms Copy
// offers, paste between two windows of one running editor, text another program copied, and
// Paste At Pointer under the real pointer. Under the off-screen platform the clipboard is
// the process's own, which is all these need.
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QStatusBar>
#include <QSvgRenderer>

#include "app/DrawingSurface.h"
#include "document/TempDir.h"
#include "editor/ClipboardCommands.h"
#include "editor/ClipboardForms.h"
#include "exchange/DesktopClipboard.h"
#include "ui_support/FormFixture.h"

namespace cse {

namespace {

// Two blocks far apart: (-90..-30) and (30..90) across, 30 down to -30.
const std::string kApart = "Apart\r\n"
                           "2 0\r\n"
                           "(-0.90 0.30) (-0.90 -0.30) (-0.30 -0.30) (-0.30 0.30) \r\n"
                           "(0.30 0.30) (0.30 -0.30) (0.90 -0.30) (0.90 0.30) \r\n";

class DesktopClipboardWindowTest : public FormFixture {
  protected:
    void SetUp() override {
        QGuiApplication::clipboard()->clear();
        file = dir / "apart.cs";
        std::ofstream(file, std::ios::binary) << kApart;
        Start(QString::fromStdString(file));
        desktop = std::make_unique<DesktopClipboard>(*program);
        program->systemClipboard = desktop.get();
    }
    void TearDown() override {
        if (second) second->document.modified = false;
        secondForm.reset();
        QGuiApplication::clipboard()->clear();
    }
    void Run(MainWindow& w, const char* id) {
        commandOf(w, id)->trigger();
        RunQueued();
    }
    QString Notice() const { return form->statusBar()->currentMessage(); }
    int UsedIn(const DocumentSession& s) const {
        int n = 0;
        for (const Element& e : s.elements)
            n += e.used ? 1 : 0;
        return n;
    }

    TempDir dir;
    std::string file;
    std::unique_ptr<DesktopClipboard> desktop;
    std::unique_ptr<DocumentSession> second;
    std::unique_ptr<MainWindow> secondForm;
};

TEST_F(DesktopClipboardWindowTest, CopyOffersTheOwnTypeTheCsTextAndTheSvgOfTheCopiedAlone) {
    state->elements[2].selected = true;
    Run(*form, "edit.copy");
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    const std::string expected = "Apart\r\n1 0\r\n"
                                 "(0.30 0.30) (0.30 -0.30) (0.90 -0.30) (0.90 0.30) \r\n";
    EXPECT_EQ(data->data(kElementsMimeType).toStdString(), expected);
    EXPECT_EQ(data->text().toStdString(), expected);

    // The SVG, drawn back, holds the copied block where it lay and nothing where the other
    // did, on the surface of factor 1.
    QSvgRenderer svg(data->data(kSvgMimeType));
    ASSERT_TRUE(svg.isValid());
    EXPECT_EQ(svg.viewBox(), QRect(0, 0, 200, 198));
    QImage drawn(200, 198, QImage::Format_RGB32);
    drawn.fill(Qt::white);
    QPainter painter(&drawn);
    svg.render(&painter);
    painter.end();
    const QColor background = drawn.pixelColor(2, 2);
    // Near model (60, 0) and (-60, 0), the middles of the two blocks, off the grid's dots.
    EXPECT_NE(drawn.pixelColor(163, 95), background);
    EXPECT_EQ(drawn.pixelColor(43, 95), background);

    // Nothing selected: the desktop keeps what it had.
    state->elements[2].selected = false;
    Run(*form, "edit.copy");
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->text().toStdString(), expected);
}

// A second window on the same running editor, as a second drawing opened in it: its own
// document session on the one program session.
TEST_F(DesktopClipboardWindowTest, WhatOneWindowCopiesAnotherOfTheSameEditorPastes) {
    second = std::make_unique<DocumentSession>(*program, lastFactor);
    secondForm = std::make_unique<MainWindow>(*second, std::nullopt);
    secondForm->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(secondForm.get(), kPatience));

    state->elements[1].selected = state->elements[2].selected = true;
    Run(*form, "edit.cut");
    EXPECT_EQ(UsedIn(*state), 0);
    Run(*secondForm, "edit.paste");
    EXPECT_EQ(UsedIn(*second), 2);
    EXPECT_TRUE(second->elements[1].selected && second->elements[2].selected);
    const std::string saved = dir / "second.cs";
    second->document.longName = "Apart";
    ASSERT_TRUE(second->document.saveAs(saved));
    std::ifstream in(saved, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kApart);
}

TEST_F(DesktopClipboardWindowTest, TextAnotherProgramCopiedIsPastedOrSaidToBeNoCrossSection) {
    QGuiApplication::clipboard()->setText("One\r\n1 0\r\n(0.00 0.10) (0.00 0.00) (0.10 0.00) (0.10 0.10) \r\n");
    Run(*form, "edit.paste");
    EXPECT_EQ(UsedIn(*state), 3);
    EXPECT_EQ(state->elements[3].corners[3].position(), (Point{10, 0}));
    EXPECT_EQ(Notice(), "");

    struct Case {
        const char* what;
        QString text;
        const char* notice;
    };
    const Case cases[] = {
        {"prose", "Dear Sir,\nplease find attached", kNoCrossSectionMessage},
        {"over 1 MiB", QString(1024 * 1024 + 1, QChar('x')), kClipboardTooLargeMessage},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QGuiApplication::clipboard()->setText(c.text);
        state->document.modified = false;
        Run(*form, "edit.paste");
        EXPECT_EQ(UsedIn(*state), 3);
        EXPECT_FALSE(state->document.modified);
        EXPECT_EQ(Notice(), c.notice);
    }
}

TEST_F(DesktopClipboardWindowTest, PasteAtPointerPutsTheCopyUnderThePointer) {
    // In the Edit menu, with no key of its own.
    QAction* item = commandOf(*form, "edit.pasteAtPointer");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), "Paste At P&ointer");
    EXPECT_TRUE(item->shortcuts().isEmpty());
    EXPECT_TRUE(menuOf(*form, "editMenu")->actions().contains(item));

    state->elements[1].selected = true;
    Run(*form, "edit.copy");
    DrawingSurface* surface = surfaceOf(*form);
    // Surface pixel (100, 40) is model (0, 60) at factor 1; corner 1 lands on that grid point.
    const QPoint pixel(100, 40);
    QCursor::setPos(surface->mapToGlobal(pixel));
    const Point under = modelUnderPointer(state->view, pixel.x(), pixel.y(), 1.0);
    Run(*form, "edit.pasteAtPointer");
    ASSERT_TRUE(state->elements[3].used);
    EXPECT_EQ(state->elements[3].corners[1].position(),
              snapToSpacing(under, program->settings.gridSpacing));
    EXPECT_EQ(Notice(), "");

    QCursor::setPos(surface->mapToGlobal(QPoint(-50, -50)));
    Run(*form, "edit.pasteAtPointer");
    EXPECT_FALSE(state->elements[4].used);
    EXPECT_EQ(Notice(), kPointerOffSurfaceMessage);
}

} // namespace
} // namespace cse
