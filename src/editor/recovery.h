// Unsaved work survives an editor stopped from outside: a copy in the recovery file kept
// up to date from the editor loop, brought up to date once more by a stop signal or a lost
// display, and offered back at the next start.
#pragma once
#include <ctime>
#include <string>

// Installs the stop paths: a stop signal (acted on at the next input pass) and a lost
// display both bring the recovery file up to date when the map has unsaved edits, then
// end the process, with 128 + the signal or with 1, taking away the temporary files of
// the saves they cut off.
void guard_unsaved_work();

// As the editor starts, before start_recovery: no period under way.
void reset_recovery();

// At the editor loop's start: when an earlier run left a recovery file, a sound one is
// offered, naming the map it came from and when it was written (Yes opens it as Load does,
// as a map of that file that counts as unsaved; No renames it aside), and a damaged one is
// renamed aside with an alert saying why. Then the 30-second period starts.
void start_recovery();

// The offer's three lines for a copy of the map of `file` ("" for a map with no file)
// written at `written`, in local time.
struct RECOVERY_OFFER {
  std::string line1, line2, line3;
};
RECOVERY_OFFER recovery_offer(const std::string &file, time_t written);

// The editor loop's idle pass (no stroke going, no modal tool open): at most every 30
// seconds, starts writing the recovery file when the map has unsaved edits it lacks.
void keep_recovery_current();
