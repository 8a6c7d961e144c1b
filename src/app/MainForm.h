#pragma once
#include <QMainWindow>
#include <memory>
#include <optional>

#include "app/ToolGroup.h"

class QAction;
class QFileDialog;
class QFrame;
class QLabel;
class QMenu;
class QToolButton;
class TAboutBox;
class TGridSizeBox;
class TNameForm;
class TPictureCache;
class TResetFactor;
class TShowBox;
struct State;

// The file named on the command line: the first argument after the program's name, taken
// whole (a quoted path with blanks arrives as one argument); further ones are ignored.
std::optional<QString> CommandLineFile(const QStringList& arguments);

// The main window: the menus, the tool bar, the drawing surface and the status bar, bound
// to the editor's commands. It is the core's window (Host) through a small adapter, and the
// four dialogs are created with it and live as long as it does.
class TMainForm : public QMainWindow {
    Q_OBJECT
  public:
    // Builds the window and runs its creation handler, which sizes it, applies the settings
    // and opens `commandLineFile` when there is one. The window is shown by the caller.
    TMainForm(State& state, std::optional<QString> commandLineFile);
    ~TMainForm() override;

    // The repaint: the whole picture drawn afresh off screen and shown before returning.
    void ShowBoxPaint();
    // The resize handler, also run directly by the core after a file is written.
    void FormResize();

    // Resizes the window so that the surface becomes Round(200 x factor) pixels wide and
    // 2 less high. False, changing nothing, for a factor that cannot be shown.
    bool ResetView(double factor);
    void SetLastFactor(float factor);

    // Commands that are not a one-line call of the core. The View switches run after their
    // menu item has inverted its check mark, and copy it into the settings.
    void Grid1Click();
    void Snaptogrid1Click();
    void Numbering1Click();
    void Sidereference1Click();
    void Wireframe1Click();
    // Shows or hides the tool bar after the check mark, growing or shrinking the window by
    // its height so that the surface keeps its size. The menu item inverts its check mark
    // before this runs; ApplySettings runs it with the check mark as the settings left it.
    void Buttonbar1Click();
    void Changegridspacing1Click();
    void CCWButtonClick();
    void CWButtonClick();
    void ResetWindow1Click();
    void ResetWindowFactor1Click();
    void ResettolastfactorClick();
    void About1Click();
    void SaveAsBitmap1Click();
    void Exit1Click();

    // The surface and the controls, for the handlers and for tests.
    TShowBox* ShowBox = nullptr;
    QFrame* ShowBoxPanel = nullptr;
    QFrame* buttonPanel = nullptr;
    QWidget* CWButtons = nullptr;
    QWidget* CCWButtons = nullptr;
    QToolButton *CW10 = nullptr, *CW15 = nullptr, *CW90 = nullptr;
    QToolButton *CCW10 = nullptr, *CCW15 = nullptr, *CCW90 = nullptr;
    QToolButton *CCWButton = nullptr, *CWButton = nullptr, *DrawElemButton = nullptr;
    QToolButton *SpeedButton5 = nullptr, *SpeedButton6 = nullptr;
    QLabel* StatusPanel = nullptr;

    QMenu *File1 = nullptr, *MEdit1 = nullptr, *View1 = nullptr, *Help1 = nullptr;
    QAction *New1 = nullptr, *Open1 = nullptr, *Save1 = nullptr, *SaveAs1 = nullptr,
            *SaveAsBitmap1 = nullptr, *Print1 = nullptr, *PrintSetup1 = nullptr, *Exit1 = nullptr;
    QAction *Undo1 = nullptr, *Cut1 = nullptr, *Copy1 = nullptr, *Paste1 = nullptr,
            *InsertElement1 = nullptr, *Deleteallselected1 = nullptr, *Alignto1 = nullptr,
            *SeparateVertices1 = nullptr, *ConnectElements1 = nullptr,
            *DisconnectElements1 = nullptr;
    QAction *Grid1 = nullptr, *Snaptogrid1 = nullptr, *Changegridspacing1 = nullptr,
            *Numbering1 = nullptr, *Sidereference1 = nullptr, *Wireframe1 = nullptr,
            *Buttonbar1 = nullptr, *ResetWindow1 = nullptr, *ResetWindowFactor1 = nullptr,
            *Resettolastfactor = nullptr;
    QAction* About1 = nullptr;

    QFileDialog* OpenBox = nullptr;
    QFileDialog* SaveAsBox = nullptr;
    QFileDialog* SaveAsBitmapBox = nullptr;
    TAboutBox* AboutBox = nullptr;
    TNameForm* NameForm = nullptr;
    TGridSizeBox* GridSizeBox = nullptr;
    TResetFactor* ResetFactor = nullptr;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;

  private:
    class WindowHost;
    friend class WindowHost;

    void BuildMenus();
    void BuildToolBar();
    void BuildClientArea();
    void BuildDialogs();
    void FormCreate(const std::optional<QString>& commandLineFile);
    void ApplySettings();

    // Runs a command; an error it raises is shown in an error box and ends only that
    // command.
    template <class F> void Guarded(F&& command);
    QAction* AddItem(QMenu* menu, const char* caption, const QKeySequence& shortcut,
                     void (*command)(State&));
    QAction* AddToggle(QMenu* menu, const char* caption, void (TMainForm::*handler)());
    QToolButton* AddButton(QWidget* parent, QPoint place, const QIcon& glyph, const char* hint);

    // Sets the client size; a hidden window is laid out at once so that the surface's
    // size, the scales and the picture follow as they do for a shown window.
    void SetClientSize(QSize size);
    void LayOutNow();
    QSize FrameExtra() const;
    void GroupButtonRaised(QToolButton* button);

    State& S;
    std::unique_ptr<WindowHost> host;
    // The picture's fonts and pre-drawn labels, kept from one repaint to the next.
    std::unique_ptr<TPictureCache> pictureCache;
    TToolGroup group1;
    // The outer size asked for by the settings file while the window frame was still
    // unknown; applied once the window manager has framed the window.
    std::optional<QSize> pendingOuterSize;
    bool pointerHidden = false;
};
