#pragma once
#include <QFont>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QStatusBar;

namespace cse {

// The status bar's two fields, side by side in the bar's stretching place, and the autosave
// indicator, which keeps its own place at the right (a message never hides it). The
// read-out, first, gets the room of the widest read-out, "LP: -100, -100", or of its text
// when that is wider, so that the second field does not move while the pointer does; the
// measurement gets what is left. Each shows its whole text, or when the bar is short of room
// (at factor 1) at least its first 8 characters and "…", its whole text then in its tool
// tip: the room goes first to those least widths, then to the indicator, the read-out and
// the measurement whole, in that order; when the least widths do not all fit (a font wider
// than the usual at factor 1), the measurement has less. Nothing sets a least width: the window may still be made as small
// as before.
class StatusFields : public QWidget {
    Q_OBJECT
  public:
    // `indicator` is the bar's own label at the right, shown while autosave fails.
    StatusFields(QWidget* parent, QLabel* indicator);

    QLabel* readout;
    QLabel* measurement;

    void setReadout(const QString& text);
    void setMeasurement(const QString& text);
    // The whole measurement, however much of it shows.
    QString measurementText() const { return fullMeasurement; }
    // Shows or hides the indicator, with `tip` (why autosave fails) as its tool tip.
    void showIndicator(bool shown, const QString& tip);

    // Narrows the gaps `bar`'s own layout leaves (2 pixels before its first item, 6 between
    // items) to the fields' own gap: at factor 1 the least widths need them. Called once the
    // bar has all its items (adding one lays the bar out anew).
    static void tightenBar(QStatusBar* bar);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // Whether the drawing has a paint due. While it has, a field whose text changed in place
    // waits for it to reach the screen first: a drag's step shows as soon as a bare widget's
    // would, and the fields' new texts follow in the next paint.
    std::function<bool()> drawingDue;

  protected:
    void resizeEvent(QResizeEvent* e) override;
    bool event(QEvent* e) override;

  private:
    void place();
    // Sets `label`'s text, its paint held until the drawing's due paint is done.
    void showAfterDrawing(QLabel* label, const QString& text);
    void releaseHeld();

    QLabel* indicator;
    QString fullReadout;
    QString fullMeasurement;
    QString indicatorText;
    QString indicatorTip;
    // The read-out's width in the font it was measured in.
    int readoutAdvance = 0;
    QFont readoutFont;
    // Whether the last placing gave the read-out all the room it wants.
    bool readoutHasItsRoom = false;
    // Labels whose paint waits for the drawing's, and whether the release is on its way.
    QList<QLabel*> held;
    bool releasePosted = false;
    bool waitedOnce = false;
};

} // namespace cse
