#include "backends/sdl/sdl_web.h"

#include <algorithm>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// The JavaScript inside EM_ASM names its arguments $0, $1...
#pragma clang diagnostic ignored "-Wdollar-in-identifier-extension"
#pragma clang diagnostic ignored "-Wgnu-zero-variadic-macro-arguments"
#endif

namespace backends::web {

#ifdef __EMSCRIPTEN__

namespace {

std::function<void(bool)>& pending_ready() {
    static std::function<void(bool)> ready;
    return ready;
}

std::function<bool()>& frame_callback() {
    static std::function<bool()> frame;
    return frame;
}

std::function<void()>& hide_callback() {
    static std::function<void()> on_hide;
    return on_hide;
}

SafeInsets& safe_insets() {
    static SafeInsets insets;
    return insets;
}

void run_one_frame() {
    if (!frame_callback()()) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void fangwick_web_folder_ready(int ok) {
    std::function<void(bool)> ready = std::exchange(pending_ready(), nullptr);
    if (ready) ready(ok != 0);
}

// The page's safe-area insets in canvas pixels; what is below zero counts as zero (the screen holds each to
// a share of its side).
extern "C" EMSCRIPTEN_KEEPALIVE void fangwick_web_safe_area(int top, int right, int bottom, int left) {
    safe_insets() = {std::max(top, 0), std::max(right, 0), std::max(bottom, 0), std::max(left, 0)};
}

extern "C" EMSCRIPTEN_KEEPALIVE void fangwick_web_page_hidden() {
    if (hide_callback()) hide_callback()();
}

bool in_browser() { return true; }

// clang-format off
// The page's storage helpers, shared by the reading here and every keeping after: one sync at a time,
// one that never answers (IndexedDB's aborted transactions leave IDBFS waiting) counts as failed after
// a while, and a failed one is tried once more on a freshly opened database (clearing the site's data
// closes the one IDBFS keeps open). The page hears whether the last keeping worked (onFangwickSaves).
EM_JS(void, fangwick_web_mount, (const char* folder_name), {
    const folder = UTF8ToString(folder_name);
    const storage = Module.fangwickStorage = {running: false, again: false, unread: false};
    const sync = function(populate, done) {
        let finished = false;
        const finish = function(error) {
            if (finished) return;
            finished = true;
            clearTimeout(timer);
            done(error);
        };
        const timer = setTimeout(function() { finish(new Error("the browser's storage did not answer")); }, 10000);
        // IDBFS stops the whole program when it finds no IndexedDB to open.
        if (!IDBFS.dbs[folder] && !(typeof indexedDB === "object" && indexedDB)) {
            return finish(new Error("this browser offers no IndexedDB now"));
        }
        try { FS.syncfs(populate, finish); } catch (e) { finish(e); }
    };
    storage.syncTwice = function(populate, done) {
        sync(populate, function(error) {
            if (!error) return done(null);
            console.warn("fangwick: reopening the browser's storage after: " + error);
            try { IDBFS.dbs[folder].close(); } catch (e) {}
            delete IDBFS.dbs[folder];
            sync(populate, done);
});
        };
        try { FS.mkdir(folder); } catch (e) {}
        FS.mount(IDBFS, {}, folder);
        storage.syncTwice(true, function(error) {
            if (error) {
                // What the storage holds was not read: writing this page's folder over it would lose it.
                storage.unread = true;
                console.error("fangwick: cannot read the saved games: " + error);
            }
            Module._fangwick_web_folder_ready(error ? 0 : 1);
        });
    });

// Keeps the folder in the browser's storage, one keeping at a time (a call while one runs asks for one more).
EM_JS(void, fangwick_web_keep, (const char* folder_name), {
    const storage = Module.fangwickStorage;
    const folder = UTF8ToString(folder_name);
    const told = function(kept) { if (Module.onFangwickSaves) Module.onFangwickSaves(kept); };
    if (storage.unread) { told(false); return; }
    const start = function() {
        storage.running = true;
        storage.syncTwice(false, function(error) {
            if (error) console.error("fangwick: cannot keep the saved games in " + folder + ": " + error);
            told(!error);
            storage.running = false;
            if (storage.again) { storage.again = false; start(); }
});
        };
        if (storage.running) storage.again = true; else start();
    });
// clang-format on

void mount_persistent_folder(const std::string& folder, std::function<void(bool)> ready) {
    pending_ready() = std::move(ready);
    fangwick_web_mount(folder.c_str());
}

void persist_folder(const std::string& folder) { fangwick_web_keep(folder.c_str()); }

void on_page_hide(std::function<void()> on_hide) {
    hide_callback() = std::move(on_hide);
    // clang-format off
    EM_ASM({
        window.addEventListener("pagehide", function() { Module._fangwick_web_page_hidden(); });
        document.addEventListener("visibilitychange", function() {
            if (document.visibilityState === "hidden") Module._fangwick_web_page_hidden();
        });
    });
    // clang-format on
}

void run_frames(std::function<bool()> frame) {
    frame_callback() = std::move(frame);
    // 0: the browser's own frame rate (requestAnimationFrame); false: return to the caller at once.
    emscripten_set_main_loop(run_one_frame, 0, false);
}

std::launch worker_launch() { return std::launch::deferred; }

PageSize page_size() {
    return {EM_ASM_INT({ return window.innerWidth; }), EM_ASM_INT({ return window.innerHeight; })};
}

SafeInsets page_safe_insets() { return safe_insets(); }

std::vector<std::string> page_languages() {
    // Language tags are ASCII; anything else cannot be one and reads as "?".
    char text[512] = {};
    // clang-format off
    EM_ASM({
        const list = navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || ""];
        const joined = list.join(",");
        const n = Math.min(joined.length, $1 - 1);
        for (let i = 0; i < n; ++i) {
            const c = joined.charCodeAt(i);
            HEAPU8[$0 + i] = c < 128 ? c : 63;
        }
        HEAPU8[$0 + n] = 0;
    }, text, static_cast<int>(sizeof text));
    // clang-format on
    std::vector<std::string> out;
    std::string one;
    for (const char* c = text;; ++c) {
        if (*c == ',' || *c == 0) {
            if (!one.empty()) out.push_back(std::exchange(one, {}));
            if (*c == 0) break;
        } else {
            one.push_back(*c);
        }
    }
    return out;
}

void report_state(const std::string& state) {
    // clang-format off
    EM_ASM({
        const text = UTF8ToString($0);
        (Module.fangwickStates || (Module.fangwickStates = [])).push(text);
        if (Module.onFangwickState) Module.onFangwickState(text);
    }, state.c_str());
    // clang-format on
}

#else

bool in_browser() { return false; }

void mount_persistent_folder(const std::string&, std::function<void(bool)> ready) { ready(true); }

void persist_folder(const std::string&) {}

void on_page_hide(std::function<void()>) {}

void run_frames(std::function<bool()> frame) {
    while (frame()) {
    }
}

std::launch worker_launch() { return std::launch::async; }

PageSize page_size() { return {}; }

SafeInsets page_safe_insets() { return {}; }

std::vector<std::string> page_languages() { return {}; }

void report_state(const std::string&) {}

#endif

}  // namespace backends::web
