// F3's frames of what changed since the saved point: the saved point's record made from the
// history (behind, ahead after undo, gone once the redo list is dropped), the frames through
// the editor loop's keys following painting, undo, redo and a save, and a map whose saved
// point is gone compared with its file.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "art/colours.h"
#include "document/change_frames.h"
#include "document/editor_undo.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "map/undo_history.h"
#include "screen/brush_choice.h"
#include "screen/renderer.h"
#include "screen/view.h"
#include "temp_folder.h"
#include "tool_scripts.h"

namespace {

std::unique_ptr<MAP_DATA> copy_of_map() {
  auto copy = std::make_unique<MAP_DATA>();
  memcpy(copy.get(), &map_data, sizeof(MAP_DATA));
  return copy;
}

bool same(const MAP_DATA *a, const MAP_DATA &b) { return a && memcmp(a, &b, sizeof(MAP_DATA)) == 0; }

class ChangeFrames : public ::testing::Test {
 protected:
  void SetUp() override {
    reset_editor();
    current_tile = 37;
  }
};

TEST_F(ChangeFrames, TheSavedPointIsMadeFromTheStepsEitherWayUntilItsStepIsDropped) {
  auto at_start = copy_of_map();
  EXPECT_TRUE(same(map_at_saved_point(), *at_start)) << "a fresh history counts as saved";
  map_data.background[1][1] = 5;
  end_map_step();
  map_data.foreground[2][2] = 6;
  end_map_step();
  EXPECT_TRUE(same(map_at_saved_point(), *at_start)) << "two steps behind";
  mark_map_saved();
  auto saved = copy_of_map();
  EXPECT_TRUE(same(map_at_saved_point(), *saved));
  ASSERT_TRUE(undo_map_step());
  EXPECT_TRUE(same(map_at_saved_point(), *saved)) << "a step ahead, on the redo list";
  ASSERT_TRUE(undo_map_step());
  EXPECT_TRUE(same(map_at_saved_point(), *saved)) << "two steps ahead";
  ASSERT_TRUE(redo_map_step());
  EXPECT_TRUE(same(map_at_saved_point(), *saved)) << "made again for another state";
  map_data.info[3][3] = 1;
  end_map_step();  // drops the redo list, the saved state with it
  EXPECT_EQ(map_at_saved_point(), nullptr);
  mark_map_saved();
  EXPECT_TRUE(same(map_at_saved_point(), map_data));
  mark_map_unsaved();
  EXPECT_EQ(map_at_saved_point(), nullptr);
}

// A left click on cell (col, row) of the unscrolled view, painting tile 37.
void paint(int col, int row) {
  script(16 * col + 8, 16 * row + 8, LEFT);
  script(16 * col + 8, 16 * row + 8, 0, {}, 2);
  run_editor_passes();
}

void chord(std::initializer_list<int> keys) { press_keys(keys); }

// Whether the screen's pixel on the left edge of cell (col, row) has the back layer's frame.
bool framed(int col, int row) { return getpixel(screen, 16 * col, 16 * row + 5) == COL_CHANGED_BACK; }

// The screen as it is against the view drawn anew without frames.
bool same_as_without_frames() {
  BITMAP *shown = create_bitmap(screen_w, screen_h);
  blit(screen, shown, 0, 0, 0, 0, screen_w, screen_h);
  const bool frames = change_frames_shown();
  if (frames) switch_change_frames();
  redraw_view_from_scratch();
  if (frames) switch_change_frames();
  bool same_pixels = true;
  for (int y = 0; y < screen_h && same_pixels; y++)
    same_pixels = memcmp(shown->line[y], screen->line[y], static_cast<size_t>(screen_w)) == 0;
  blit(shown, screen, 0, 0, 0, 0, screen_w, screen_h);
  destroy_bitmap(shown);
  return same_pixels;
}

TEST_F(ChangeFrames, F3FramesPaintedCellsUntilF3AgainAndTheFramesFollowUndoRedoAndSave) {
  paint(5, 5);
  EXPECT_FALSE(framed(5, 5)) << "nothing before F3";
  chord({KEY_F3});
  EXPECT_TRUE(change_frames_shown());
  EXPECT_TRUE(framed(5, 5));
  EXPECT_FALSE(framed(6, 5));
  paint(8, 3);  // the frames follow the painting
  EXPECT_TRUE(framed(8, 3));
  chord({KEY_LCONTROL, KEY_Z});
  EXPECT_TRUE(framed(5, 5));
  EXPECT_FALSE(framed(8, 3)) << "undone";
  chord({KEY_LCONTROL, KEY_Z});
  EXPECT_FALSE(framed(5, 5));
  EXPECT_TRUE(same_as_without_frames()) << "back at the saved point: nothing framed";
  chord({KEY_LCONTROL, KEY_Y});
  EXPECT_TRUE(framed(5, 5)) << "redone";
  {
    TEMP_FOLDER folder;
    answer_file("level.map");
    chord({KEY_LCONTROL, KEY_S});
    ASSERT_FALSE(map_has_unsaved_edits());
    EXPECT_FALSE(framed(5, 5)) << "saved: the saved point moved";
  }
  paint(2, 2);
  chord({KEY_F3});
  EXPECT_FALSE(change_frames_shown());
  EXPECT_TRUE(same_as_without_frames()) << "F3 again: the screen as without it";
}

TEST_F(ChangeFrames, AMapWhoseSavedPointIsGoneIsComparedWithItsFileElseFramedWhole) {
  TEMP_FOLDER folder;
  paint(4, 4);
  ASSERT_EQ(write_map_file("level.map", map_data), "");
  set_document_file("level.map");
  paint(6, 6);
  mark_map_unsaved();  // as an earlier run's copy opened
  chord({KEY_F3});
  EXPECT_FALSE(framed(4, 4)) << "as the file holds it";
  EXPECT_TRUE(framed(6, 6));
  set_document_file("");
  redraw_view();
  EXPECT_FALSE(framed(6, 6));
  EXPECT_EQ(getpixel(screen, 0, 100), COL_CHANGED_BACK) << "the whole map's left edge";
  EXPECT_EQ(getpixel(screen, 16 * map_data.columns - 1, 100), COL_CHANGED_BACK) << "and its right edge";
}

}  // namespace
