// The F1 options screen: a 320 x 200 form stretched over the screen that edits the settings
// record in place and applies a new resolution or driver when it is left.
#pragma once

// Runs until Done or Enter. Settings changed there are written to config.cfg on leaving; a
// failed write is said in an alert, and they stay in force.
void options_screen();
