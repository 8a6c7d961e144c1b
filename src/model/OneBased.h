#pragma once
#include <array>
#include <cstddef>

namespace cse {

// A fixed array numbered from 1, as slots, corners and connections are. An index outside
// 1..N throws std::out_of_range instead of touching memory that is not there.
template <class T, int N> struct OneBased {
    std::array<T, N> items{};

    T& operator[](int i) { return items.at(static_cast<std::size_t>(i - 1)); }
    const T& operator[](int i) const { return items.at(static_cast<std::size_t>(i - 1)); }
    static constexpr int size() { return N; }
    auto begin() { return items.begin(); }
    auto end() { return items.end(); }
    auto begin() const { return items.begin(); }
    auto end() const { return items.end(); }
};

} // namespace cse
