# The files a unity build (FANGWICK_UNITY, cmake/BuildSpeed.cmake) compiles on their own: each has a
# file-local name that another file of its target also defines. Paths are relative to the source folder.
set(FANGWICK_UNITY_SKIP
  src/content/scenes/surgery_builder.cpp
  src/content/templates/patients.cpp
  src/dental/touch_controller_tools.cpp
  src/framework/store/sdb.cpp
  src/ui/options_widget.cpp
  src/world/level_load_system.cpp
  tests/app/atlas_builder_test.cpp
  tests/app/autoplay_test.cpp
  tests/app/bad_input_test.cpp
  tests/app/data_folder_environment_test.cpp
  tests/app/database_guard_test.cpp
  tests/app/draw_list_golden_test.cpp
  tests/app/folder_changes_test.cpp
  tests/app/game_flow_test.cpp
  tests/app/game_host_test.cpp
  tests/app/headless_run_test.cpp
  tests/app/install_test.cpp
  tests/app/interface_game_test.cpp
  tests/app/interface_truth_test.cpp
  tests/app/kept_files_test.cpp
  tests/app/one_game_per_folder_test.cpp
  tests/app/tutorial_run_test.cpp
  tests/backends/sdl/sdl_render_backend_test.cpp
  tests/dental/tool_tutorial_test.cpp
  tests/engine/camera/camera_test.cpp
  tests/engine/input/fingers_test.cpp
  tests/engine/render/draw_quads_test.cpp
  tests/engine/render/sprite_catalogue_test.cpp
  tests/engine/resources/data_folder_lock_test.cpp
  tests/framework/core/saux_test.cpp
  tests/framework/core/ssingleton_asset_test.cpp
  tests/framework/data/json_helper_test.cpp
  tests/framework/effects/seffect_factory_test.cpp
  tests/framework/ids/sbit_system_test.cpp
  tests/framework/ids/sid_gen_test.cpp
  tests/framework/ids/sid_list_test.cpp
  tests/framework/ids/xxhash_test.cpp
  tests/framework/pools/sdata_array_test.cpp
  tests/framework/pools/supdate_array_test.cpp
  tests/framework/resources/resource_factory_test.cpp
  tests/framework/store/db_builder_test.cpp
  tests/framework/store/sdb_kill_test.cpp
  tests/framework/store/sdb_test.cpp
  tests/framework/store/version_order_test.cpp
  tests/framework/timeline/stimeline_record_test.cpp
  tests/presentation/visual/bezier_spline_test.cpp
)
if(FANGWICK_UNITY)
  list(TRANSFORM FANGWICK_UNITY_SKIP PREPEND ${PROJECT_SOURCE_DIR}/)
  # Source properties belong to the folder whose list file made the target: set them in every folder.
  set(dirs)
  set(pending ${PROJECT_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending dir)
    list(APPEND dirs ${dir})
    get_directory_property(children DIRECTORY ${dir} SUBDIRECTORIES)
    list(APPEND pending ${children})
  endwhile()
  set_source_files_properties(${FANGWICK_UNITY_SKIP} DIRECTORY ${dirs} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
endif()
