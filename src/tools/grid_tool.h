// Toolbar button 2: the grid switch, which acts on the press itself.
#pragma once

unsigned char grid_tool();
