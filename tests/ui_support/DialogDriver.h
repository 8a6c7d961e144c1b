#pragma once
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <deque>
#include <functional>
#include <vector>

namespace cse {

// Answers the modal dialogs that the window opens, from inside their own event loops, so
// that a test can drive commands that ask. Each dialog that opens is recorded and answered
// by the next queued answer; with none queued it is rejected, as by Escape.
class DialogDriver {
  public:
    using AnswerFn = std::function<void(QWidget*)>;
    struct Seen {
        QString kind; // the class name: QMessageBox, QFileDialog, cse::ZoomFactorDialog ...
        QString title;
        QString text; // a message box's text
    };

    DialogDriver() {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] { Poll(); });
        timer.start();
    }

    void Then(AnswerFn answer) { answers.push_back(std::move(answer)); }

    std::vector<Seen> seen;
    std::deque<AnswerFn> answers;

    QStringList Kinds() const {
        QStringList kinds;
        for (const Seen& s : seen)
            kinds << s.kind;
        return kinds;
    }
    QStringList Texts() const {
        QStringList texts;
        for (const Seen& s : seen)
            if (!s.text.isEmpty()) texts << s.text;
        return texts;
    }

    // Answers for the usual dialogs.
    static AnswerFn Press(QMessageBox::StandardButton button) {
        return [button](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(button)->click(); };
    }
    static AnswerFn choose(const QString& path) {
        return [path](QWidget* w) {
            auto* dialog = qobject_cast<QFileDialog*>(w);
            // Typed into the name box: selectFile leaves the box alone while it has the focus.
            const QFileInfo file(path);
            dialog->setDirectory(file.absolutePath());
            dialog->findChild<QLineEdit*>("fileNameEdit")->setText(file.fileName());
            static_cast<QDialog*>(dialog)->accept();
        };
    }
    // Types `text` into the dialog's first edit box and closes it with OK.
    static AnswerFn Type(const QString& text) {
        return [text](QWidget* w) {
            w->findChild<QLineEdit*>()->setText(text);
            qobject_cast<QDialog*>(w)->accept();
        };
    }
    static AnswerFn Accept() {
        return [](QWidget* w) { qobject_cast<QDialog*>(w)->accept(); };
    }
    static AnswerFn Do(std::function<void(QWidget*)> f) { return f; }

  private:
    void Poll() {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || busy) return;
        busy = true;
        Seen s{w->metaObject()->className(), w->windowTitle(), {}};
        if (auto* box = qobject_cast<QMessageBox*>(w)) s.text = box->text();
        seen.push_back(s);
        if (!answers.empty()) {
            AnswerFn answer = std::move(answers.front());
            answers.pop_front();
            answer(w);
        } else if (auto* dialog = qobject_cast<QDialog*>(w)) {
            dialog->reject();
        } else {
            w->close();
        }
        busy = false;
    }

    QTimer timer;
    bool busy = false;
};

// Clicks a dialog's button and answers the message box that opens meanwhile, keeping its
// text: a dialog that stays open on a refusal says why in a box of its own.
inline QString ClickAndAnswerTheMessage(QAbstractButton* button) {
    QString text;
    std::function<void()> answer = [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            QTimer::singleShot(5, answer);
            return;
        }
        text = box->text();
        box->button(QMessageBox::Ok)->click();
    };
    QTimer::singleShot(5, answer);
    button->click();
    return text;
}

} // namespace cse
