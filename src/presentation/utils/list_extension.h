#pragma once
// ListExtension: resizing, shuffling and picking from lists, with the engine's random generator.
#include <cmath>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/random.h"

class ListExtension {
public:
    // Cuts the list to `size` elements, or grows it to `size` with copies of `element`.
    // std::out_of_range for a negative size.
    template <class T>
    static void resize(std::vector<T>& list, int size, const T& element);

    // Shuffles in place, drawing one random value per position from the end (same seed, same order).
    template <class T>
    static void shuffle(std::vector<T>& list);

    // The element at a uniform random index; std::out_of_range for an empty list.
    template <class T>
    static T& get_random_element(std::vector<T>& list);
    template <class T>
    static const T& get_random_element(const std::vector<T>& list);
};

template <class T>
void ListExtension::resize(std::vector<T>& list, int size, const T& element) {
    if (size < 0) throw std::out_of_range("resize: negative size " + std::to_string(size));
    const auto wanted = static_cast<size_t>(size);
    if (wanted < list.size()) {
        list.erase(list.begin() + size, list.end());
    } else if (wanted > list.size()) {
        // `element` may be one of the list's own elements, which raising the capacity would move away.
        const T fill = element;
        if (list.capacity() < wanted) list.reserve(wanted);
        list.insert(list.end(), wanted - list.size(), fill);
    }
}

template <class T>
void ListExtension::shuffle(std::vector<T>& list) {
    size_t n = list.size();
    while (n > 1) {
        const double r = engine::random().value();
        --n;
        // r can be exactly 1: floor(n + 0.99) is still n, a valid index.
        const auto k = static_cast<size_t>(std::floor((static_cast<double>(n) + 0.99) * r));
        using std::swap;
        swap(list[k], list[n]);
    }
}

template <class T>
T& ListExtension::get_random_element(std::vector<T>& list) {
    return const_cast<T&>(get_random_element(static_cast<const std::vector<T>&>(list)));
}

template <class T>
const T& ListExtension::get_random_element(const std::vector<T>& list) {
    if (list.empty()) throw std::out_of_range("get_random_element of an empty list");
    const int index = engine::random().range(0, static_cast<int>(list.size()));
    return list[static_cast<size_t>(index)];
}
