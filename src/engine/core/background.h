#pragma once
// Work beside the frame: std::async on a worker that gives way to the thread that steps and draws. The
// worker runs at a lower scheduling priority (BACKGROUND_NICE), so on a machine with few cores, loading
// (decoding pages, booting the game, opening a library) never takes a core from the frame's thread while
// there is one to spare. A deferred launch runs the work on the thread that waits for it, at that
// thread's own priority.
#include <functional>
#include <future>
#include <thread>
#include <utility>

namespace engine {

// How much lower than normal a background worker runs (a nice value, where the system has them).
inline constexpr int BACKGROUND_NICE = 10;

// Lowers the calling thread's priority by BACKGROUND_NICE (nothing where threads have no priorities of
// their own). A thread cannot raise it again: call it only on a thread that does background work alone.
void lower_thread_priority();

template <class F, class... Args>
auto run_in_background(std::launch launch, F&& f, Args&&... args) {
    return std::async(launch, [caller = std::this_thread::get_id(), f = std::forward<F>(f),
                               ... args = std::forward<Args>(args)]() mutable {
        if (std::this_thread::get_id() != caller) lower_thread_priority();
        return std::invoke(std::move(f), std::move(args)...);
    });
}

}  // namespace engine
