// The undo history on its own: records edited directly, as any tool might, then undone and
// redone against snapshots of the record.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "map/map_data.h"
#include "map/undo_history.h"

namespace {

using RECORD = std::vector<unsigned char>;

// Copies the raw bytes, padding included, because the history has to restore the record byte for
// byte and not just field by field.
RECORD snapshot(const MAP_DATA &map) {
  const unsigned char *p = reinterpret_cast<const unsigned char *>(&map);
  return RECORD(p, p + sizeof map);
}

bool same_record(const MAP_DATA &map, const RECORD &expected) { return memcmp(&map, expected.data(), sizeof map) == 0; }

// The same seed gives the same record again, so a test can rebuild an old state from its seed
// instead of keeping a copy. Columns and rows get arbitrary values too, so set them afterwards if
// their values matter.
void random_bytes(MAP_DATA &map, unsigned seed) {
  std::mt19937 random(seed);
  unsigned char *p = reinterpret_cast<unsigned char *>(&map);
  for (size_t i = 0; i < sizeof map; i++) p[i] = static_cast<unsigned char>(random());
}

bool operator==(MAP_CONTEXT a, MAP_CONTEXT b) { return a.background == b.background && a.document == b.document; }

class History : public ::testing::Test {
 protected:
  // Must stay declared before map: members are initialised in declaration order, and the reference
  // binds to the object held here.
  std::unique_ptr<MAP_DATA> owned = std::make_unique<MAP_DATA>();
  MAP_DATA &map = *owned;
  MAP_CONTEXT context = {20, 1};

  // start_history comes last because it takes the record as it then stands for the starting point.
  // Sizes set after it would count as an unfinished edit and become part of the first step.
  void SetUp() override {
    random_bytes(map, 7);
    map.columns = 64;
    map.rows = 48;
    start_history(map, context);
  }
};

// One edit of each kind the editor makes, as a change of the record and its context.
struct EDIT_CASE {
  const char *name;
  std::function<void(MAP_DATA &, MAP_CONTEXT &)> edit;
};

const EDIT_CASE edit_cases[] = {
    {"one cell", [](MAP_DATA &m, MAP_CONTEXT &) { m.background[3][4] = 77; }},
    {"first and last byte of the record",
     [](MAP_DATA &m, MAP_CONTEXT &) {
       // Flipping bits changes the value whatever random bytes are there, where a fixed value
       // might happen to match. A comparison that stops short at either end of the record would
       // miss one of these two.
       m.columns ^= 1;
       m.padding[2] ^= 0xff;
     }},
    {"whole layer filled",
     [](MAP_DATA &m, MAP_CONTEXT &) {
       for (auto &column : m.foreground)
         for (int16_t &cell : column) cell = 5;
     }},
    {"cells far apart in two layers",
     [](MAP_DATA &m, MAP_CONTEXT &) {
       // Two changed cells with eight untouched ones between them, then one in another layer:
       // close and distant changes have to come back from a single step.
       m.info[0][0] = 1;
       m.info[0][9] = 2;
       m.props[255][191] = 3;
     }},
    {"sprite added and weather set",
     [](MAP_DATA &m, MAP_CONTEXT &) {
       // The present padding bytes are passed back in, since leaving them out of the braces would
       // zero them and widen the edit.
       m.sprites[9] = {188, {m.sprites[9].padding[0], m.sprites[9].padding[1]}, 160, 32};
       m.weather = 3;
     }},
    {"background sprite with the picture",
     [](MAP_DATA &m, MAP_CONTEXT &c) {
       // The record and the context change in one action, so a single undo has to bring both back.
       m.sprites[4].code = 165;
       c.background = 25;
     }},
    {"picture only", [](MAP_DATA &, MAP_CONTEXT &c) { c.background = 23; }},
    {"size change",
     [](MAP_DATA &m, MAP_CONTEXT &) {
       m.columns = 200;
       m.rows = 12;
     }},
    {"new map",
     [](MAP_DATA &m, MAP_CONTEXT &c) {
       // Sprites and weather are left as they were; the new document number belongs to the same
       // step as the cleared layers.
       memset(m.background, 0, sizeof m.background);
       memset(m.foreground, 0, sizeof m.foreground);
       memset(m.info, 0, sizeof m.info);
       memset(m.props, 0, sizeof m.props);
       m.columns = m.rows = 32;
       c.document = 2;
     }},
    {"another file loaded",
     [](MAP_DATA &m, MAP_CONTEXT &c) {
       random_bytes(m, 99);
       c = {27, 3};
     }},
};

TEST_F(History, UndoAndRedoGiveTheRecordAndContextByteForByte) {
  for (const EDIT_CASE &edit : edit_cases) {
    SCOPED_TRACE(edit.name);
    // The map and context still hold the previous case's result, so the history starts afresh from
    // there. Otherwise the undo that must be refused below would find the earlier case's step.
    start_history(map, context);
    const RECORD before = snapshot(map);
    const MAP_CONTEXT context_before = context;
    edit.edit(map, context);
    const RECORD after = snapshot(map);
    const MAP_CONTEXT context_after = context;
    // Nothing told the history about the edit. It gets just the record and the context here and
    // has to find the difference itself.
    ASSERT_TRUE(end_action(map, context));

    ASSERT_TRUE(undo_edit(map, context));
    EXPECT_TRUE(same_record(map, before));
    EXPECT_TRUE(context == context_before);
    EXPECT_FALSE(undo_edit(map, context)) << "one action is one step";
    // A refused undo must leave the record alone as well as return false.
    EXPECT_TRUE(same_record(map, before));

    ASSERT_TRUE(redo_edit(map, context));
    EXPECT_TRUE(same_record(map, after));
    EXPECT_TRUE(context == context_after);
    EXPECT_FALSE(redo_edit(map, context));
    EXPECT_TRUE(same_record(map, after));
  }
}

TEST_F(History, AnActionThatChangedNothingIsNoStep) {
  EXPECT_FALSE(end_action(map, context));
  // A stroke that painted a cell and then its old tile back.
  const int16_t old = map.background[1][1];
  // Both writes fall within one action, so what counts is the difference between its start and its
  // end, not the number of writes.
  map.background[1][1] = static_cast<int16_t>(old + 1);
  map.background[1][1] = old;
  EXPECT_FALSE(end_action(map, context));
  EXPECT_EQ(undo_steps_held(), 0);
  EXPECT_FALSE(undo_edit(map, context));
}

TEST_F(History, ANewEditAfterAnUndoDropsTheRedoList) {
  const RECORD first = snapshot(map);
  map.background[0][0] ^= 1;
  end_action(map, context);
  map.background[0][1] ^= 1;
  end_action(map, context);
  undo_edit(map, context);
  const RECORD undone = snapshot(map);
  map.background[5][5] ^= 1;
  end_action(map, context);
  const RECORD now = snapshot(map);
  // Two edits and an undo leave one step on each list. The new edit makes that two to undo and
  // none to redo, so the third undo below is refused.
  EXPECT_EQ(redo_steps_held(), 0);
  EXPECT_FALSE(redo_edit(map, context));
  EXPECT_TRUE(same_record(map, now));
  ASSERT_TRUE(undo_edit(map, context));
  EXPECT_TRUE(same_record(map, undone));
  ASSERT_TRUE(undo_edit(map, context));
  EXPECT_TRUE(same_record(map, first));
  EXPECT_FALSE(undo_edit(map, context));
}

TEST_F(History, AnEditNotYetEndedBecomesAStepBeforeTheUndo) {
  const RECORD before = snapshot(map);
  map.props[7][7] = 42;  // a stroke still going when Ctrl+Z comes
  const RECORD during = snapshot(map);
  // No end_action was called. The undo has to record the pending change first, or the redo below
  // would have nothing to bring back.
  ASSERT_TRUE(undo_edit(map, context));
  EXPECT_TRUE(same_record(map, before));
  ASSERT_TRUE(redo_edit(map, context));
  EXPECT_TRUE(same_record(map, during));
}

// A model of the history: the snapshot of every state and the one shown.
TEST_F(History, RandomEditsUndosAndRedosMatchAModel) {
  std::mt19937 random(5);
  std::vector<RECORD> states = {snapshot(map)};
  std::vector<MAP_CONTEXT> contexts = {context};
  // Index into states of the one the map should now show. States before it are the undo steps and
  // states after it the redo steps, which gives the counts checked at the end of each round.
  size_t shown = 0;
  for (int round = 0; round < 400; round++) {
    SCOPED_TRACE(round);
    // 0 to 4 edit, 5 to 7 undo and 8 or 9 redo, so edits outnumber undos and the history tends to
    // grow.
    const int pick = static_cast<int>(random() % 10);
    if (pick < 5) {
      // Some cells, perhaps a run of them, perhaps the picture.
      for (int n = static_cast<int>(random() % 4); n >= 0; n--) {
        int col = static_cast<int>(random() % MAP_COLUMNS), row = static_cast<int>(random() % MAP_ROWS);
        int length = static_cast<int>(random() % 30);
        // A run covers 1 to 30 cells and is cut off at the last row.
        for (int r = row; r < MAP_ROWS && r <= row + length; r++)
          map.foreground[col][r] = static_cast<int16_t>(random());
      }
      if (random() % 5 == 0) context.background = 20 + static_cast<int>(random() % 10);
      if (end_action(map, context)) {
        // Drops the states beyond the one shown before adding the new one, as the history drops
        // its redo list. With 4 states and shown at 1, two are kept and the new one becomes index
        // 2.
        states.resize(shown + 1);
        contexts.resize(shown + 1);
        states.push_back(snapshot(map));
        contexts.push_back(context);
        shown++;
      }
    } else if (pick < 8) {
      EXPECT_EQ(undo_edit(map, context), shown > 0);
      if (shown > 0) shown--;
    } else {
      EXPECT_EQ(redo_edit(map, context), shown + 1 < states.size());
      if (shown + 1 < states.size()) shown++;
    }
    // Stops at the first mismatch, since after it the model and the history would no longer
    // describe the same sequence.
    ASSERT_TRUE(same_record(map, states[shown]));
    ASSERT_TRUE(context == contexts[shown]);
    ASSERT_EQ(undo_steps_held(), static_cast<int>(shown));
    ASSERT_EQ(redo_steps_held(), static_cast<int>(states.size() - 1 - shown));
  }
}

TEST_F(History, KeepsTheLastThousandStepsAndDropsTheOldest) {
  // With the layer at zero, each edit below is sure to change its cell, as it writes n + 1 and
  // never 0. A random cell might already hold that value and give no step.
  memset(map.background, 0, sizeof map.background);
  start_history(map, context);
  // A different cell for each n: edit 0 writes 1 at column 0, row 0, and edit MAP_COLUMNS goes to
  // column 0 of row 1.
  auto edit = [&](int n) { map.background[n % MAP_COLUMNS][n / MAP_COLUMNS] = static_cast<int16_t>(n + 1); };
  edit(0);
  end_action(map, context);
  // The oldest state still reachable at the end: the loop adds HISTORY_STEPS more steps, which
  // pushes out the one made by edit 0.
  const RECORD after_first = snapshot(map);
  for (int n = 1; n <= HISTORY_STEPS; n++) {
    edit(n);
    end_action(map, context);
  }
  EXPECT_EQ(undo_steps_held(), HISTORY_STEPS);
  for (int n = 0; n < HISTORY_STEPS; n++) ASSERT_TRUE(undo_edit(map, context)) << n;
  EXPECT_FALSE(undo_edit(map, context)) << "the oldest step went first";
  EXPECT_TRUE(same_record(map, after_first));
}

TEST_F(History, StaysWithinItsMemoryAndKeepsOnlyWhatChanged) {
  map.background[10][10] ^= 1;
  end_action(map, context);
  EXPECT_LT(newest_step_bytes(), 100u) << "one cell";
  for (auto &column : map.info)
    for (int16_t &cell : column) cell = static_cast<int16_t>(~cell);
  end_action(map, context);
  // The margin of 1000 bytes is for bookkeeping and is far too small for a second copy of the
  // layer, so a step can't hold old and new values side by side.
  EXPECT_LT(newest_step_bytes(), sizeof map.info + 1000) << "a whole layer";

  // Whole records rewritten: each step near the record's size, far more than 64 MB in all.
  const int rewrites = static_cast<int>(2 * HISTORY_BYTES / sizeof(MAP_DATA));
  for (int n = 1; n <= rewrites; n++) {
    random_bytes(map, 1000 + n);
    end_action(map, context);
    ASSERT_LE(history_bytes(), HISTORY_BYTES);
  }
  const int held = undo_steps_held();
  // The rewrites come to about twice the memory limit, so around half should remain. The wide
  // bounds show that steps were dropped, but not many more than needed.
  EXPECT_GT(held, rewrites / 3);
  EXPECT_LT(held, rewrites);
  while (undo_edit(map, context)) {
  }
  std::unique_ptr<MAP_DATA> oldest = std::make_unique<MAP_DATA>();
  // Rewrite n used seed 1000 + n, and undoing the held steps leads back to rewrite number rewrites
  // - held. With 300 rewrites and 140 held, that is seed 1160.
  random_bytes(*oldest, 1000 + rewrites - held);
  EXPECT_TRUE(same_record(map, snapshot(*oldest)));
}

TEST_F(History, KnowsWhetherTheMapHasUnsavedEdits) {
  EXPECT_FALSE(map_has_unsaved_edits()) << "a fresh history";
  map.background[1][2] = 3;
  EXPECT_FALSE(map_has_unsaved_edits()) << "counted once the action ends";
  end_action(map, context);
  EXPECT_TRUE(map_has_unsaved_edits());
  mark_map_saved();
  EXPECT_FALSE(map_has_unsaved_edits());
  undo_edit(map, context);
  EXPECT_TRUE(map_has_unsaved_edits());
  redo_edit(map, context);
  EXPECT_FALSE(map_has_unsaved_edits()) << "back at the saved point";
  undo_edit(map, context);
  map.background[9][9] = 4;
  end_action(map, context);
  // The new edit is again one step from the start, as the saved state was, so comparing step
  // counts alone would wrongly report the map as saved.
  EXPECT_TRUE(map_has_unsaved_edits());
  undo_edit(map, context);
  EXPECT_TRUE(map_has_unsaved_edits()) << "the saved state was dropped with the redo list";
  mark_map_saved();
  EXPECT_FALSE(map_has_unsaved_edits());
}

// Edit and save document 0, load document 1 and edit it, undo back into document 0.
TEST_F(History, EachDocumentKeepsItsOwnSavedPoint) {
  map.background[1][2] = 3;
  end_action(map, context);
  mark_map_saved();
  const MAP_CONTEXT first = context;
  random_bytes(map, 5);
  // The document number has to change in the same action as the record, so that one undo returns
  // to the first document and its own saved point.
  context.document = first.document + 1;
  end_action(map, context);
  mark_map_saved();
  EXPECT_FALSE(map_has_unsaved_edits()) << "the loaded map as its file has it";
  map.background[7][7] ^= 1;
  end_action(map, context);
  EXPECT_TRUE(map_has_unsaved_edits());
  // The first undo takes back the edit and the second the load, ending just after the first
  // document's save.
  undo_edit(map, context);
  undo_edit(map, context);
  EXPECT_EQ(context.document, first.document);
  EXPECT_FALSE(map_has_unsaved_edits()) << "back at the first document's saved point";
  undo_edit(map, context);
  EXPECT_TRUE(map_has_unsaved_edits());
  redo_edit(map, context);
  redo_edit(map, context);
  EXPECT_FALSE(map_has_unsaved_edits()) << "the loaded map again";
  mark_map_unsaved();
  EXPECT_TRUE(map_has_unsaved_edits());
  undo_edit(map, context);
  EXPECT_FALSE(map_has_unsaved_edits()) << "only the loaded map's point was forgotten";
}

TEST_F(History, TheSavedPointSurvivesTheOldestStepsBeingDropped) {
  for (int n = 0; n <= HISTORY_STEPS; n++) {
    // One step more than the history holds, so the starting state, which counts as saved, can no
    // longer be reached. Undoing everything stops one edit after it.
    map.props[n % MAP_COLUMNS][n / MAP_COLUMNS] ^= 1;
    end_action(map, context);
  }
  while (undo_edit(map, context)) {
  }
  EXPECT_TRUE(map_has_unsaved_edits()) << "the saved state is older than every step kept";
}

}  // namespace
