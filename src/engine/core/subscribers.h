#pragma once
// A list of callbacks raised together. Adding returns a token that removes the callback again; a callback
// may add or remove subscribers (itself included) while the list is being raised.
#include <functional>
#include <memory>
#include <vector>

namespace engine {

template <class... Args>
class Subscribers {
public:
    using Callback = std::function<void(Args...)>;

    // Returns a token (> 0) for remove(). A callback added while the list is raised is first called next time.
    int add(Callback callback) {
        const int token = _next_token++;
        _entries.push_back({token, std::make_shared<Callback>(std::move(callback))});
        return token;
    }

    // Removes the callback of `token`; unknown or already removed tokens are ignored.
    void remove(int token) {
        for (auto& e : _entries)
            if (e.token == token) e.callback.reset();
        if (_raising == 0) compact();
    }

    // Calls every callback in the order they were added.
    void raise(Args... args) {
        ++_raising;
        const size_t count = _entries.size();
        for (size_t i = 0; i < count; ++i) {
            // Holding a copy keeps the callback alive even if it removes itself while it runs.
            std::shared_ptr<Callback> callback = _entries[i].callback;
            if (callback) (*callback)(args...);
        }
        if (--_raising == 0) compact();
    }

    void clear() {
        for (auto& e : _entries) e.callback.reset();
        if (_raising == 0) compact();
    }
    size_t size() const {
        size_t n = 0;
        for (const auto& e : _entries) n += e.callback ? 1 : 0;
        return n;
    }
    bool empty() const { return size() == 0; }

private:
    struct Entry {
        int token;
        std::shared_ptr<Callback> callback;
    };
    void compact() {
        std::erase_if(_entries, [](const Entry& e) { return !e.callback; });
    }

    std::vector<Entry> _entries;
    int _next_token = 1;
    int _raising = 0;
};

}  // namespace engine
