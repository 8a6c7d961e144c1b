// The floor of the latency benchmark: a plain QWidget of the editor's window size (given as
// WIDTHxHEIGHT, 364x390 unless given) that shows
// one grey rectangle and, while a button is held on it, draws it in red where the pointer
// has taken it, asking for the repaint the usual way (update()) on each move. The editor's
// time from a pointer move to the moved element on the screen is held against this one's
// (scripts/latency-bench). Its colours are the editor's: a white ground, an element's grey
// (192, 192, 192) before and its selected red after the press.
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace {

class DragSurface : public QWidget {
  public:
    explicit DragSurface(QSize size) {
        setWindowTitle("Bare drag");
        setAttribute(Qt::WA_OpaquePaintEvent);
        resize(size);
    }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), Qt::white);
        p.fillRect(shape.translated(offset), held ? QColor(255, 0, 0) : QColor(192, 192, 192));
    }

    void mousePressEvent(QMouseEvent* e) override {
        if (!shape.contains(e->position().toPoint())) return;
        held = true;
        pressedAt = e->position().toPoint();
        update();
    }

    void mouseMoveEvent(QMouseEvent* e) override {
        if (!held) return;
        offset = e->position().toPoint() - pressedAt;
        update();
    }

    void mouseReleaseEvent(QMouseEvent*) override {
        held = false;
        offset = {};
        update();
    }

  private:
    const QRect shape{60, 120, 120, 80};
    QPoint pressedAt;
    QPoint offset;
    bool held = false;
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QSize size(364, 390);
    if (argc > 1) {
        const QStringList sides = QString(argv[1]).split('x');
        if (sides.size() == 2 && sides[0].toInt() >= 200 && sides[1].toInt() >= 200)
            size = QSize(sides[0].toInt(), sides[1].toInt());
    }
    DragSurface surface(size);
    surface.show();
    return app.exec();
}
