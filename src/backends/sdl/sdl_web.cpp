#include "backends/sdl/sdl_web.h"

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

void run_one_frame() {
    if (!frame_callback()()) emscripten_cancel_main_loop();
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void fangwick_web_folder_ready(int ok) {
    std::function<void(bool)> ready = std::exchange(pending_ready(), nullptr);
    if (ready) ready(ok != 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE void fangwick_web_page_hidden() {
    if (hide_callback()) hide_callback()();
}

bool in_browser() { return true; }

void mount_persistent_folder(const std::string& folder, std::function<void(bool)> ready) {
    pending_ready() = std::move(ready);
    // clang-format off
    EM_ASM({
        const folder = UTF8ToString($0);
        try { FS.mkdir(folder); } catch (e) {}
        FS.mount(IDBFS, {}, folder);
        FS.syncfs(true, function(error) {
            if (error) console.error("fangwick: cannot read the saved games: " + error);
            Module._fangwick_web_folder_ready(error ? 0 : 1);
        });
    }, folder.c_str());
    // clang-format on
}

void persist_folder(const std::string& folder) {
    // clang-format off
    EM_ASM({
        const state = Module.fangwickSync || (Module.fangwickSync = {running: false, again: false});
        const folder = UTF8ToString($0);
        const start = function() {
            state.running = true;
            FS.syncfs(false, function(error) {
                if (error) console.error("fangwick: cannot keep the saved games in " + folder + ": " + error);
                state.running = false;
                if (state.again) { state.again = false; start(); }
            });
        };
        if (state.running) state.again = true; else start();
    }, folder.c_str());
    // clang-format on
}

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

std::vector<std::string> page_languages() { return {}; }

void report_state(const std::string&) {}

#endif

}  // namespace backends::web
