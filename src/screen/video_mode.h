// The graphics-mode switch and what depends on the screen's size.
#pragma once
#include <string>

// Switches to a graphics mode of the given size with the driver the settings choose and
// rebuilds what depends on the screen size. A refused mode leaves a 640 x 480 window in its
// place. Returns "" when the mode was set, else why not.
[[nodiscard]] std::string set_video_mode(int width, int height);

// Scatters the weather preview over a width x height screen and sets the alert colours.
void place_weather_and_alert_colours(int width, int height);
