#pragma once
// A list of callbacks raised together. Adding returns a token that removes the callback again.
// While the list is raised, a callback may add subscribers (first called the next time), remove any
// (a removed one is not called any more), or even destroy the object that owns the list.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Subscribers {
public:
    using Callback = std::function<void(Args...)>;

    // Returns a token (> 0) for remove().
    int add(Callback callback) {
        const int token = _next_token++;
        _entries.push_back({token, std::make_shared<Callback>(std::move(callback))});
        return token;
    }

    // Unknown or already removed tokens are ignored.
    void remove(int token) {
        std::erase_if(_entries, [token](const Entry& e) { return e.token == token; });
    }

    // Calls every callback in the order they were added.
    void raise(Args... args) const {
        raise_while([] { return true; }, args...);
    }

    // The same, but stops before the next callback as soon as `still_valid()` is false: for arguments
    // that a callback may destroy (the rest must not see them).
    template <class Predicate>
    void raise_while(Predicate&& still_valid, Args... args) const {
        // Walk a weak copy: removals (or the end of this list) are seen at once, and a callback that is
        // removed while it runs stays alive until it returns. Nothing of `this` is touched after a call.
        std::vector<std::weak_ptr<Callback>> snapshot;
        snapshot.reserve(_entries.size());
        for (const Entry& e : _entries) snapshot.push_back(e.callback);
        for (const auto& weak : snapshot) {
            if (!still_valid()) return;
            if (std::shared_ptr<Callback> callback = weak.lock()) (*callback)(args...);
        }
    }

    void clear() { _entries.clear(); }
    size_t size() const { return _entries.size(); }
    bool empty() const { return _entries.empty(); }

private:
    struct Entry {
        int token;
        std::shared_ptr<Callback> callback;
    };

    std::vector<Entry> _entries;
    int _next_token = 1;
};

}  // namespace engine
