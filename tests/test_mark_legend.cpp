// The marks' legend in the editor: the label naming the mark under the pointer while a mark
// layer is edited, and in the palette; the legend read again for a loaded map's folder;
// nothing drawn without a legend or for a mark it does not name.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <string>
#include <vector>

#include "art/colours.h"
#include "document/map_files.h"
#include "document/mark_legend.h"
#include "editor/editor_loop.h"
#include "harness.h"
#include "map/brush.h"
#include "map/map_data.h"
#include "map/map_file.h"
#include "screen/brush_choice.h"
#include "screen/hit_tests.h"
#include "screen/renderer.h"
#include "screen/view.h"
#include "temp_folder.h"
#include "tool_scripts.h"
#include "tools/map_commands.h"
#include "tools/palette.h"

namespace {

void write_text(const std::string &path, const std::string &text) {
  write_bytes(path, std::vector<unsigned char>(text.begin(), text.end()));
}

// Pixels of the label's colours in the bottom-left corner of the screen.
int label_pixels() {
  int found = 0;
  for (int y = screen_h - 14; y < screen_h; y++)
    for (int x = 0; x < 200; x++) found += getpixel(screen, x, y) == COL_LEGEND_BAND;
  return found;
}

class MarkLegendInTheEditor : public ::testing::Test {
 protected:
  void SetUp() override {
    write_text("marks.txt", "info 5 Ladder\nprops 9 Ice\n");
    reset_editor();
    map_data.info[3][20] = 5;
    map_data.info[4][20] = 6;
    map_data.props[5][20] = 9;
  }
  // The pointer resting on cell (col, row): the editor loop's pass, then its cursor's redraw.
  void point_at(int col, int row) {
    script(16 * col + 8, 16 * row + 8, 0, {}, 2);
    run_editor_passes();
    MAP_CELL last = {-1, -1};
    cursor_follows_pointer(last);
    redraw_view();
  }
  TEMP_FOLDER folder;
};

TEST_F(MarkLegendInTheEditor, TheEditorNamesTheMarkUnderThePointerWhileAMarkLayerIsEdited) {
  struct CASE {
    int layer, col;
    bool named;
  } cases[] = {{LAYER_INFO, 3, true},  {LAYER_INFO, 4, false},  {LAYER_INFO, 5, false},
               {LAYER_PROPS, 5, true}, {LAYER_PROPS, 3, false}, {LAYER_BACKGROUND, 3, false}};
  for (const CASE &c : cases) {
    edit_layer = static_cast<unsigned char>(c.layer);
    point_at(c.col, 20);
    EXPECT_EQ(label_pixels() > 0, c.named) << "layer " << c.layer << ", column " << c.col;
  }
}

TEST_F(MarkLegendInTheEditor, ALoadReadsTheLegendBesideTheMap) {
  ASSERT_EQ(mkdir("levels", 0755), 0);
  write_text("levels/marks.txt", "info 5 Rope\n");
  ASSERT_EQ(write_map_file("levels/cave.map", map_data), "");
  ASSERT_NE(legend_in_use(), nullptr);
  EXPECT_EQ(mark_name(*legend_in_use(), LAYER_INFO, 5), "Ladder");
  ASSERT_EQ(load_map("levels/cave.map"), "");
  EXPECT_EQ(mark_name(*legend_in_use(), LAYER_INFO, 5), "Rope");
  EXPECT_EQ(mark_name(*legend_in_use(), LAYER_PROPS, 9), "") << "the current folder's legend is not in use";
  write_text("levels/marks.txt", "info 5 Vine\n");
  ASSERT_EQ(load_map("levels/cave.map"), "");
  EXPECT_EQ(mark_name(*legend_in_use(), LAYER_INFO, 5), "Vine") << "read again at each Load";
}

TEST_F(MarkLegendInTheEditor, WithoutALegendNothingIsNamed) {
  remove("marks.txt");
  reset_editor();
  map_data.info[3][20] = 5;
  edit_layer = LAYER_INFO;
  point_at(3, 20);
  EXPECT_EQ(legend_in_use(), nullptr);
  EXPECT_EQ(label_pixels(), 0);
}

TEST_F(MarkLegendInTheEditor, ThePaletteNamesTheMarkUnderThePointer) {
  edit_layer = LAYER_INFO;
  const int x0 = palette_x();
  for (int mark : {5, 6}) {
    set_input(600, 26, LEFT);  // the press on toolbar button 1
    script(600, 26, 0);
    const int x = x0 + 16 * (mark % 16) + 8, y = 16 * (mark / 16) + 8;
    script(x, y, 0, {}, 2);
    script(x, y, 0, {KEY_ESC});
    EXPECT_EQ(palette_tool(), TOOL_RESULT::REDRAW);
    EXPECT_EQ(label_pixels() > 0, mark == 5) << "mark " << mark;
  }
}

}  // namespace
