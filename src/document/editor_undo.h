// The editor's side of the undo history: every step is kept with the background picture
// and the document that go with the record, and undo and redo put them back.
#pragma once
#include <string>

// As the editor starts: the first document, with no file, and the history started afresh
// on the map and background as they are now.
void reset_editor_undo();

// Starts the history afresh on the map as it is now, which counts as saved.
void start_map_history();

// Ends the action going on: what it changed in the record and the background is one step.
void end_map_step();

// New and Load: the record holds another document now. Its change is one step, and the
// map counts as saved as it stands.
void end_step_with_new_document();

// The file of the document the record holds: where it was loaded from or saved to last, ""
// while it has none. Every New and Load begins a document, with no file; undoing them
// brings back the document before, and its file with it.
const std::string &document_file();
// Which document the record holds, by number: the first is 0, each New and Load begins the
// next, and undo and redo bring back the number with the document.
int document_number();
void set_document_file(std::string path);

// Takes back the newest step (does again the step taken back last): the record, the
// background and the document as they were, the view kept inside the map. False, with
// nothing changed, when there was no such step.
bool undo_map_step();
bool redo_map_step();
