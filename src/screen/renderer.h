// The map view: the whole editor screen composed in back_buffer, then shown in one copy. The
// map scene under the status line, toolbar and brush frame is kept between redraws, and only
// what changed in it (cells, sprites, what a scroll brought into view) is composed again.
#pragma once
#include <allegro.h>

void redraw_view();

// Nothing kept from earlier redraws, as the editor starts: no stretched background, no
// kept scene.
void reset_renderer();

// redraw_view with every step drawn anew and the kept scene neither used nor replaced: the
// picture redraw_view must always match.
void redraw_view_from_scratch();

// The steps of the map scene, each of which a picture of the map may leave out.
enum SCENE_LAYER {
  SCENE_PICTURE = 1,  // the parallax background
  SCENE_WEATHER = 2,
  SCENE_BACK = 4,
  SCENE_SPRITES = 8,  // the player start and the sprites
  SCENE_FORE = 16,
  SCENE_INFO = 32,
  SCENE_PROPS = 64
};

// The picture behind the map, and the point of it under the top-left corner of back_buffer;
// cells with no tile show the same point of it as the screen. The view moves
// current_background more slowly than the map, or stretches one smaller than the screen.
struct PARALLAX_PLACE {
  BITMAP *picture;  // 8-bit, covering back_buffer from (x, y)
  int x, y;
};

// The map scene (every step of the view under the grid) with only the chosen steps, into
// back_buffer over what it holds, the picture placed by `background`. Without the picture,
// back cells with no tile are left as they were. The overlays are blended over what is drawn
// when the background layer is chosen, and opaque without it, as the view draws them with
// the background hidden. The view draws the background layer with the picture and the
// weather, or none of them.
void compose_map_scene(unsigned layers, const PARALLAX_PLACE &background);

// The toolbar panel and its X/Y readout, into back_buffer; keeps the panel on the screen.
void draw_toolbar();

// What the document's room draws over the view as it is finished: the frames of the cells
// changed since the map was saved (under the status line) and the name of the mark under
// the cursor (over the brush frame). Null: nothing; their resets set them.
extern void (*draw_changes_over_view)();
extern void (*draw_names_over_view)();
