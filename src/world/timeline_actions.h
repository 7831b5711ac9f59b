#pragma once
// TimelineActions: the named actions level timelines call. Each takes a copy of its record and reads its
// arguments from the record's fields; each is registered under the name hash of its name.
#include <memory>

#include "framework/camera/scamera_view_data.h"
#include "framework/timeline/stimeline_record.h"

namespace Vesper::World {

class TimelineActions {
public:
    using Record = ::Vesper::STimelineRecord;

    // Moves the camera to the level's camera view `object_id` in `f` seconds with the view's ease.
    static void tween_camera(Record record);
    // Time scale to `f`, at once when `f1` is 0, else over `f1` seconds of real time.
    static void scale_time(Record record);
    // Touches off unless `param_hash` is the hash of "false".
    static void disable_touches(Record record);
    // Shows the level object `object_id` when `param_hash` is the hash of "true", else hides it.
    static void set_active(Record record);
    static void show_menu(Record record);
    // During an early session only.
    static void show_tutorial(Record record);
    // Finds the hallway and the office and fills the hallway's placements with waiting animals, drawing
    // without repeats until every template was used once.
    static void prepare_level(Record record);
    static void start_game(Record record);
    static void show_black_screen(Record record);
    // Seats patient kind `i` of GamePrefabs.game_characters at once, without the hallway walk; an index
    // outside the catalogue does nothing (one log line).
    static void treat(Record record);
    static void play_music(Record record);
    // Opens the "gdpr" gate when consent was given before; otherwise shows the consent dialog.
    static void check_gdpr(Record record);
    static void victory(Record record);
    // Stops every tween, clears the world and reloads the active scene.
    static void restart(Record record);
    static void hide_ui(Record record);
    // Logs `s`, or `f` when `s` is empty.
    static void print(Record record);

    // The camera view of a TweenCameraEvent record; nullptr for any other record or an unknown id.
    static std::shared_ptr<::Vesper::SCameraViewDataWrapper> get_camera_view_wrapper(const Record& record);
    static void time_update_func(float v);
};

}  // namespace Vesper::World
