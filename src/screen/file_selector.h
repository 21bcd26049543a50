// The file selector: the library's look and keys (a path box over a list of folders and
// files, OK and Cancel), with a path box that keeps every letter typed. The library's own
// selector drops each letter above 127, so that a name typed with one was saved under
// another.
#pragma once

// Runs the selector with `title` over the screen, starting from `path` (the current
// folder when it is ""), listing folders and the files ending in ".EXTENSION". Enter, OK
// or a double click on a folder opens it; on a file name they write the path chosen, as
// its bytes on the disk (see screen/selector_paths.h: names the box shows escaped get their
// own bytes back) and with ".EXTENSION" added to a name without an extension, into `path` (a buffer
// of `size` bytes, which the path box never outgrows) and return 1. Cancel and Escape
// return 0 and leave `path` alone. The library's dialog loop runs it, so its mouse hook is
// called at every pass.
int run_file_selector(const char *title, char *path, const char *extension, int size);
