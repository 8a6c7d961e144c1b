#pragma once
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "view/Host.h"

namespace cse {

// A window stand-in that records what the core shows and asks, and answers from queues
// that a test fills beforehand. An empty queue answers like a user who cancels.
class FakeHost : public Host {
public:
    int drawingChanges = 0; // "drawing changed" notices
    int formResizes = 0;
    std::vector<std::string> statusTexts;
    std::vector<std::string> titles;
    std::vector<std::string> messages;
    std::vector<std::string> questions;
    std::vector<std::string> events; // pointer and rubber-band calls, in order
    // The snap marker as last set, and every setting of it in order ("none" or "x,y").
    std::optional<Point> snapMarker;
    std::vector<std::string> snapMarkers;
    // The status bar's notices, in order, and where the pointer is said to be (nothing: off
    // the surface).
    std::vector<std::string> notices;
    std::optional<Point> pointer;

    std::deque<Answer> answers;
    std::deque<bool> yesNoAnswers;
    std::deque<std::optional<std::string>> openChoices;
    std::deque<std::optional<std::string>> saveChoices;
    std::deque<std::string> longNames;

    void drawingChanged() override { ++drawingChanges; }
    void formResize() override { ++formResizes; }
    void setStatusText(const std::string& t) override { statusTexts.push_back(t); }
    void setWindowTitle(const std::string& t) override { titles.push_back(t); }
    void showMessage(const std::string& m) override { messages.push_back(m); }
    Answer askYesNoCancel(const std::string& q) override {
        questions.push_back(q);
        return Take(answers, Answer::Cancel);
    }
    bool askYesNo(const std::string& q) override {
        questions.push_back(q);
        return Take(yesNoAnswers, false);
    }
    bool askReload(const std::string& q) override {
        questions.push_back(q);
        return Take(yesNoAnswers, false);
    }
    std::optional<std::string> chooseOpenFile() override {
        return Take(openChoices, std::optional<std::string>{});
    }
    std::optional<std::string> chooseSaveFile() override {
        return Take(saveChoices, std::optional<std::string>{});
    }
    std::string askLongName(const std::string& current) override {
        return Take(longNames, current);
    }
    void hidePointer() override { events.push_back("hide"); }
    void showPointer() override { events.push_back("show"); }
    void movePointer(Point p) override {
        events.push_back("move " + std::to_string(p.x) + "," + std::to_string(p.y));
    }
    void xorRubberBand(Point a, Point b) override {
        events.push_back("band " + std::to_string(a.x) + "," + std::to_string(a.y) + " " +
                         std::to_string(b.x) + "," + std::to_string(b.y));
    }
    void setDrawCursor(bool on) override { events.push_back(on ? "cross" : "arrow"); }
    void setSnapMarker(std::optional<Point> p) override {
        snapMarker = p;
        snapMarkers.push_back(p ? std::to_string(p->x) + "," + std::to_string(p->y) : "none");
    }

    void showNotice(const std::string& n) override { notices.push_back(n); }
    std::optional<Point> pointerOnSurface() override { return pointer; }

    std::string lastStatus() const { return statusTexts.empty() ? "" : statusTexts.back(); }
    std::string lastTitle() const { return titles.empty() ? "" : titles.back(); }

private:
    template <class Q, class T>
    static T Take(Q& q, T fallback) {
        if (q.empty()) return fallback;
        T v = q.front();
        q.pop_front();
        return v;
    }
};

} // namespace cse
