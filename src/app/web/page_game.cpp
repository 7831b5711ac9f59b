#include "app/web/page_game.h"

#include <exception>
#include <memory>
#include <optional>

#include <nlohmann/json.hpp>
#include <utility>

#include "app/autoplay/game_view.h"
#include "app/autoplay/tool_target.h"
#include "app/headless/game_report.h"
#include "app/headless/patient_log.h"
#include "app/host/game_host.h"
#include "app/window/window_game.h"
#include "backends/sdl/sdl_web.h"
#include "content/scenes/play_window_builder.h"
#include "dental/dental_tool.h"
#include "dental/touch_controller.h"
#include "dental/treatment.h"
#include "dental/waiting_patient.h"
#include "engine/core/log.h"
#include "engine/input/finger_script.h"
#include "engine/input/finger_script_player.h"
#include "engine/platform/screen.h"
#include "engine/scene/game_object.h"
#include "world/runtime_data.h"
#include "world/world_system.h"

namespace app {

namespace {
// The game the page's test hook asks (one per page).
const PageGame* started_game = nullptr;

engine::Json point_json(const std::optional<engine::Vec2>& point) {
    return point ? engine::Json::array({point->x, point->y}) : engine::Json(nullptr);
}

// Where a child would tap the first animal waiting in the hallway that is on the screen; nullopt when none is.
std::optional<engine::Vec2> first_animal(const Vesper::World::TouchController& touch) {
    const std::shared_ptr<Vesper::World::RuntimeData> runtime = Vesper::World::WorldSystem::runtime();
    if (!runtime) return std::nullopt;
    for (const engine::Ref<WaitingPatient>& waiting : runtime->game_characters) {
        const WaitingPatient* patient = waiting.get();
        if (!patient || !patient->game_object().active_in_hierarchy()) continue;
        const auto at = autoplay::screen_point(autoplay::touch_point(patient->game_object(), touch.character_hit_mask));
        const engine::Vec2 size = engine::screen().size();
        if (at && at->x >= 0.0f && at->y >= 0.0f && at->x < size.x && at->y < size.y) return at;
    }
    return std::nullopt;
}

// Where a child's finger would go now, in window pixels (null where there is nothing to touch): the first
// animal waiting, the tool the treatment asks for, and, while a tool is held, where it must go.
engine::Json touch_points() {
    engine::Json out = engine::Json::object();
    const auto* touch = Vesper::World::TouchController::i();
    std::optional<engine::Vec2> tool;
    std::optional<engine::Vec2> target;
    const Treatment* treatment = autoplay::scene_treatment();
    if (treatment && touch && autoplay::asks_for_a_tool(*treatment))
        if (const engine::GameObject* pick = autoplay::tool_to_pick(*treatment))
            tool = autoplay::screen_point(autoplay::touch_point(*pick, touch->tool_hit_mask));
    const DentalTool* held = touch ? touch->drag_tool.get() : nullptr;
    if (held && treatment)
        if (const std::optional<autoplay::ToolTarget> goal = autoplay::tool_target(*held, *treatment, *touch))
            target = autoplay::screen_point(goal->point);
    out["animal"] = point_json(touch ? first_animal(*touch) : std::nullopt);
    out["tool"] = point_json(tool);
    out["held"] = held != nullptr;
    out["target"] = point_json(target);
    return out;
}

}  // namespace

PageGame::PageGame(HeadlessOptions options) : _options(std::move(options)), _patients(std::make_unique<PatientLog>()) {
    if (_options.package_dir.empty()) _options.package_dir = PACKAGE_DIR;
    if (_options.data_dir.empty()) _options.data_dir = DATA_DIR;
    if (_options.language.empty()) _options.language = game_language(backends::web::page_languages());
}

PageGame::~PageGame() = default;

void PageGame::start() {
    started_game = this;
    backends::web::mount_persistent_folder(_options.data_dir, [this](bool storage_read) { begin(storage_read); });
}

void PageGame::begin(bool storage_read) {
    if (!storage_read) engine::log::error("web: the saved games could not be read; this page starts afresh");
    std::string error;
    _window = std::make_unique<WindowGame>(_options);
    if (!_window->open(error)) {
        engine::log::error("web: " + error);
        backends::web::report_state("failed");
        return;
    }
    try {
        _window->boot();
    } catch (const std::exception& e) {
        engine::log::error(std::string("web: ") + e.what());
        backends::web::report_state("failed");
        return;
    }
    _running = true;
    _saves = std::make_unique<FolderChanges>(_options.data_dir);
    // The boot itself writes (the copied databases, the session count).
    backends::web::persist_folder(_options.data_dir);
    backends::web::on_page_hide([this] { backends::web::persist_folder(_options.data_dir); });
    backends::web::report_state("booted");
    backends::web::run_frames([this] { return frame(); });
}

bool PageGame::frame() {
    _running = _window->run_once();
    _patients->observe();
    if (_saves->changed()) backends::web::persist_folder(_options.data_dir);
    return _running;
}

std::string PageGame::report() const {
    if (!_running) return "null";
    engine::Json report = game_report(*_patients);
    // Where a finger taps the consent dialog's accept button, in window pixels (null while it is not there).
    engine::ScriptTarget accept;
    accept.is_point = false;
    accept.path = content::CONSENT_ACCEPT_BUTTON;
    engine::Vec2 point;
    std::string error;
    report["accept_button"] = engine::FingerScriptPlayer::resolve(accept, point, error)
                                  ? engine::Json::array({point.x, point.y})
                                  : engine::Json(nullptr);
    report["touch"] = touch_points();
    // The safe area the interface keeps its controls in, as the controls' rectangles are given (window
    // pixels from the top-left corner: x, y, width, height), and the insets the page gave (top, right,
    // bottom, left).
    const engine::Screen& screen = engine::screen();
    const engine::Rect safe = screen.safe_rect();
    report["safe_area"] = engine::Json::array({safe.x, screen.size().y - safe.max().y, safe.width, safe.height});
    const engine::Screen::Insets insets = screen.safe_insets();
    report["safe_insets"] = engine::Json::array({insets.top, insets.right, insets.bottom, insets.left});
    return report.dump();
}

}  // namespace app

// The page's test hook: the report of the game started in this page, as JSON text valid until the next call.
extern "C" __attribute__((used, visibility("default"))) const char* fangwick_page_report() {
    static std::string text;
    text = app::started_game ? app::started_game->report() : "null";
    return text.c_str();
}
