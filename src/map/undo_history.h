// The undo history of the map record. A shadow copy of the record is kept; when an action
// ends, the record is compared with it and the byte runs that changed become one step. So
// no edit can slip past the history, whichever tool made it.
#pragma once
#include <cstddef>

#include "map/map_data.h"

// What goes with the record but is held above this room, opaque here: the background
// picture's number and the document the map belongs to (which file it came from).
struct MAP_CONTEXT {
  int background;
  int document;
};

// The newest steps are kept, this many at the most and within this much memory; the
// oldest go first.
enum { HISTORY_STEPS = 1000 };
constexpr size_t HISTORY_BYTES = size_t{64} << 20;

// Forgets every step: the shadow becomes `map` as it is now, which counts as saved.
void start_history(const MAP_DATA &map, MAP_CONTEXT context);

// Ends an action: whatever changed in the record or its context since the last step
// becomes one step, and the redo list is dropped. Returns false, keeping nothing, when
// nothing changed.
bool end_action(const MAP_DATA &map, MAP_CONTEXT context);

// Ends a pending action, then takes back the newest step (or does again the step undone
// last): the record and `context` become, byte for byte, what they were before (after) it.
// Returns false, changing nothing, when there is no step to take back (to do again).
bool undo_edit(MAP_DATA &map, MAP_CONTEXT &context);
bool redo_edit(MAP_DATA &map, MAP_CONTEXT &context);

int undo_steps_held();
int redo_steps_held();

// Memory the steps hold, all of them or the newest one (the shadow copy not counted).
size_t history_bytes();
size_t newest_step_bytes();

// The map as it stands after the last ended action is the one in its document's file
// (Save, New and Load call this). Undoing or redoing back to that point counts as saved
// again; each document keeps its own point, so undoing a Load can come back to it too.
void mark_map_saved();

// Whether an ended action has changed the map since it was last marked saved. An action
// still going (a stroke whose button is held) counts once it ends.
bool map_has_unsaved_edits();

// The map as it stands is in no file (an earlier run's copy of unsaved work was opened): it
// counts as unsaved until it is saved.
void mark_map_unsaved();

// Whether `map` holds changes that no ended action has taken in yet: a stroke still going.
bool action_pending(const MAP_DATA &map);

// The record as the last ended action left it (or as the history started): the map without
// the action still going.
const MAP_DATA &map_at_last_step();

// A count that moves on whenever map_at_last_step() changes (a step ended, undone or redone,
// the history started afresh), and only then.
unsigned long last_step_changes();

// The record as it stood at its document's saved point (its last save or load), made from
// the steps between; nullptr when the history no longer holds that point (its steps were
// dropped, or the map was marked unsaved).
const MAP_DATA *map_at_saved_point();
