// The map view: the whole editor screen composed in back_buffer, then shown in one copy. The
// map scene under the status line, toolbar and brush frame is reused while its inputs stay the same.
#pragma once

void redraw_view();

// redraw_view with every step drawn anew and the kept scene neither used nor replaced: the
// picture redraw_view must always match.
void redraw_view_from_scratch();

// The toolbar panel and its X/Y readout, into back_buffer; keeps the panel on the screen.
void draw_toolbar();
