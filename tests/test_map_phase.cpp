// The modal map-phase loop with a phase of the test's own: what reaches the responder and
// the drawer, and how Done, Escape and the responder end it.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <vector>

#include "harness.h"
#include "map/map_data.h"
#include "platform/input.h"
#include "screen/map_phase.h"
#include "screen/toolbar.h"
#include "screen/view.h"

namespace {

// The phase's record: the answers to give, in turn (the last one over again), and what the
// callbacks were given.
struct PROBE {
  std::vector<PHASE_ANSWER> answers;
  std::vector<MAP_PRESS> presses;
  std::vector<MAP_CELL> answered_cells, drawn_cells;
  std::vector<MAP_PHASE_CONTEXT> contexts;
  int draws_while_left_held = 0;
};

PHASE_ANSWER respond(PROBE &probe, const MAP_PHASE_CONTEXT &context, MAP_PRESS press) {
  probe.presses.push_back(press);
  probe.answered_cells.push_back(context.cell);
  probe.contexts.push_back(context);
  size_t turn = std::min(probe.presses.size(), probe.answers.size()) - 1;
  return probe.answers[turn];
}

void draw(PROBE &probe, const MAP_PHASE_CONTEXT &context) {
  probe.drawn_cells.push_back(context.cell);
  if (pass_input.buttons & 1) probe.draws_while_left_held++;
}

const MAP_PHASE<PROBE> with_done = {
    .respond = respond, .draw = draw, .rules = {.done_offset = AREA_DONE_OFFSET, .ends_on_escape = true}};
const MAP_PHASE<PROBE> without_done = {.respond = respond, .draw = draw};

int done_x() { return done_button_x() + 10; }
int done_y() { return toolbar_y + AREA_DONE_OFFSET + 8; }

struct MapPhase : ::testing::Test {
  void SetUp() override {
    reset_editor();
    map_data.columns = 128;
    map_data.rows = 64;
  }
};

TEST_F(MapPhase, EachPressIsAnsweredWithThePointersCellAndDrawnOnlyWhenItChanged) {
  PROBE probe;
  probe.answers = {{.changed = true}, {}, {.changed = true, .ends = true}};
  script(50, 40, LEFT);    // cell (3, 2)
  script(100, 70, RIGHT);  // cell (6, 4), inside the extension area
  script(100, 70, 0);
  script(639, 70, RIGHT);  // pressed at the right edge: a fast scroll, not a press on the map
  script(20, 20, LEFT);
  EXPECT_EQ(run_map_phase(with_done, probe), PHASE_ENDED_ON_MAP);
  EXPECT_EQ(passes_left(), 0);
  ASSERT_EQ(probe.presses.size(), 3u);
  EXPECT_EQ(probe.presses[0], LEFT_ON_MAP);
  EXPECT_EQ(probe.presses[1], RIGHT_ON_MAP);
  EXPECT_EQ(probe.presses[2], LEFT_ON_MAP);
  EXPECT_EQ(probe.answered_cells[0].col, 3);
  EXPECT_EQ(probe.answered_cells[0].row, 2);
  EXPECT_EQ(probe.answered_cells[1].col, 6);
  EXPECT_EQ(probe.answered_cells[1].row, 4);
  // The first answer and the last one were drawn, the scroll at the edge too, which moved
  // the cell under the last press.
  ASSERT_EQ(probe.drawn_cells.size(), 3u);
  EXPECT_EQ(probe.drawn_cells[2].col, (20 + view_x) / TILE_SIZE);
  EXPECT_EQ(probe.drawn_cells[2].row, 1);
  EXPECT_GT(view_x, 0);
}

// An answer to a press along a row: (press, from x, to x) in map pixels.
struct ANSWERED {
  MAP_PRESS press;
  int from_x, to_x;
  bool operator==(const ANSWERED &) const = default;
};
std::ostream &operator<<(std::ostream &out, const ANSWERED &a) {
  return out << (a.press == LEFT_ON_MAP ? "left " : "right ") << a.from_x << " to " << a.to_x;
}

TEST_F(MapPhase, AHeldPressIsAnsweredAlongItsPathUpToTheToolbarAndTheDoneButton) {
  // The toolbar from x 580, the Done button at (528, 52) to (580, 68). Each answer is
  // (press, from x, to x) in map pixels.
  PROBE probe;
  probe.answers = {{}};
  script(50, 40, LEFT);
  script(150, 40, LEFT);  // the cells between are passed
  script(610, 40, LEFT);  // into the toolbar: up to its edge
  script(620, 40, LEFT);  // over it: nothing
  script(300, 40, LEFT);  // back on the map: from there
  script(300, 40, 0);
  script(400, 60, LEFT);
  script(560, 60, LEFT);  // into the Done button: up to its edge
  script(400, 100, 0);    // let go off Done, which clicks nothing
  script(100, 300, RIGHT);
  script(400, 300, RIGHT);
  script(100, 470, RIGHT);
  script(100, 479, RIGHT);  // the last row is a fast scroll, no press: up to the row above
  script(100, 300, 0);
  EXPECT_THROW(run_map_phase(with_done, probe), SCRIPT_EXHAUSTED);
  std::vector<ANSWERED> answered;
  for (size_t i = 0; i < probe.contexts.size(); i++) {
    const MAP_PHASE_CONTEXT &c = probe.contexts[i];
    answered.push_back({probe.presses[i], c.from_x, c.map_x});
    EXPECT_EQ(c.cell.col, c.map_x / TILE_SIZE);
    EXPECT_EQ(c.cell.row, c.map_y / TILE_SIZE);
  }
  const std::vector<ANSWERED> expected = {
      {LEFT_ON_MAP, 50, 50},    {LEFT_ON_MAP, 50, 150},   {LEFT_ON_MAP, 150, 579},  {LEFT_ON_MAP, 300, 300},
      {LEFT_ON_MAP, 400, 400},  {LEFT_ON_MAP, 400, 527},  {RIGHT_ON_MAP, 100, 100}, {RIGHT_ON_MAP, 100, 400},
      {RIGHT_ON_MAP, 400, 100}, {RIGHT_ON_MAP, 100, 100},
  };
  EXPECT_EQ(answered, expected);
  ASSERT_EQ(probe.contexts.size(), expected.size());
  // The right button's path down to the last row, after the pass's fast scroll of 16.
  EXPECT_EQ(view_y, 16);
  EXPECT_EQ(probe.contexts[9].from_y, 470);
  EXPECT_EQ(probe.contexts[9].map_y, 478 + 16);
}

TEST_F(MapPhase, DoneIsAnsweredByTheLoopAfterTheDrawingsOfItsPass) {
  PROBE probe;
  probe.answers = {{.changed = true}};
  // An arrow key held: every pass scrolls and draws, with the left button down on Done.
  script(done_x(), done_y(), LEFT, {KEY_RIGHT}, 3);
  script(done_x(), done_y(), 0, {KEY_RIGHT});
  EXPECT_EQ(run_map_phase(with_done, probe), PHASE_DONE);
  EXPECT_EQ(passes_left(), 0);
  EXPECT_TRUE(probe.presses.empty());
  EXPECT_EQ(probe.drawn_cells.size(), 1u);  // the pass of the press; the wait for its release draws nothing
  EXPECT_EQ(probe.draws_while_left_held, 1);

  // Released off the button, the press ends nothing; Escape does.
  probe = PROBE();
  probe.answers = {{}};
  script(done_x(), done_y(), LEFT, {KEY_RIGHT});
  script(done_x() + 100, done_y() + 100, 0);
  script(300, 300, 0, {KEY_ESC});
  EXPECT_EQ(run_map_phase(with_done, probe), PHASE_ESCAPED);
  EXPECT_EQ(passes_left(), 0);
  EXPECT_TRUE(probe.presses.empty());
}

TEST_F(MapPhase, EscapeEndsOnThePassItGoesDownAfterTheButtonsAreLetGo) {
  // Held from before the call it ends nothing, however long; pressed again it ends the
  // phase, once the left button held on the map is let go.
  PROBE probe;
  probe.answers = {{}};
  set_input(300, 300, 0, {KEY_ESC});
  script(300, 300, 0, {KEY_ESC}, 3);
  script(300, 300, 0);
  script(300, 300, LEFT, {KEY_ESC});
  script(320, 300, LEFT, {KEY_ESC}, 2);
  script(320, 300, 0);
  EXPECT_EQ(run_map_phase(with_done, probe), PHASE_ESCAPED);
  EXPECT_EQ(passes_left(), 0);
  EXPECT_EQ(probe.presses.size(), 1u);  // the pass of the press; the wait for the release answers nothing
  EXPECT_EQ(pass_input.buttons, 0);
}

TEST_F(MapPhase, WithoutADoneButtonEveryPlaceBesideTheToolbarIsMapAndEscapeEndsNothing) {
  for (int y : {done_y(), toolbar_y + 5}) {
    PROBE probe;
    probe.answers = {{.ends = true}};
    script(300, 300, 0, {KEY_ESC});
    script(done_x(), y, LEFT);
    EXPECT_EQ(run_map_phase(without_done, probe), PHASE_ENDED_ON_MAP) << y;
    EXPECT_EQ(passes_left(), 0);
    ASSERT_EQ(probe.presses.size(), 1u);
    EXPECT_TRUE(probe.drawn_cells.empty());  // an ending answer that changed nothing is not drawn
  }
}

}  // namespace
