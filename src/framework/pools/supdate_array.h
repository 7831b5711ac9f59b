#pragma once
// SUpdateArray<T>: the per-frame list of the update systems. Records are added at the end and marked
// destroyed in place while the list is walked; cleanup() compacts the live ones into the other buffer,
// reusing its slots instead of reallocating.
//
// A walk: for (int i = 0; i < a.count; ++i) { auto& rec = a.array()[i]; if (rec.destroyed) continue; ... }
// Records added during the walk land after `count` and are visited in the same walk.
#include <cstddef>
#include <utility>
#include <vector>

namespace Vesper {

template <class T>
struct ArrayRecord {
    T item{};
    // Free for the user (the delayed calls keep their remaining seconds here).
    float lifetime = 0.0f;
    bool destroyed = false;
};

template <class T>
class SUpdateArray {
public:
    explicit SUpdateArray(int init_count = 0) {
        if (init_count > 0) {
            array1.reserve(static_cast<std::size_t>(init_count));
            array2.reserve(static_cast<std::size_t>(init_count));
        }
    }

    // The current buffer; slots at and after `count` are stale.
    std::vector<ArrayRecord<T>>& array() { return _first_current ? array1 : array2; }
    const std::vector<ArrayRecord<T>>& array() const { return _first_current ? array1 : array2; }

    void add(T item) { add(ArrayRecord<T>{std::move(item), 0.0f, false}); }
    // Writes `record` into slot `count` (appending when that slot does not exist yet).
    void add(ArrayRecord<T> record) {
        auto& a = array();
        if (static_cast<std::size_t>(count) < a.size())
            a[static_cast<std::size_t>(count)] = std::move(record);
        else
            a.push_back(std::move(record));
        ++count;
    }

    // Moves the records not marked destroyed, in order, to the start of the other buffer, which becomes
    // current. The old buffer keeps its slots for reuse.
    void cleanup() {
        if (array2.empty() && !array1.empty()) array2.resize(array1.size());
        auto& old = array();
        const int old_count = count;
        _first_current = !_first_current;
        count = 0;
        for (int i = 0; i < old_count; ++i) {
            auto& record = old[static_cast<std::size_t>(i)];
            if (!record.destroyed) add(std::move(record));
        }
    }

    void clear() {
        array1.clear();
        array2.clear();
        count = 0;
    }

    std::vector<ArrayRecord<T>> array1;
    std::vector<ArrayRecord<T>> array2;
    // Records in use at the start of array().
    int count = 0;

private:
    bool _first_current = true;
};

}  // namespace Vesper
