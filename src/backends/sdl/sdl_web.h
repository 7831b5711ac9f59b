#pragma once
// The browser's side of running in a page: the persistent folder kept in the browser's storage, the
// frame callback the page drives, and the page's own events. Natively (no browser) the folder is a plain
// folder, frames run in a loop until the callback says stop, and there is no page to hide.
#include <functional>
#include <future>
#include <string>
#include <vector>

namespace backends::web {

// true when built for a browser page.
bool in_browser();

// Mounts the browser's storage at `folder` and copies what it holds in; `ready` runs once that is done
// (false: the storage could not be read, even reopened; the folder is empty and works for this page load,
// and is not written over what the storage holds).
void mount_persistent_folder(const std::string& folder, std::function<void(bool)> ready);

// Starts copying `folder` out to the browser's storage; a call while one copy runs asks for one more after it.
// A copy that fails is tried again on the storage reopened; the page is told whether it was kept.
void persist_folder(const std::string& folder);

// Calls `on_hide` when the page is hidden or left (the last chance to keep what is not kept yet).
void on_page_hide(std::function<void()> on_hide);

// Runs `frame` once per display frame until it returns false. In the browser this returns at once and
// the page calls `frame`; natively it returns after the last frame.
void run_frames(std::function<bool()> frame);

// The page's inner size in CSS pixels, for a window that fills it; natively {0, 0}.
struct PageSize {
    int width = 0;
    int height = 0;
};
PageSize page_size();

// The page's safe-area insets in canvas pixels (what a notch, camera cut-out or rounded corners cover at
// each edge, as the page's CSS env(safe-area-inset-*) says, times the pixel ratio), kept from the page's
// last word on them (at start, on each resize and turn); natively, and until the page says, zero.
struct SafeInsets {
    int top = 0;
    int right = 0;
    int bottom = 0;
    int left = 0;
};
SafeInsets page_safe_insets();

// The languages the browser asks pages for (navigator.languages, most wanted first: "de-CH", "de", "en");
// natively none.
std::vector<std::string> page_languages();

// How work meant for a worker thread is started: on a thread of its own where there are threads, on the
// thread that waits for its result in a page built without them.
std::launch worker_launch();

// Tells the page a named state of the game (the page's test hook reads it): "booted", "session=2"...
void report_state(const std::string& state);

}  // namespace backends::web
