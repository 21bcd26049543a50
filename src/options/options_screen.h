// The F1 options screen: a 320 x 200 form stretched over the screen that edits the settings
// record in place and applies a new resolution or driver when it is left.
#pragma once

void options_screen();
