// recovered.map: a copy of the open map kept while it has edits not yet saved, in the
// folder the editor runs in, so that a killed editor, a lost display or a power cut costs
// at most the last half minute of work. Beside it recovered.map.name holds the path of the
// file the map was loaded from or saved to, nothing for a map that has none, so the copy
// itself stays a plain map.
//
// A flush to the disk can take a tenth of a second, so the regular copies are written on a
// thread of their own. One write goes at a time: every call below first waits for one in
// flight (written 30 seconds before, it has long landed), so the files land in order.
#pragma once
#include <ctime>
#include <string>

#include "map/map_data.h"

extern const char RECOVERY_FILE[];
extern const char RECOVERY_NAME_FILE[];

// A path longer than this is not a name the name file gives back whole.
enum { MAP_NAME_BYTES = 4096 };

// Starts writing `map` to the recovery file, and `name` (the map's file, "" for none)
// beside it, through the safe save on a thread of its own, unless the files already hold
// exactly these, and returns: true when a write was started. A failed write is tried
// again at the next call.
bool start_recovery_write(const MAP_DATA &map, const std::string &name);

// The same, written before it returns (the editor is about to end). Returns "", or why it
// was not written.
std::string update_recovery_file(const MAP_DATA &map, const std::string &name);

// Returns once no write is in flight.
void wait_for_recovery_write();

// As the editor starts: once no write is in flight, no recovery file known, none written
// by this run, no copy of what it holds. The files themselves are left where they are.
void reset_recovery_file();

// An earlier run's recovery file holding `map` and named `name` was just opened: nothing
// to write until the record or its name changes.
void recovery_file_holds(const MAP_DATA &map, const std::string &name);

// What the name file beside the recovery file says: the path of the file its map came
// from, or "" for a map that had none (or when there is no name file).
std::string recovered_map_name();

// The map was saved: the recovery file, when it is still the one this run wrote or opened,
// holds nothing the saved file lacks, and is removed with its name file. A file the user
// saved under that name is a new file and stays.
void remove_recovery_after_save();

// A normal Quit removes the recovery file and its name file when it is still the one this
// run wrote. An earlier run's file that was opened but never written stays: it is still the
// only copy.
void remove_recovery_at_quit();

// recovered-YYYYMMDD-HHMMSS.map for the local time `when`; while `taken` says a name is in
// use, -2, -3, ... is added before the extension.
std::string kept_recovery_name(time_t when, bool (*taken)(const char *name));

// Renames an earlier run's recovery file to kept_recovery_name(now), and its name file to
// that name with ".name" after it, so it is never asked about again and never written
// over; the new name goes into `kept_name`. Returns "", or why the file could not be
// renamed (a folder or file that forbids that forbids the safe save's rename over it too,
// so this run's copies cannot replace it either).
std::string keep_recovery_file_aside(std::string &kept_name);
