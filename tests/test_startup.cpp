// Graphics modes with their fallback, and the strips built from the artwork sheets.
#include <gtest/gtest.h>

#include <cstring>

#include <allegro.h>

#include "art/artwork.h"
#include "art/strips.h"
#include "harness.h"
#include "platform/display.h"
#include "screen/video_mode.h"
#include "screen/view.h"
#include "settings/settings.h"

namespace {

// The windowed byte counts only as 0 or 255: the pair 1, 1 gives NO_GFX_DRIVER, although a plain
// true-or-false reading would make it a window.
TEST(VideoModes, DriverBytesChooseTheDriver) {
  struct CASE {
    unsigned char video_driver, windowed;
    int driver;
  } cases[] = {
      {1, 0, GFX_AUTODETECT_FULLSCREEN},
      {1, 255, GFX_AUTODETECT_WINDOWED},
      {0, 0, GFX_SAFE},
      {0, 255, GFX_XWINDOWS},
      {2, 0, NO_GFX_DRIVER},
      {1, 1, NO_GFX_DRIVER},
  };
  for (const CASE &c : cases) EXPECT_EQ(gfx_driver_for(c.video_driver, c.windowed), c.driver);
}

TEST(VideoModes, RequestedModeIsSetWithItsBufferAndParticles) {
  reset_editor();
  settings.video_driver = 1;
  settings.windowed = 255;
  EXPECT_EQ(set_video_mode(800, 600), "");
  // Exactly one entry means the requested mode was taken at the first try, with no fallback after
  // it. The assertion also guards the index 0 below.
  ASSERT_EQ(modes_set.size(), 1u);
  EXPECT_EQ(modes_set[0].driver, GFX_AUTODETECT_WINDOWED);
  EXPECT_EQ(screen_w, 800);
  EXPECT_EQ(screen_h, 600);
  EXPECT_EQ(back_buffer->w, 800);
  EXPECT_EQ(back_buffer->h, 600);
  EXPECT_EQ(gui_fg_color, 122);
  EXPECT_EQ(gui_bg_color, 133);
}

// A refused size, or driver bytes outside the table, leave a 640 x 480 window by
// autodetection; the settings keep what they held.
TEST(VideoModes, RefusedModeOrUnknownDriverFallsBackToA640By480Window) {
  // The third row refuses no size: its driver bytes alone must lead to the fallback.
  struct CASE {
    unsigned char video_driver, windowed;
    bool refuse;
    size_t modes_tried;
  } cases[] = {{0, 255, true, 1}, {1, 0, true, 1}, {7, 3, false, 0}};
  for (const CASE &c : cases) {
    // Starting from 320 x 200 makes sure that 640 x 480 afterwards was set by the call and is not
    // left over.
    reset_editor(320, 200);
    settings.video_driver = c.video_driver;
    settings.windowed = c.windowed;
    settings.video_width = 1024;
    settings.video_height = 768;
    // Only 1024 x 768 is refused, so the fallback size can still be set.
    if (c.refuse) refused_modes.push_back({1024, 768});
    SETTINGS before = settings;
    EXPECT_EQ(set_video_mode(1024, 768), "The chosen video mode is not available.");
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->w, 640);
    EXPECT_EQ(screen_w, 640);
    EXPECT_EQ(screen_h, 480);
    EXPECT_EQ(back_buffer->w, 640);
    EXPECT_EQ(back_buffer->h, 480);
    ASSERT_FALSE(modes_set.empty());
    // The last mode recorded is the one that stands, whatever was tried before it.
    EXPECT_EQ(modes_set.back().driver, GFX_AUTODETECT_WINDOWED);
    EXPECT_EQ(modes_set.back().width, 640);
    EXPECT_EQ(memcmp(&before, &settings, sizeof settings), 0);
    // A particle placed for the refused size, say at x 700, would fail here.
    for (auto &particle : weather_particles) {
      EXPECT_LT(particle[0], 640);
      EXPECT_LT(particle[1], 480);
    }
  }
}

TEST(VideoModesDeathTest, NoModeAtAllEndsWithStatus1) {
  // The threadsafe style runs the test binary anew for the child process instead of going on from
  // a bare fork.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  reset_editor();
  refused_modes.push_back({800, 600});
  refused_modes.push_back({640, 480});
  EXPECT_EXIT(set_video_mode(800, 600), ::testing::ExitedWithCode(1), "");
}

// Item 35, for example, starts at x 560 of its strip and comes from column 3, row 2 of the sheet,
// pixel (48, 32).
TEST(Strips, EveryTileAndMarkLiesAt16NOfItsStrip) {
  reset_editor();
  BITMAP *sheet = art_bitmap(ART_TILES);
  EXPECT_EQ(tile_strip->w, sheet->h / 16 * 256);
  EXPECT_EQ(tile_strip->h, 16);
  EXPECT_EQ(info_strip->w, 3072);
  EXPECT_EQ(props_strip->w, 3072);
  struct STRIP {
    BITMAP *strip;
    int sheet, count;
  } strips[] = {{tile_strip, ART_TILES, sheet->h / 16 * 16},
                {info_strip, ART_INFO_MARKS, 192},
                {props_strip, ART_PROPS_MARKS, 192}};
  for (const STRIP &s : strips)
    for (int n = 0; n < s.count; n++)
      for (int j = 0; j < 16; j++)
        for (int i = 0; i < 16; i++)
          ASSERT_EQ(getpixel(s.strip, 16 * n + i, j),
                    getpixel(art_bitmap(s.sheet), 16 * (n % 16) + i, 16 * (n / 16) + j))
              << "item " << n << " of sheet " << s.sheet;
}

TEST(Strips, PartialLastSheetRowIsIgnored) {
  reset_editor();
  BITMAP *real = art_bitmap(ART_TILES);
  // A height of 520 holds 32 whole rows and 8 spare pixels, so its strip is as wide as that of
  // 512: 32 * 256 = 8192.
  struct CASE {
    int height, strip_width;
  } cases[] = {{512, 8192}, {520, 8192}, {192, 3072}};
  for (const CASE &c : cases) {
    BITMAP *sheet = create_bitmap(256, c.height);
    clear_to_color(sheet, 9);
    artwork[ART_TILES].dat = sheet;
    build_strips();
    EXPECT_EQ(tile_strip->w, c.strip_width) << c.height << " pixels high";
    EXPECT_EQ(getpixel(tile_strip, c.strip_width - 1, 15), 9);
    // The real sheet goes back before the temporary one is destroyed, so the artwork entry never
    // points at a freed bitmap.
    artwork[ART_TILES].dat = real;
    destroy_bitmap(sheet);
  }
  // The strips still show the last temporary sheet; later tests need them built from the real one.
  build_strips();
}

}  // namespace
