// The editor's state reset in one place: whatever one session left, the next starts as
// the editor does.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include "art/artwork.h"
#include "art/strips.h"
#include "document/editor_undo.h"
#include "document/map_files.h"
#include "harness.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "recovery/recovery_file.h"
#include "screen/brush_choice.h"
#include "screen/toolbar.h"
#include "screen/view.h"
#include "temp_folder.h"
#include "tool_scripts.h"
#include "tools/map_commands.h"
#include "tools/overview.h"

namespace {

// True when stat succeeds, so a folder would count too, and a failure for some other reason than a
// missing file reads as absent.
bool present(const char *path) {
  struct stat file;
  return stat(path, &file) == 0;
}

// Each case dirties the editor through leave and proves through check that reset_editor wiped it.
// Most checks repeat the same input, because a leftover shows up as a press or stroke treated as a
// continuation.
TEST(EditorState, WhatASessionLeftIsGoneAfterTheReset) {
  TEMP_FOLDER folder;
  struct CASE {
    const char *what;
    // Plain function pointers, so the lambdas capture nothing: the two halves meet only through
    // the editor's globals and the shared temporary folder.
    void (*leave)();
    void (*check)();
  } cases[] = {
      {"the file quick save remembers", [] { ASSERT_EQ(save_map("level.map"), ""); },
       [] {
         answer_file(nullptr);
         quick_save();
         EXPECT_EQ(dialogs_of_kind("file"), 1) << "a new start has no file to save to";
       }},
      {"the documents New began and their files",
       [] {
         // The file name is set between two new documents, so an undo surviving the reset could
         // bring back an earlier one; the file is checked again after the undo for that reason.
         end_step_with_new_document();
         set_document_file("other.map");
         end_step_with_new_document();
       },
       [] {
         EXPECT_EQ(document_file(), "");
         EXPECT_FALSE(undo_map_step()) << "no step back to an earlier session's document";
         EXPECT_EQ(document_file(), "");
       }},
      {"a paint stroke going",
       [] {
         script(100, 100, LEFT);
         run_editor_passes();
       },
       [] {
         current_tile = 5;
         script(300, 100, LEFT);
         run_editor_passes();
         EXPECT_EQ(layer_cell(map_data, LAYER_BACKGROUND, 300 / 16, 100 / 16), 5);
         // The strokes press at x 100 and x 300, columns 6 and 18 of row 6. Column 12 lies between
         // them and would be painted if the second press continued the first stroke.
         EXPECT_EQ(layer_cell(map_data, LAYER_BACKGROUND, 200 / 16, 100 / 16), 0) << "no line from the last stroke";
       }},
      {"a Ctrl+S still held",
       [] {
         answer_file(nullptr);
         script(300, 300, 0, {KEY_LCONTROL, KEY_S});
         run_editor_passes();
       },
       [] {
         answer_file(nullptr);
         script(300, 300, 0, {KEY_LCONTROL, KEY_S});
         run_editor_passes();
         EXPECT_EQ(dialogs_of_kind("file"), 1) << "the first press of a new start saves";
       }},
      {"a Tab pressed and not taken",
       [] {
         script(300, 300, 0, {KEY_TAB});
         // Only polled, with no editor pass after it, so the press is still waiting when the reset
         // comes.
         poll_input();
       },
       [] {
         EXPECT_FALSE(overview_key_pressed()) << "an earlier session's press is gone";
         script(300, 300, 0, {KEY_TAB});
         poll_input();
         EXPECT_TRUE(overview_key_pressed()) << "the first Tab of a new start opens the overview";
       }},
      {"the recovery copy this run wrote",
       [] {
         map_data.background[0][0] = 1;
         ASSERT_EQ(update_recovery_file(map_data, "level.map", 0), "");
       },
       [] {
         // Both calls would have a copy to delete if the editor still counted the files as its
         // own, so the files staying shows that the reset forgot who wrote them.
         remove_recovery_after_discard(0);
         release_recovery_at_quit();
         EXPECT_TRUE(present(RECOVERY_FILE)) << "an earlier run's copy stays at Quit";
         EXPECT_TRUE(present(RECOVERY_NAME_FILE));
         // Cleaned up by hand because the later cases run in the same folder.
         remove(RECOVERY_FILE);
         remove(RECOVERY_NAME_FILE);
       }},
      {"input reported to the input pass and not shown yet",
       [] {
         report_pointer(100, 200, LEFT);
         report_key(KEY_ESC, true);
       },
       [] {
         take_reported_input();
         EXPECT_EQ(pass_input.buttons, 0);
         EXPECT_EQ(pass_input.x, 0);
         EXPECT_FALSE(pass_input.keys[KEY_ESC]);
       }},
      {"an arrow still held",
       [] {
         map_data.columns = MAP_COLUMNS;
         script(300, 300, 0, {KEY_RIGHT});
         run_editor_passes();
       },
       [] {
         // Set again because a reset runs between the two halves.
         map_data.columns = MAP_COLUMNS;
         script(300, 300, 0, {KEY_RIGHT});
         run_editor_passes();
         EXPECT_EQ(view_x, 16) << "the first press of a new start moves the view";
       }},
      {"the middle button holding the map",
       [] {
         script(300, 300, MIDDLE);
         run_editor_passes();
       },
       [] {
         map_data.columns = MAP_COLUMNS;
         // Pressed 100 pixels left of the earlier grab: a grab that survived would take the
         // difference as a drag and move the view.
         script(200, 300, MIDDLE);
         run_editor_passes();
         EXPECT_EQ(view_x, 0) << "a new start's grab begins where its press is";
       }},
      {"a right press still held",
       [] {
         script(300, 300, RIGHT);
         run_editor_passes();
       },
       [] {
         // Pixel 300 falls in cell 18 both ways, which is the cell under the press below.
         map_data.background[300 / 16][300 / 16] = 7;
         script(300, 300, RIGHT);
         run_editor_passes();
         EXPECT_EQ(current_tile, 7) << "the first right press of a new start picks";
       }},
      {"the view, the toolbar, the brush and the pictures",
       [] {
         view_x = view_y = 32;
         palette_scroll = 48;
         cursor_col = 3;
         status_text = "Adding Sprites. . .";
         show_grid = show_info_layer = 1;
         show_background = 0;
         toolbar_x = 7;
         edit_layer = LAYER_INFO;
         current_tile = 9;
         brush_cols = 3;
         current_background = art_bitmap(ART_FIRST_BACKGROUND + 1);
         color_map = nullptr;
       },
       [] {
         EXPECT_EQ(view_x + view_y + palette_scroll, 0);
         EXPECT_EQ(cursor_col, -1);
         EXPECT_STREQ(status_text, "Editing Background Layer. . .");
         EXPECT_EQ(show_grid + show_info_layer + show_props_layer, 0);
         EXPECT_EQ(show_background + show_foreground, 2);
         EXPECT_EQ(toolbar_x, 640 - TOOLBAR_W);
         EXPECT_EQ(edit_layer + current_tile + brush_cols + brush_rows, 0);
         EXPECT_EQ(current_background, art_bitmap(ART_FIRST_BACKGROUND));
         EXPECT_EQ(color_map, &trans_table);
       }},
  };
  for (const CASE &c : cases) {
    SCOPED_TRACE(c.what);
    // The first reset clears what the previous case's check left; the second is the one being
    // tested. A failed ASSERT inside leave returns from that lambda only, so check still runs.
    reset_editor();
    c.leave();
    reset_editor();
    c.check();
  }
}

}  // namespace
