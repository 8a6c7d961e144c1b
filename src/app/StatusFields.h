#pragma once
#include <QString>
#include <QWidget>

class QLabel;

// The status bar's two fields, side by side in the bar's stretching place (the autosave
// indicator keeps its own place at the right). The read-out, first, is kept whole: it gets
// the room of the widest read-out, "LP: -100, -100", or of its text when that is wider, so
// that the second field does not move while the pointer does. The measurement gets what is
// left and is shortened with "…" when that is too little, its whole text then in its tool
// tip. Neither sets a least width: the window may still be made as small as before.
class StatusFields : public QWidget {
    Q_OBJECT
  public:
    explicit StatusFields(QWidget* parent);

    QLabel* readout;
    QLabel* measurement;

    void setReadout(const QString& text);
    void setMeasurement(const QString& text);
    // The whole measurement, however much of it shows.
    QString measurementText() const { return fullMeasurement; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* e) override;

  private:
    void place();

    QString fullMeasurement;
};
