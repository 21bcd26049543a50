// Which recovery copy belongs to which running editor. Every editor started in a folder
// keeps a copy of its own there: slot 1 is recovered.map, slot N recovered-N.map, each with
// a name file (".name" added) and a lock file (".lock" added). An editor holds the flock on
// its slot's lock file for its whole run, so a copy whose lock is free is stale: the editor
// that wrote it no longer runs. The lock is on a file of its own because every write of a
// copy renames a new file over it, which would drop a lock held on the copy itself.
//
// The files are named relative to the folder's descriptor and never through a symbolic
// link: a link planted by one of their names is never written through, nor one as a lock.
//
// Any thread may call these.
#pragma once
#include <string>
#include <vector>

extern const char RECOVERY_FILE[];       // slot 1's copy
extern const char RECOVERY_NAME_FILE[];  // its name file

std::string recovery_copy_name(int slot);
std::string recovery_name_file(int slot);
std::string recovery_lock_file(int slot);

// The folder the editor runs in, where the recovery files lie, open while this lives; `fd`
// is -1 when it could not be opened.
struct RECOVERY_FOLDER {
  int fd;
  RECOVERY_FOLDER();
  ~RECOVERY_FOLDER();
  RECOVERY_FOLDER(const RECOVERY_FOLDER &) = delete;
  RECOVERY_FOLDER &operator=(const RECOVERY_FOLDER &) = delete;
};

// Whether anything (a file, a folder, a link) has the name `name` in the current folder.
bool name_in_use(const char *name);

// Whether `name` in the open folder is missing or a regular file (not a link, a folder, a
// pipe...): a name a copy may be written to.
bool regular_or_missing(int folder, const char *name);

// The slot whose copy `file_name` is, or 0 for any other name (copies set aside among them).
int recovery_copy_slot(const std::string &file_name);

// Locks the lowest slot whose lock is free and that holds no copy (an unanswered copy of an
// earlier run is never written over) nor a name file that is not a regular file, and puts
// it into `slot`. A slot whose lock file cannot be locked at all (a link, a folder) is passed
// by. Returns "", or why no copy can be kept here.
[[nodiscard]] std::string lock_free_recovery_slot(int &slot);

// Locks every stale copy in the folder, whose lock no running editor holds, and returns
// their slots in order; slots this run held already are left out. They stay locked, so no
// editor started meanwhile offers or writes them, until released. A copy whose lock file
// cannot be locked for another reason (a link, a folder, none can be made) is among them,
// with that reason: no editor can hold it, and it must not stay hidden.
struct STALE_COPY {
  int slot;
  std::string lock_problem;  // "" when this run holds its lock now
};
std::vector<STALE_COPY> lock_stale_recovery_copies();

// Lets go of a slot this run holds; its lock file goes too when no copy is left in it.
void release_recovery_slot(int slot);

// As the editor starts: every slot this run held is let go of.
void release_every_recovery_slot();
