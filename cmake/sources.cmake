# The source files by folder, named one by one: a new file is added here.
# Read by the top CMakeLists.txt and by the browser edition (web/), which
# prepend their own path to the project's root.

# Texts and lines, below everything else: text from outside made safe to show,
# errno in plain words, lines split and compared.
set(PADWRIGHT_TEXT_SOURCES
  src/text/line_diff.cpp
  src/text/message_text.cpp
)

# The settings model, files, profiles and history.
set(PADWRIGHT_SETTINGS_SOURCES
  src/settings/find.cpp
  src/settings/labels.cpp
  src/settings/mod_groups.cpp
  src/settings/model.cpp
  src/settings/profile.cpp
  src/settings/settings.cpp
  src/settings/settings_file.cpp
)

# The one door to the operating system, file reading and writing among its
# operations: one side for POSIX systems (and the browser edition), one for
# Windows.
if(WIN32)
  set(PADWRIGHT_PLATFORM_SOURCES src/platform/file_read.cpp src/platform/win32.cpp)
else()
  set(PADWRIGHT_PLATFORM_SOURCES src/platform/file_read.cpp src/platform/posix.cpp)
endif()

# The player's work and the operations both front ends call on it.
set(PADWRIGHT_DOCUMENT_SOURCES
  src/document/document.cpp
  src/document/history.cpp
  src/document/messages.cpp
  src/document/preview.cpp
  src/document/script_places.cpp
  src/document/review.cpp
  src/document/versions.cpp
)

# Trying the work's script on the runner (plain C++, no Qt): the document's
# trial and what the front ends' Try it views show of it; it needs the
# runner's sources.
set(PADWRIGHT_TRIAL_SOURCES
  src/document/trial.cpp
  src/document/trial_view.cpp
)

# The script generator: the frame, then the emitters section by section.
set(PADWRIGHT_GENERATOR_SOURCES
  src/generator/clock_texts.cpp
  src/generator/conditions.cpp
  src/generator/frame.cpp
  src/generator/script.cpp
  src/generator/declarations/button_defines.cpp
  src/generator/declarations/init.cpp
  src/generator/declarations/menu_arrays.cpp
  src/generator/declarations/mod_lists.cpp
  src/generator/declarations/mod_toggles.cpp
  src/generator/declarations/mod_values.cpp
  src/generator/declarations/script_variables.cpp
  src/generator/main/abuse_shot_fire_mods.cpp
  src/generator/main/anti_recoil.cpp
  src/generator/main/build_mods.cpp
  src/generator/main/combo_assists.cpp
  src/generator/main/global_mods.cpp
  src/generator/main/button_reads.cpp
  src/generator/main/main_closing.cpp
  src/generator/main/main_opening.cpp
  src/generator/main/main_section.cpp
  src/generator/main/polar_assists.cpp
  src/generator/main/quick_toggles.cpp
  src/generator/tail/action_combos.cpp
  src/generator/tail/aim_combos.cpp
  src/generator/tail/core_functions.cpp
  src/generator/tail/edit_and_system_combos.cpp
  src/generator/tail/menu_functions.cpp
  src/generator/tail/saver_functions.cpp
  src/generator/tail/script_tail.cpp
  src/generator/tail/tables.cpp
  src/generator/tail/toggle_functions.cpp
)

# The script check (plain C++, no Qt): used by Generate, the preview and
# `padwright check`.
set(PADWRIGHT_CHECK_SOURCES
  src/check/builtins.cpp
  src/check/messages.cpp
  src/check/script_check.cpp
  src/check/tokens.cpp
)

# The runner of generated scripts on a virtual controller (plain C++, no Qt):
# used by `padwright simulate` and the front ends' Try it views.
set(PADWRIGHT_RUNNER_SOURCES
  src/runner/controller.cpp
  src/runner/font.cpp
  src/runner/parse.cpp
  src/runner/run.cpp
  src/runner/screen.cpp
  src/runner/timeline.cpp
)

# Settings back from a script, and states passed on as share codes (plain
# C++, no Qt): used by `padwright import` and `share` and by both front ends'
# Open.
set(PADWRIGHT_IMPORT_SOURCES
  src/import/script_import.cpp
  src/import/share_code.cpp
)

# Where the pages' panels and texts stand (plain C++, no Qt): read by the
# window and by the browser edition.
set(PADWRIGHT_LAYOUT_SOURCES
  src/layout/page_layout.cpp
  src/layout/tool_texts.cpp
)

# The window (Qt Widgets); headers listed for moc.
set(PADWRIGHT_UI_SOURCES
  src/ui/binder.cpp
  src/ui/binder.h
  src/ui/controls.cpp
  src/ui/controls.h
  src/ui/editing.cpp
  src/ui/find_bar.cpp
  src/ui/find_bar.h
  src/ui/gamepad.cpp
  src/ui/gamepad.h
  src/ui/look.cpp
  src/ui/look.h
  src/ui/main_window.cpp
  src/ui/main_window.h
  src/ui/page_builder.cpp
  src/ui/page_builder.h
  src/ui/picture_cache.cpp
  src/ui/picture_cache.h
  src/ui/pictures.cpp
  src/ui/pictures.h
  src/ui/preview_window.cpp
  src/ui/preview_window.h
  src/ui/profiles.cpp
  src/ui/profiles.h
  src/ui/qt_text.h
  src/ui/review_dialog.cpp
  src/ui/review_dialog.h
  src/ui/try_it_window.cpp
  src/ui/try_it_window.h
  src/ui/user_folders.cpp
  src/ui/user_folders.h
  src/ui/versions_view.cpp
  src/ui/versions_view.h
  src/ui/window_main.cpp
  src/ui/window_main.h
)

# The window's library as the program loads it: its one entry point.
set(PADWRIGHT_WINDOW_MODULE_SOURCES src/ui/window_module.cpp)
