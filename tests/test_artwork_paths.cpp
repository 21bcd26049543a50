// Where the artwork file is looked for: the editor's order and the commands', and the
// installed artwork's folder for a program under any prefix.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "art/artwork_paths.h"

namespace {

using PATHS = std::vector<std::string>;

TEST(ArtworkPaths, InstalledArtworkIsInShareBesideTheProgramsFolder) {
  EXPECT_EQ(installed_artwork_folder("/usr/bin/tundraedit"), "/usr/share/tundraedit/");
  EXPECT_EQ(installed_artwork_folder("/usr/local/bin/tundraedit"), "/usr/local/share/tundraedit/");
  // A DESTDIR tree or an unpacked package: wherever the tree stands.
  EXPECT_EQ(installed_artwork_folder("/tmp/unpacked/usr/bin/tundraedit"), "/tmp/unpacked/usr/share/tundraedit/");
  // The folder need not be called bin.
  EXPECT_EQ(installed_artwork_folder("/work/repo/build/tundraedit"), "/work/repo/share/tundraedit/");
}

TEST(ArtworkPaths, InstalledArtworkNearTheRoot) {
  EXPECT_EQ(installed_artwork_folder("/bin/tundraedit"), "/share/tundraedit/");
  EXPECT_EQ(installed_artwork_folder("/tundraedit"), "/share/tundraedit/");
}

TEST(ArtworkPaths, RelativeProgramKeepsItsDots) {
  EXPECT_EQ(installed_artwork_folder("tundraedit"), "./../share/tundraedit/");
  EXPECT_EQ(installed_artwork_folder("../bin/tundraedit"), "../bin/../share/tundraedit/");
}

TEST(ArtworkPaths, UnknownProgramHasNoInstalledArtwork) {
  EXPECT_EQ(installed_artwork_folder(""), "");
  EXPECT_EQ(editor_artwork_paths(""), PATHS{"tunddata.dat"});
  EXPECT_EQ(command_artwork_paths(""), PATHS{"tunddata.dat"});
}

TEST(ArtworkPaths, EditorLooksInItsFolderFirstThenInstalled) {
  // The relative name first, exactly as before: the folder the editor runs in.
  EXPECT_EQ(editor_artwork_paths("/usr/bin/tundraedit"), (PATHS{"tunddata.dat", "/usr/share/tundraedit/tunddata.dat"}));
}

TEST(ArtworkPaths, CommandsLookBesideTheProgramThenCurrentFolderThenInstalled) {
  EXPECT_EQ(command_artwork_paths("/usr/bin/tundraedit"),
            (PATHS{"/usr/bin/tunddata.dat", "tunddata.dat", "/usr/share/tundraedit/tunddata.dat"}));
  EXPECT_EQ(command_artwork_paths("/tundraedit"),
            (PATHS{"/tunddata.dat", "tunddata.dat", "/share/tundraedit/tunddata.dat"}));
}

TEST(ArtworkPaths, FirstPresentPathKeepsTheOrder) {
  const PATHS paths = command_artwork_paths("/opt/t/bin/tundraedit");
  auto present_in = [](std::set<std::string> files) {
    return [files](const std::string &path) { return files.count(path) > 0; };
  };
  EXPECT_EQ(first_present_path(paths, present_in({})), "");
  EXPECT_EQ(first_present_path(paths, present_in({"/opt/t/share/tundraedit/tunddata.dat"})),
            "/opt/t/share/tundraedit/tunddata.dat");
  EXPECT_EQ(first_present_path(paths, present_in({"/opt/t/share/tundraedit/tunddata.dat", "tunddata.dat"})),
            "tunddata.dat");
  EXPECT_EQ(first_present_path(
                paths, present_in({"/opt/t/share/tundraedit/tunddata.dat", "tunddata.dat", "/opt/t/bin/tunddata.dat"})),
            "/opt/t/bin/tunddata.dat");
  // The editor's own folder wins over the installed artwork.
  EXPECT_EQ(first_present_path(editor_artwork_paths("/opt/t/bin/tundraedit"),
                               present_in({"/opt/t/share/tundraedit/tunddata.dat", "tunddata.dat"})),
            "tunddata.dat");
}

TEST(ArtworkPaths, OwnProgramPathIsThisProgram) {
  std::string program = own_program_path();
  ASSERT_FALSE(program.empty());
  EXPECT_EQ(program[0], '/');
  EXPECT_EQ(program.substr(program.rfind('/') + 1), "unit_tests");
}

}  // namespace
