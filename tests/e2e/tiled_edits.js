// Edits a Tiled user makes to an exported map, made by Tiled itself through its scripting
// API. Tiled 1.8 runs scripts only as extensions at its start: test_tiled_edits.sh puts this
// file in the extensions folder of a configuration of its own, with FOLDER replaced by its
// working folder. Once the window is up, a copy is pasted in Tiled's open document of
// FOLDER/duplicate.tmx; then each other edit reads FOLDER/level.tmx, changes it and saves
// it under its own name. The log says which edits were made, then Tiled quits.
var folder = "FOLDER";
var log = new TextFile(folder + "/tiled-edits.log", TextFile.WriteOnly);

function layerNamed(map, name) {
  for (var i = 0; i < map.layerCount; i++)
    if (map.layerAt(i).name == name) return map.layerAt(i);
  throw "no layer " + name;
}
function tilesetNamed(map, name) {
  return map.tilesets.filter(function (t) { return t.name == name; })[0];
}
function spriteInSlot(map, slot) {
  return layerNamed(map, "sprites").objects.filter(function (o) { return o.property("slot") == slot; })[0];
}
function tileObject(tile, x, y) {
  var object = new MapObject();
  object.tile = tile;
  object.x = x;
  object.y = y;
  object.width = 16;
  object.height = 16;
  return object;
}
// A tileset moved to a file of its own, as Export Tileset and Replace Tileset leave it.
function moveOut(map, name, file, format) {
  var tileset = tilesetNamed(map, name);
  tiled.tilesetFormat(format).write(tileset, folder + "/" + file);
  map.replaceTileset(tileset, tiled.open(folder + "/" + file));
}

var edits = {
  "swap.tmx": function (map) { spriteInSlot(map, 2).tile = tilesetNamed(map, "sprites").tile(33); },
  "flip.tmx": function (map) { spriteInSlot(map, 1).tileFlippedHorizontally = true; },
  "rotate.tmx": function (map) { spriteInSlot(map, 1).rotation = 90; },
  // What Insert Tile makes: a tile object with no properties.
  "insert.tmx": function (map) {
    layerNamed(map, "sprites").addObject(tileObject(tilesetNamed(map, "sprites").tile(20), 48, 64));
  },
  "rain.tmx": function (map) {
    layerNamed(map, "sprites").addObject(tileObject(tilesetNamed(map, "sprites").tile(190), 48, 64));
  },
  "two_weathers.tmx": function (map) {
    layerNamed(map, "sprites").addObject(tileObject(tilesetNamed(map, "sprites").tile(190), 48, 64));
    layerNamed(map, "sprites").addObject(tileObject(tilesetNamed(map, "sprites").tile(189), 64, 64));
  },
  "no_start.tmx": function (map) { layerNamed(map, "sprites").removeObject(spriteInSlot(map, 0)); },
  "delete.tmx": function (map) { layerNamed(map, "sprites").removeObject(spriteInSlot(map, 2)); },
  "typed_code.tmx": function (map) { spriteInSlot(map, 1).setProperty("code", 99); },
  "agreeing_code.tmx": function (map) { spriteInSlot(map, 1).setProperty("code", 5); },
  "tileset.tmx": function (map) {
    var extra = new Tileset("extra");
    extra.setTileSize(16, 16);
    extra.image = folder + "/tundra_info.png";
    map.addTileset(extra);
  },
  "layers.tmx": function (map) {
    var decor = new TileLayer("decor");
    decor.resize(Qt.size(map.width, map.height));
    var cells = decor.edit();
    cells.setTile(1, 1, tilesetNamed(map, "tiles").tile(5));
    cells.apply();
    map.addLayer(decor);
    var notes = new ObjectGroup("notes");
    notes.addObject(new MapObject(MapObject.Rectangle, "remember"));
    map.addLayer(notes);
    map.addLayer(new ImageLayer("sky"));
  },
  "grouped.tmx": function (map) {
    var outer = new GroupLayer("level"), inner = new GroupLayer("ground");
    var back = layerNamed(map, "back"), sprites = layerNamed(map, "sprites");
    map.removeLayer(back);
    map.removeLayer(sprites);
    inner.addLayer(back);
    outer.addLayer(inner);
    outer.addLayer(sprites);
    map.insertLayerAt(0, outer);
    var fore = layerNamed(map, "fore");
    fore.visible = false;
    fore.locked = true;
    fore.opacity = 0.3;
  },
  "attributes.tmx": function (map) {
    var sprite = spriteInSlot(map, 1);
    sprite.name = "boss";
    sprite.type = "enemy";
    sprite.width = 32;
    sprite.height = 32;
    sprite.visible = false;
    layerNamed(map, "fore").offset = Qt.point(8, 0);
  },
  "beside_cells.tmx": function (map) {
    map.backgroundColor = "#102030";
    layerNamed(map, "fore").tintColor = "#ff0000";
    layerNamed(map, "back").parallaxFactor = Qt.point(0.5, 1);
    tilesetNamed(map, "tiles").tile(3).setProperty("solid", true);
  },
  "saved.tmj": function (map) {},
  "zstd.tmx": function (map) { map.layerDataFormat = TileMap.Base64Zstandard; },
  "zstd.tmj": function (map) { map.layerDataFormat = TileMap.Base64Zstandard; },
  "external.tmx": function (map) {
    moveOut(map, "sprites", "sprites.tsx", "tsx");
    moveOut(map, "tiles", "tiles.tsx", "tsx");
  },
  "external.tmj": function (map) {
    moveOut(map, "sprites", "sprites.tsj", "json");
    moveOut(map, "info", "info.json", "json");
  },
};

// Copy and Paste in Place through Tiled's own actions, on its open document of
// FOLDER/duplicate.tmx, which it then saves: a copy with the same properties under a new
// id, as Ctrl+D makes (whose action does not run from a script).
var duplicated = null;
var guiSteps = [
  function () {
    duplicated = tiled.open(folder + "/duplicate.tmx");
    duplicated.currentLayer = layerNamed(duplicated, "sprites");
    duplicated.selectedObjects = [spriteInSlot(duplicated, 2)];
  },
  function () { tiled.trigger("Copy"); },
  function () { tiled.trigger("PasteInPlace"); },
  function () {
    if (layerNamed(duplicated, "sprites").objects.filter(function (o) { return o.property("slot") == 2; }).length != 2)
      throw "the pasted copy is missing";
    tiled.trigger("Save");
  },
];

function makeEdits() {
  for (var target in edits) {
    try {
      var map = tiled.mapFormat("tmx").read(folder + "/level.tmx");
      edits[target](map);
      var error = tiled.mapFormatForFile(target).write(map, folder + "/" + target);
      log.writeLine(error ? "error " + target + ": " + error : "made " + target);
    } catch (e) {
      log.writeLine("error " + target + ": " + e);
    }
  }
}

// A step a tick, so that Tiled's window takes in each before the next.
var timer = Qt.createQmlObject("import QtQml 2.0; Timer { interval: 200; repeat: true }", tiled, "edits");
timer.triggered.connect(function () {
  try {
    if (guiSteps.length == 0) {
      timer.stop();
      makeEdits();
      log.writeLine(duplicated.modified ? "error duplicate.tmx: not saved" : "made duplicate.tmx");
      log.writeLine("finished");
      log.commit();
      tiled.trigger("Quit");
      return;
    }
    guiSteps.shift()();
  } catch (e) {
    timer.stop();
    log.writeLine("error duplicate.tmx: " + e);
    log.writeLine("finished");
    log.commit();
    tiled.trigger("Quit");
  }
});
timer.start();
