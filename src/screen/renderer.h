// The map view: the whole editor screen composed in back_buffer, then shown in one copy.
#pragma once

void redraw_view();

// The toolbar panel and its X/Y readout, into back_buffer; keeps the panel on the screen.
void draw_toolbar();

// Keeps the toolbar inside the screen.
void clamp_toolbar();
