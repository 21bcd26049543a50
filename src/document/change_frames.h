// F3: a frame on every cell that differs from the open document's saved point (its last
// save or load), over the view until F3 is pressed again. The frames follow undo and redo.
// A map whose saved point the history no longer holds is compared with its file; with none
// to read, the whole map is framed.
#pragma once

void switch_change_frames();
bool change_frames_shown();

// As the editor starts: no frames.
void reset_change_frames();

// The frames over the view in back_buffer; nothing while they are not shown.
void draw_change_frames();
