// Unsaved work survives an editor stopped from outside: a copy in the recovery file kept
// up to date from every input pass, brought up to date once more by a stop signal or a lost
// display, and offered back at the next start.
#pragma once
#include <ctime>
#include <string>

// Installs the stop paths: a stop signal (acted on at the next input pass) and a lost
// display both bring the recovery file up to date when the map has unsaved edits (or say
// on stderr why they could not), then end the process, with 128 + the signal or with 1,
// taking away the temporary files of the saves they cut off. Neither waits more than
// STOP_WAIT_MS for the copy.
void guard_unsaved_work();

// What a lost display keeps is the map of the last ended step as the main thread last took
// it: at every input pass, and after every pass of the editor loop (a stroke ends in one).
void keep_map_for_display_loss();

// The lost display's stop path, on whichever thread found the loss: that map into the
// recovery file when it has unsaved edits, and the unfinished saves' temporary files away.
void keep_work_on_display_loss();

// As the editor starts, before start_recovery: no period under way; from now on a save of
// the open map takes away the copy of its edits.
void reset_recovery();

// At the editor loop's start: each copy an earlier run left, whose editor no longer runs,
// is offered in turn, naming the map it came from and when it was written (Yes opens it as
// Load does, as a map of that file that counts as unsaved, and ends the offers; No renames
// it aside), and a damaged one is renamed aside with an alert saying why. A copy of an
// editor still running is left alone. Then the 30-second period starts, looked at in every
// input pass of every loop and in every update of the library's dialogs; the first copy
// takes this run's slot for the rest of the run.
void start_recovery();

// As the editor loop ends: the Quit was answered, no more copies are kept.
void stop_recovery();

// The path a name file's `bytes` give the copy's map, or "" (an untitled map) when they make
// no path the system could take, or one that an alert could show as it is: bytes that are not
// UTF-8, a NUL or another control character among them, or PATH_MAX bytes or more.
std::string map_path_from_name_file(const std::string &bytes);

// The offer's three lines for a copy of the map of `file` ("" for a map with no file)
// written at `written`, in local time: the whole path, shortened in the middle only where a
// line of `most_characters` could not hold it.
struct RECOVERY_OFFER {
  std::string line1, line2, line3;
};
RECOVERY_OFFER recovery_offer(const std::string &file, time_t written, size_t most_characters);

// Each input pass, whichever loop or dialog takes it, from start_recovery on: at most every
// 30 seconds, starts writing the recovery file when the map has unsaved edits it lacks.
// The map kept is map_to_keep(), never a tool's marks. A look while the left button is
// held (a stroke or a drag going on) keeps the map as the last ended step left it, and
// looks again once the button is up.
void keep_recovery_current();

// Only from the editor loop's idle pass with no button held, never inside another dialog:
// when copies started failing since the last call, an alert names the folder and says why. Returns true when it
// was shown (the view is to be drawn again).
bool say_recovery_failure();
