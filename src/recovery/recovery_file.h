// The recovery copy: a copy of the open map kept while it has edits not yet saved, in the
// folder the editor runs in, so that a killed editor, a lost display or a power cut costs
// at most the last half minute of work. Each running editor writes a copy of its own
// (recovered.map, recovered-2.map, ...: recovery_slots.h). Beside it a name file holds the
// path of the file the map was loaded from or saved to, nothing for a map that has none,
// so the copy itself stays a plain map.
//
// A flush to the disk can take a tenth of a second, so the regular copies are written on a
// thread of their own. One write goes at a time: every call below first waits for one in
// flight (written 30 seconds before, it has long landed), so the files land in order.
#pragma once
#include <ctime>
#include <string>

#include "map/map_data.h"
#include "recovery/recovery_slots.h"

// More than a path the system takes (PATH_MAX, its NUL included): a name file's bytes are
// read up to here, so that one that holds more is known to.
enum { MAP_NAME_BYTES = 4097 };

// This run's copy is in the slot the first write takes, for the rest of the run: the
// lowest free one holding no copy (none while no copy was needed: no lock file either).
//
// Starts writing `map` to this run's copy, and `name` (the map's file, "" for none) beside
// it, through the safe save on a thread of its own, unless the files already hold exactly
// these, and returns: true when a write was started. `document` tells the maps apart (each
// New and Load begins one): the copy is known to hold that document's work. A failed write
// is tried again at the next call; the first failure after a success (or after the start)
// is kept for take_recovery_failure.
bool start_recovery_write(const MAP_DATA &map, const std::string &name, int document);

// Why the copy failed, once for each run of failures of start_recovery_write, "" when there
// is nothing new to say. A write in flight tells when it lands; this does not wait for it.
[[nodiscard]] std::string take_recovery_failure();

// The same, written before it returns (the editor is about to end), but waiting at most
// STOP_WAIT_MS in all, for a write in flight and for its own: on a disk that hangs, the
// stop ends all the same. Returns "", STILL_WRITING, or why it was not written.
enum { STOP_WAIT_MS = 2000 };
extern const char STILL_WRITING[];
[[nodiscard]] std::string update_recovery_file(const MAP_DATA &map, const std::string &name, int document);

// Returns once no write is in flight.
void wait_for_recovery_write();

// As the editor starts: once no write is in flight, no slot held, no recovery file known,
// none written by this run, no copy of what it holds, no failure to say. The files
// themselves are left where they are.
void reset_recovery_file();

// An earlier run's copy in `slot`, locked by this run while it was offered, holding `map`
// and named `name`, was just opened as `document`: that slot is this run's from now on (the
// one held before is let go of), and there is nothing to write until the record or its name
// changes.
void recovery_file_holds(int slot, const MAP_DATA &map, const std::string &name, int document);

// The bytes of the name file beside the copy in `slot`, up to MAP_NAME_BYTES: the path of
// the file its map came from, "" for a map that had none (or when there is no name file, or
// it is not a regular file). They are data: recovery.h says which make a path.
std::string recovered_map_name(int slot);

// The map of `document` was saved: this run's copy, when it holds that document's work and
// is still the one this run wrote or opened, holds nothing the saved file lacks, and is
// removed with its name file. A copy of another map's work stays, and so does a file the
// user saved under that name (a new file). The slot stays this run's.
void remove_recovery_after_save(int document);

// The user chose to discard the edits of `document`: this run's copy, when it holds them and
// is still the one this run wrote, is removed with its name file. An earlier run's file that
// was opened but never written stays: it is still the only copy.
void remove_recovery_after_discard(int document);

// Quit: lets go of the slot. A copy still there stays for the next start to offer: it holds
// work that is in no file.
void release_recovery_at_quit();

// recovered-YYYYMMDD-HHMMSS.map for the local time `when`; while `taken` says a name is in
// use, -2, -3, ... is added before the extension.
std::string kept_recovery_name(time_t when, bool (*taken)(const char *name));

// Renames an earlier run's copy in `slot` to kept_recovery_name(now), and its name file to
// that name with ".name" after it, so it is never asked about again and never written
// over; the new name goes into `kept_name`. Returns "", or why the file could not be
// renamed (it then stays, and no editor writes over it while it is there).
[[nodiscard]] std::string keep_recovery_file_aside(int slot, std::string &kept_name);
