// The marks' legend in the editor: the open map's, read again whenever the record holds
// another document (each Load and New) or its file changes; and the label that names the
// mark under the pointer. With no legend, or a mark it does not name, nothing is drawn.
#pragma once

#include "map/mark_names.h"

// The names in use, nullptr with no legend. A legend read anew says its bad lines on stderr.
const MARK_NAMES *legend_in_use();

// As the editor starts: no legend read yet.
void reset_mark_legend();

// The name of mark `mark` of `layer`, when the legend gives it one, in a label at the
// bottom left of back_buffer, under what is drawn after it (the toolbar). Returns whether
// it was drawn.
bool draw_mark_name(int layer, int mark);
