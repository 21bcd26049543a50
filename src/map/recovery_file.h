// recovered.map: a copy of the open map kept while it has edits not yet saved, in the
// folder the editor runs in, so that a killed editor, a lost display or a power cut costs
// at most the last half minute of work.
//
// A flush to the disk can take a tenth of a second, so the regular copies are written on a
// thread of their own. One write goes at a time: every call below first waits for one in
// flight (written 30 seconds before, it has long landed), so the files land in order.
#pragma once
#include <ctime>
#include <string>

#include "map/map_data.h"

extern const char RECOVERY_FILE[];

// Starts writing `map` to the recovery file through the safe save on a thread of its own,
// unless the file already holds exactly these bytes, and returns: true when a write was
// started. A failed write is tried again at the next call.
bool start_recovery_write(const MAP_DATA &map);

// The same, written before it returns (the editor is about to end). Returns "", or why it
// was not written.
std::string update_recovery_file(const MAP_DATA &map);

// Returns once no write is in flight.
void wait_for_recovery_write();

// An earlier run's recovery file holding `map` was just opened: nothing to write until the
// record changes.
void recovery_file_holds(const MAP_DATA &map);

// The map was saved: the recovery file, when it is still the one this run wrote or opened,
// holds nothing the saved file lacks, and is removed. A file the user saved under that
// name is a new file and stays.
void remove_recovery_after_save();

// A normal Quit removes the recovery file when it is still the one this run wrote. An
// earlier run's file that was opened but never written stays: it is still the only copy.
void remove_recovery_at_quit();

// recovered-YYYYMMDD-HHMMSS.map for the local time `when`; while `taken` says a name is in
// use, -2, -3, ... is added before the extension.
std::string kept_recovery_name(time_t when, bool (*taken)(const char *name));

// Renames an earlier run's recovery file to kept_recovery_name(now), so it is never asked
// about again and never written over; the new name goes into `kept_name`. Returns "", or why
// the file could not be renamed (a folder or file that forbids that forbids the safe save's
// rename over it too, so this run's copies cannot replace it either).
std::string keep_recovery_file_aside(std::string &kept_name);
