// The marks' legend: its lines read into names, bad lines and names given twice noted with
// their line numbers; the file found beside the map, else in the current folder; the names
// as the mark tiles' type in a Tiled map, and a type or class read back in silence.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstring>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "map/map_data.h"
#include "map/mark_names.h"
#include "temp_folder.h"
#include "tiled/tmx_map.h"

namespace {

// One expected name: mark_name asked for this layer and mark must return exactly this text.
struct NAMED {
  int layer, mark;
  const char *name;
};

// The names must cover each mark that still has a name at the end, since the test compares their
// count too. The notes stand in the order of the lines they are about.
struct LEGEND_CASE {
  const char *what, *text;
  std::vector<NAMED> names;  // every name given
  std::vector<LEGEND_NOTE> notes;
};

const LEGEND_CASE CASES[] = {
    {"the two kinds of line, the name the rest of the line",
     "info 1 Ladder\nprops 191 Thin ice, cracked\ninfo 12 nivå ñ €\n",
     {{LAYER_INFO, 1, "Ladder"}, {LAYER_PROPS, 191, "Thin ice, cracked"}, {LAYER_INFO, 12, "nivå ñ €"}},
     {}},
    {"blanks around the words, a last line with no end, CR LF ends, empty lines",
     "\r\n  info\t 3   Spikes  \r\n\n   \nprops 4 Water",
     {{LAYER_INFO, 3, "Spikes"}, {LAYER_PROPS, 4, "Water"}},
     {}},
    {"a name of 40 bytes, a number with a leading zero",
     "info 2 nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\ninfo 010 Ten\n",
     {{LAYER_INFO, 2, "nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn"}, {LAYER_INFO, 10, "Ten"}},
     {}},
    {"bad lines are skipped, each named",
     "info 1 One\n"
     "info 0 Empty\n"
     "props 192 Beyond\n"
     "info -3 Negative\n"
     "info 12\n"
     "info x Name\n"
     "marks 4 Name\n"
     "Info 5 Name\n"
     "info 6 nnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnnn\n"
     "info 7 bad \xff byte\n"
     "props 2 Two\n",
     {{LAYER_INFO, 1, "One"}, {LAYER_PROPS, 2, "Two"}},
     {{2, "the mark 0 is not one of 1 to 191; the line is left out"},
      {3, "the mark 192 is not one of 1 to 191; the line is left out"},
      {4, "the mark -3 is not one of 1 to 191; the line is left out"},
      {5, "not \"info N NAME\" or \"props N NAME\"; the line is left out"},
      {6, "the mark x is not one of 1 to 191; the line is left out"},
      {7, "not \"info N NAME\" or \"props N NAME\"; the line is left out"},
      {8, "not \"info N NAME\" or \"props N NAME\"; the line is left out"},
      {9, "the name is longer than 40 bytes; the line is left out"},
      {10, "the name is not UTF-8; the line is left out"}}},
    {"a mark named again: the last name counts, each repeat named; the other layer's is apart",
     "info 5 First\nprops 5 Apart\ninfo 5 Second\ninfo 5 Third\n",
     {{LAYER_INFO, 5, "Third"}, {LAYER_PROPS, 5, "Apart"}},
     {{3, "info 5 was named on line 1 too; this name counts"},
      {4, "info 5 was named on line 3 too; this name counts"}}},
};

TEST(MarkLegend, LinesGiveNamesAndBadOrRepeatedLinesAreNoted) {
  for (const LEGEND_CASE &c : CASES) {
    SCOPED_TRACE(c.what);
    MARK_LEGEND legend = parse_mark_legend(c.text);
    int given = 0;
    // Counting over both layers finds names the case does not list, such as one taken from a line
    // that should have been skipped.
    for (int layer : {LAYER_INFO, LAYER_PROPS})
      for (int mark = 0; mark < MARK_COUNT; mark++) given += !mark_name(legend.names, layer, mark).empty();
    EXPECT_EQ(given, static_cast<int>(c.names.size()));
    for (const NAMED &named : c.names) EXPECT_EQ(mark_name(legend.names, named.layer, named.mark), named.name);
    // An ASSERT, because the loop below indexes the legend's notes by the expected count and would
    // run past the end of a shorter list.
    ASSERT_EQ(legend.notes.size(), c.notes.size());
    for (size_t i = 0; i < c.notes.size(); i++) {
      EXPECT_EQ(legend.notes[i].line, c.notes[i].line);
      EXPECT_EQ(legend.notes[i].why, c.notes[i].why);
    }
  }
}

TEST(MarkLegend, OnlyInfoAndPropsMarksHaveNames) {
  MARK_NAMES names;
  names.info[9] = "nine";
  EXPECT_EQ(mark_name(names, LAYER_INFO, 9), "nine");
  EXPECT_EQ(mark_name(names, LAYER_PROPS, 9), "");
  EXPECT_EQ(mark_name(names, LAYER_BACKGROUND, 9), "");
  // -1 and MARK_COUNT lie just outside the marks, and asking for them gives an empty name instead
  // of reading beyond the array.
  EXPECT_EQ(mark_name(names, LAYER_INFO, -1), "");
  EXPECT_EQ(mark_name(names, LAYER_INFO, MARK_COUNT), "");
}

TEST(MarkLegend, TheOneBesideTheMapElseTheOneInTheCurrentFolder) {
  TEMP_FOLDER folder;
  mkdir("levels", 0755);
  // The steps build on each other: no legend exists yet, then one in the current folder, then one
  // beside the map as well.
  EXPECT_EQ(legend_path_for("levels/cave.map"), "");
  // The content is not a legend line; the path is chosen by the file being there, not by what it
  // holds.
  write_bytes("marks.txt", {'x'});
  EXPECT_EQ(legend_path_for("levels/cave.map"), "marks.txt");
  EXPECT_EQ(legend_path_for("cave.map"), "marks.txt");
  EXPECT_EQ(legend_path_for(""), "marks.txt");  // a map with no file
  // Now both files exist, and the one beside the map wins.
  write_bytes("levels/marks.txt", {'x'});
  EXPECT_EQ(legend_path_for("levels/cave.map"), "levels/marks.txt");
}

TEST(MarkLegend, AFileIsReadWithItsNotesAndOneThatCannotBeSaysWhy) {
  TEMP_FOLDER folder;
  const std::string text = "info 3 Spikes\nbroken\n";
  write_bytes("marks.txt", std::vector<unsigned char>(text.begin(), text.end()));
  LEGEND_FILE file = read_legend_file("marks.txt");
  EXPECT_EQ(file.problem, "");
  EXPECT_EQ(mark_name(file.legend.names, LAYER_INFO, 3), "Spikes");
  EXPECT_EQ(legend_lines(file), (std::vector<std::string>{"marks.txt:2: not \"info N NAME\" or \"props N NAME\"; the "
                                                          "line is left out"}));
  // A folder under the file's name exists but cannot be read as text. The wording of the problem
  // is left open; it must just not be empty.
  mkdir("folder.txt", 0755);
  LEGEND_FILE folder_file = read_legend_file("folder.txt");
  EXPECT_FALSE(folder_file.problem.empty());
  // A problem concerns the file as a whole, so its line carries the path without a line number,
  // unlike the note "marks.txt:2:" above.
  EXPECT_EQ(legend_lines(folder_file), (std::vector<std::string>{"folder.txt: " + folder_file.problem}));
}

// --- in a Tiled map ---------------------------------------------------------------------------

const TMX_SHEETS SHEETS = {512, 192, 192, 192};

std::unique_ptr<MAP_DATA> small_map() {
  auto map = std::make_unique<MAP_DATA>();
  // The round trip compares whole structs with memcmp, so every byte that is not set below has to
  // be a known zero.
  memset(map.get(), 0, sizeof(MAP_DATA));
  map->columns = 20;
  map->rows = 15;
  map->info[1][1] = 5;
  map->props[2][2] = 7;
  return map;
}

TEST(MarkLegend, NamesAreTheMarkTilesTypeInBothFormsAndReadBackInSilence) {
  auto map = small_map();
  MARK_NAMES names;
  names.info[5] = "Ladder & <rope>";
  names.props[7] = "Ice";
  const std::string xml = map_to_tmx(*map, SHEETS, 160, TILED_XML, &names);
  // The XML form must escape the name's & and angle brackets, while the JSON form below keeps them
  // as they are.
  EXPECT_NE(xml.find("<tile id=\"5\" type=\"Ladder &amp; &lt;rope&gt;\"/>"), std::string::npos) << xml.substr(0, 2000);
  EXPECT_NE(xml.find("<tile id=\"7\" type=\"Ice\"/>"), std::string::npos);
  EXPECT_EQ(map_to_tmx(*map, SHEETS, 160, TILED_XML).find("<tile "), std::string::npos) << "no legend, no tiles";
  const std::string json = map_to_tmx(*map, SHEETS, 160, TILED_JSON, &names);
  const nlohmann::json tilesets = nlohmann::json::parse(json)["tilesets"];
  EXPECT_EQ(tilesets[TILESET_INFO]["tiles"], nlohmann::json::parse(R"([{"id": 5, "type": "Ladder & <rope>"}])"));
  EXPECT_EQ(tilesets[TILESET_PROPS]["tiles"], nlohmann::json::parse(R"([{"id": 7, "type": "Ice"}])"));
  EXPECT_FALSE(tilesets[TILESET_TILES].contains("tiles"));
  // As the export writes them, and with Tiled's newer `class` for the type.
  std::string with_class = xml;
  // Just the tile of mark 7 is changed; the tile of mark 5 keeps its type, so this text mixes both
  // spellings. If the tile were not in the text, replace would throw on the npos that find
  // returns.
  const std::string type = "<tile id=\"7\" type=";
  with_class.replace(with_class.find(type), type.size(), "<tile id=\"7\" class=");
  for (const std::string &text : {xml, json, with_class}) {
    auto back = std::make_unique<MAP_DATA>();
    TILED_READING reading;
    // The XML form starts with an angle bracket, the JSON form does not, which is enough to tell
    // the reader which format it gets.
    reading.format = text[0] == '<' ? TILED_XML : TILED_JSON;
    ASSERT_EQ(tmx_to_map(text.data(), text.size(), *back, reading), "");
    EXPECT_EQ(memcmp(back.get(), map.get(), sizeof(MAP_DATA)), 0);
    // The streamed notes[0] is evaluated on failure alone, when there is at least one note.
    EXPECT_TRUE(reading.notes.empty()) << reading.notes[0];
  }
}

}  // namespace
