#pragma once
#include <functional>
#include <map>

namespace cse {

// What one window changed of what every window of the editor shares, so that the others show
// it at once: the view switches and Snap To Grid (VARNEL.INI), the grid spacing, Snap To
// Corners and the other preferences, the recent list, the keys.
enum class SharedChange { ViewSwitches, GridSpacing, Preferences, RecentFiles, Keys };

// The notice of a shared change. Each window listens for as long as it lives; the one that
// made the change names itself by its key and is not told.
class SharedChanges {
  public:
    using Listener = std::function<void(SharedChange)>;
    // The key to stop listening with.
    int listen(Listener listener) {
        listeners.emplace(++lastKey, std::move(listener));
        return lastKey;
    }
    void stopListening(int key) { listeners.erase(key); }
    // Every listener in the order it began to listen. One that stops another (a window that
    // closes) while the notice goes round is not called afterwards.
    void notify(SharedChange change, int fromKey = 0) {
        for (int key = 0; key <= lastKey;) {
            const auto next = listeners.upper_bound(key);
            if (next == listeners.end()) break;
            key = next->first;
            if (key == fromKey) continue;
            const Listener listener = next->second;
            listener(change);
        }
    }

  private:
    std::map<int, Listener> listeners;
    int lastKey = 0;
};

} // namespace cse
