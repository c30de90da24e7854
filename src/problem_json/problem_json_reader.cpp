#include "problem_json/problem_json_reader.h"

#include <algorithm>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "input/number_text.h"
#include "model/problem_fields.h"
#include "problem_json/document_names.h"
#include "problem_json/document_units.h"
#include "problem_json/json_tree.h"
#include "veldor/veldor.h"

namespace veldor::problem_json {

namespace {

constexpr std::int32_t kUnreadable = VELDOR_STATUS_UNREADABLE_INPUT;
constexpr std::int32_t kOutOfRange = VELDOR_STATUS_INPUT_OUT_OF_RANGE;
using Type = JsonValue::Type;

// The value a message shows: a string in quotes, a number or literal as written, the type of
// an array or object.
std::string shown(const JsonValue& value) {
  if (value.type == Type::kString) return "\"" + value.text + "\"";
  if (value.type == Type::kArray || value.type == Type::kObject)
    return std::string(typeName(value.type));
  return value.text;
}

// Stops at the first error; every later step is skipped once one is found.
class Reader {
 public:
  explicit Reader(std::string_view document) : document_(document) {}

  bool failed() const { return error.has_value(); }

  void fail(std::int32_t status, const std::string& pointer, const JsonValue& at,
            const std::string& message) {
    if (error) return;
    const auto [line, column] = lineAndColumn(document_, at.end == 0 ? 0 : at.end - 1);
    error = DocumentError{status, pointer, line, column, shown(at), message};
  }
  void wrongType(const std::string& pointer, const JsonValue& at, std::string_view expected) {
    fail(kUnreadable, pointer, at,
         "expected " + std::string(expected) + ", found " + std::string(typeName(at.type)));
  }

  bool isType(const JsonValue& value, Type type, const std::string& pointer,
              std::string_view expected) {
    if (value.type == type) return true;
    wrongType(pointer, value, expected);
    return false;
  }

  void readFloat(const JsonValue& value, const std::string& pointer, float& target) {
    if (!isType(value, Type::kNumber, pointer, "a number")) return;
    if (readRealText(value.text, target) != NumberText::kRead)
      fail(kOutOfRange, pointer, value, "is beyond the range of a 32-bit float");
  }

  void readDouble(const JsonValue& value, const std::string& pointer, double& target) {
    if (!isType(value, Type::kNumber, pointer, "a number")) return;
    if (readRealText(value.text, target) != NumberText::kRead)
      fail(kOutOfRange, pointer, value, "is beyond the range of a double");
  }

  // A whole number the document writes as one of names.
  void readNamed(const JsonValue& value, const std::string& pointer,
                 std::span<const NamedValue> names, std::int32_t& target) {
    const std::string allowed = listOf(names);
    if (!isType(value, Type::kString, pointer, allowed)) return;
    if (const auto named = valueNamed(names, value.text))
      target = *named;
    else
      fail(kOutOfRange, pointer, value, "is none of " + allowed);
  }

  // A 0 or 1 the document writes as false or true.
  void readFlag(const JsonValue& value, const std::string& pointer, std::int32_t& target) {
    if (isType(value, Type::kBoolean, pointer, "true or false"))
      target = value.text == "true" ? 1 : 0;
  }

  void readInteger(const JsonValue& value, const std::string& pointer, std::int32_t& target) {
    if (!isType(value, Type::kNumber, pointer, "a whole number")) return;
    const NumberText read = readIntegerText(value.text, target);
    if (read == NumberText::kNotANumber)
      fail(kUnreadable, pointer, value,
           "expected a whole number, written without a fraction or "
           "an exponent");
    else if (read == NumberText::kOutOfRange)
      fail(kOutOfRange, pointer, value, "is beyond the range of a 32-bit integer");
  }

  void readText(const JsonValue& value, const std::string& pointer, std::size_t most,
                std::string& target) {
    if (!isType(value, Type::kString, pointer, "a string")) return;
    if (value.text.size() > most) {
      fail(kOutOfRange, pointer, value,
           "is " + std::to_string(value.text.size()) + " characters long, more than the " +
               std::to_string(most) + " it may have");
      return;
    }
    target = value.text;
  }

  // Checks that an object has only the keys allowed and every key required; calls read(key,
  // value, pointer) for each allowed key in document order.
  template <typename Read>
  void readObject(const JsonValue& object, const std::string& pointer,
                  const std::vector<std::string_view>& allowed,
                  const std::vector<std::string_view>& required, Read read) {
    if (!isType(object, Type::kObject, pointer, "an object")) return;
    for (const auto& [key, value] : object.members) {
      const std::string at = pointer + "/" + pointerStep(key);
      if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
        fail(kUnreadable, at, value, "is an unknown key" + knownKeys(allowed));
        return;
      }
      read(key, value, at);
      if (failed()) return;
    }
    for (const std::string_view key : required) {
      const bool present = std::any_of(object.members.begin(), object.members.end(),
                                       [&](const auto& member) { return member.key == key; });
      if (!present) {
        fail(kUnreadable, pointer, object, "lacks the required key \"" + std::string(key) + "\"");
        return;
      }
    }
  }

  // Reads every item of an array with readItem(item, pointer).
  template <typename ReadItem>
  void readArray(const JsonValue& array, const std::string& pointer, ReadItem readItem) {
    if (!isType(array, Type::kArray, pointer, "an array")) return;
    for (std::size_t i = 0; i < array.items.size() && !failed(); ++i)
      readItem(array.items[i], pointer + "/" + std::to_string(i));
  }

  std::optional<DocumentError> error;

 private:
  static std::string knownKeys(const std::vector<std::string_view>& allowed) {
    std::string keys = "; the keys here are";
    for (const std::string_view key : allowed) keys += " \"" + std::string(key) + "\"";
    return keys;
  }

  std::string_view document_;
};

// Reads the value of a key of a field table into its member of record; false for a key the
// table does not hold.
template <typename Record>
bool readTableValue(Reader& reader, std::span<const Field<Record>> fields, std::string_view key,
                    const JsonValue& value, const std::string& at, Record& record) {
  for (const Field<Record>& field : fields) {
    if (field.key != key) continue;
    const std::span<const NamedValue> names = namesOfKey(key);
    if (const auto* integer = std::get_if<std::int32_t Record::*>(&field.member)) {
      if (!names.empty())
        reader.readNamed(value, at, names, record.*(*integer));
      else if (isFlagKey(key))
        reader.readFlag(value, at, record.*(*integer));
      else
        reader.readInteger(value, at, record.*(*integer));
    } else if (const auto* real = std::get_if<float Record::*>(&field.member)) {
      reader.readFloat(value, at, record.*(*real));
    } else if (const auto* precise = std::get_if<double Record::*>(&field.member)) {
      reader.readDouble(value, at, record.*(*precise));
    }
    return true;
  }
  return false;
}

// The keys of a field table, then extra ones.
template <typename Record>
std::vector<std::string_view> keysOf(std::span<const Field<Record>> fields,
                                     std::initializer_list<std::string_view> extra = {}) {
  std::vector<std::string_view> keys;
  for (const Field<Record>& field : fields) keys.push_back(field.key);
  keys.insert(keys.end(), extra);
  return keys;
}

// The keys of a field table that a record must give: all but the optional ones.
template <typename Record>
std::vector<std::string_view> requiredKeysOf(std::span<const Field<Record>> fields) {
  std::vector<std::string_view> keys;
  for (const Field<Record>& field : fields)
    if (!field.optional) keys.push_back(field.key);
  return keys;
}

// Reads one record whose values are those of its field table; `special` reads the keys the
// table does not hold as plain numbers and texts (e.g. an area's shape) and returns whether
// it took the key.
template <typename Record, typename Special>
void readRecord(Reader& reader, const JsonValue& object, const std::string& pointer,
                std::span<const Field<Record>> fields, const std::vector<std::string_view>& keys,
                const std::vector<std::string_view>& required, Record& record, Special special) {
  reader.readObject(object, pointer, keys, required,
                    [&](const std::string& key, const JsonValue& value, const std::string& at) {
                      if (!special(key, value, at))
                        readTableValue(reader, fields, key, value, at, record);
                    });
}

// Reads a record that has no keys but those of its field table.
template <typename Record>
void readPlainRecord(Reader& reader, const JsonValue& object, const std::string& pointer,
                     std::span<const Field<Record>> fields, Record& record) {
  readRecord(reader, object, pointer, fields, keysOf(fields), requiredKeysOf(fields), record,
             [](const std::string&, const JsonValue&, const std::string&) { return false; });
}

void readLayer(Reader& reader, const JsonValue& value, const std::string& pointer,
               LayerInput& layer) {
  readPlainRecord(reader, value, pointer, layerFields(), layer);
}

void readPair(Reader& reader, const JsonValue& value, const std::string& pointer, CurvePair& pair) {
  reader.readObject(value, pointer, {"strain_percent", "pressure"}, {"strain_percent", "pressure"},
                    [&](const std::string& key, const JsonValue& item, const std::string& at) {
                      reader.readFloat(item, at,
                                       key == "pressure" ? pair.pressure : pair.strainPercent);
                    });
}

void readCurve(Reader& reader, const JsonValue& value, const std::string& pointer,
               CurveInput& curve) {
  bool hasPairs = false;
  bool hasSlope = false;
  readRecord(reader, value, pointer, curveFields(), keysOf(curveFields(), {"pairs"}),
             {"number", "title"}, curve,
             [&](const std::string& key, const JsonValue& item, const std::string& at) {
               if (key == "title") {
                 reader.readText(item, at, kCurveTitleLength, curve.title);
               } else if (key == "pairs") {
                 hasPairs = true;
                 reader.readArray(item, at, [&](const JsonValue& pair, const std::string& p) {
                   readPair(reader, pair, p, curve.pairs.emplace_back());
                 });
                 if (!reader.failed() && curve.pairs.empty())
                   reader.fail(kOutOfRange, at, item,
                               "holds no pair: a curve given by its slope has slope_percent "
                               "instead");
               } else if (key == "slope_percent") {
                 hasSlope = true;
                 reader.readFloat(item, at, curve.slopePercent);
               } else {
                 return false;
               }
               return true;
             });
  if (reader.failed() || hasPairs != hasSlope) return;
  reader.fail(kUnreadable, pointer, value,
              hasPairs ? "has both pairs and slope_percent: a curve is one or the other"
                       : "has neither pairs nor slope_percent");
}

void readPoint(Reader& reader, const JsonValue& value, const std::string& pointer,
               PointInput& point) {
  readPlainRecord(reader, value, pointer, pointFields(), point);
}

void readArea(Reader& reader, const JsonValue& value, const std::string& pointer, AreaInput& area) {
  readRecord(reader, value, pointer, areaFields(), keysOf(areaFields()),
             requiredKeysOf(areaFields()), area,
             [&](const std::string& key, const JsonValue& item, const std::string& at) {
               if (key == "id") {
                 reader.readText(item, at, kAreaIdLength, area.id);
               } else if (key == "shape") {
                 if (!reader.isType(item, Type::kString, at, "\"rectangle\" or \"circle\""))
                   return true;
                 area.shape = shapeNamed(item.text);
                 if (area.shape == 0)
                   reader.fail(kOutOfRange, at, item, "is neither \"rectangle\" nor \"circle\"");
               } else {
                 return false;
               }
               return true;
             });
}

void readPile(Reader& reader, const JsonValue& value, const std::string& pointer, PileInput& pile) {
  readPlainRecord(reader, value, pointer, pileFields(), pile);
}

// A vertex as an array of two numbers, [x, y].
void readVertex(Reader& reader, const JsonValue& value, const std::string& pointer,
                PlanVertex& vertex) {
  if (!reader.isType(value, Type::kArray, pointer, "an array of two numbers [x, y]")) return;
  if (value.items.size() != 2) {
    reader.fail(kUnreadable, pointer, value,
                "holds " + std::to_string(value.items.size()) + " numbers; a vertex is [x, y]");
    return;
  }
  reader.readDouble(value.items[0], pointer + "/0", vertex.x);
  if (!reader.failed()) reader.readDouble(value.items[1], pointer + "/1", vertex.y);
}

void readDrawnLoad(Reader& reader, const JsonValue& value, const std::string& pointer,
                   DrawnLoad& load) {
  readRecord(reader, value, pointer, drawnLoadFields(), keysOf(drawnLoadFields(), {"vertices"}),
             {"id", "kind", "vertices"}, load,
             [&](const std::string& key, const JsonValue& item, const std::string& at) {
               if (key == "id") {
                 reader.readText(item, at, kLoadIdLength, load.id);
               } else if (key == "vertices") {
                 reader.readArray(item, at, [&](const JsonValue& vertex, const std::string& v) {
                   readVertex(reader, vertex, v, load.vertices.emplace_back());
                 });
               } else {
                 return false;
               }
               return true;
             });
}

void readDrain(Reader& reader, const JsonValue& value, const std::string& pointer,
               DrainInput& drain) {
  readRecord(reader, value, pointer, drainFields(), keysOf(drainFields()),
             requiredKeysOf(drainFields()), drain,
             [&](const std::string& key, const JsonValue& item, const std::string& at) {
               if (key != "id") return false;
               reader.readText(item, at, kDrainIdLength, drain.id);
               return true;
             });
}

// A reading as an array of two numbers, [time, settlement].
void readReading(Reader& reader, const JsonValue& value, const std::string& pointer,
                 PlateReading& reading) {
  if (!reader.isType(value, Type::kArray, pointer, "an array of two numbers [time, settlement]"))
    return;
  if (value.items.size() != 2) {
    reader.fail(kUnreadable, pointer, value,
                "holds " + std::to_string(value.items.size()) +
                    " numbers; a reading is [time, settlement]");
    return;
  }
  reader.readDouble(value.items[0], pointer + "/0", reading.time);
  if (!reader.failed()) reader.readDouble(value.items[1], pointer + "/1", reading.settlement);
}

void readPlate(Reader& reader, const JsonValue& value, const std::string& pointer,
               PlateInput& plate) {
  readRecord(reader, value, pointer, plateFields(), keysOf(plateFields(), {"readings"}),
             {"id", "point", "readings"}, plate,
             [&](const std::string& key, const JsonValue& item, const std::string& at) {
               if (key == "id") {
                 reader.readText(item, at, kPlateIdLength, plate.id);
               } else if (key == "readings") {
                 reader.readArray(item, at, [&](const JsonValue& reading, const std::string& r) {
                   readReading(reader, reading, r, plate.readings.emplace_back());
                 });
               } else {
                 return false;
               }
               return true;
             });
}

// A list of numbers.
void readNumbers(Reader& reader, const JsonValue& value, const std::string& pointer,
                 std::vector<double>& numbers) {
  reader.readArray(value, pointer, [&](const JsonValue& item, const std::string& at) {
    reader.readDouble(item, at, numbers.emplace_back());
  });
}

void readTime(Reader& reader, const JsonValue& value, TimeRequest& time) {
  readRecord(reader, value, "/time", timeFields(),
             keysOf(timeFields(), {"times", "degrees", "isochrone_times"}), {}, time,
             [&](const std::string& key, const JsonValue& item, const std::string& at) {
               if (key == "times")
                 readNumbers(reader, item, at, time.times);
               else if (key == "degrees")
                 readNumbers(reader, item, at, time.degrees);
               else if (key == "isochrone_times")
                 readNumbers(reader, item, at, time.isochroneTimes);
               else
                 return false;
               return true;
             });
}

// Two whole numbers [a, b].
void readIntegerPair(Reader& reader, const JsonValue& value, const std::string& pointer,
                     std::int32_t& first, std::int32_t& second) {
  if (!reader.isType(value, Type::kArray, pointer, "an array of two whole numbers")) return;
  if (value.items.size() != 2) {
    reader.fail(
        kUnreadable, pointer, value,
        std::string("holds ") + std::to_string(value.items.size()) + " numbers; it needs two");
    return;
  }
  reader.readInteger(value.items[0], pointer + "/0", first);
  if (!reader.failed()) reader.readInteger(value.items[1], pointer + "/1", second);
}

void readGrid(Reader& reader, const JsonValue& value, const std::string& pointer, MapRequest& map) {
  map.kind = kMapGrid;
  reader.readObject(value, pointer, {"origin", "spacing", "counts", "rotation"},
                    {"origin", "spacing", "counts"},
                    [&](const std::string& key, const JsonValue& item, const std::string& at) {
                      PlanVertex pair{};
                      if (key == "origin") {
                        readVertex(reader, item, at, pair);
                        map.originX = pair.x;
                        map.originY = pair.y;
                      } else if (key == "spacing") {
                        readVertex(reader, item, at, pair);
                        map.spacingX = pair.x;
                        map.spacingY = pair.y;
                      } else if (key == "counts") {
                        readIntegerPair(reader, item, at, map.countX, map.countY);
                      } else {
                        reader.readDouble(item, at, map.rotation);
                      }
                    });
}

void readSection(Reader& reader, const JsonValue& value, const std::string& pointer,
                 MapSection& section) {
  reader.readObject(value, pointer, {"id", "from", "to"}, {"id", "from", "to"},
                    [&](const std::string& key, const JsonValue& item, const std::string& at) {
                      if (key == "id")
                        reader.readText(item, at, kMapSectionIdLength, section.id);
                      else
                        readVertex(reader, item, at, key == "from" ? section.from : section.to);
                    });
}

// The map: exactly one of a grid and a list of points.
void readMap(Reader& reader, const JsonValue& value, std::optional<MapRequest>& map) {
  MapRequest& read = map.emplace();
  bool grid = false;
  bool list = false;
  reader.readObject(
      value, "/map", {"grid", "points", "start_layer", "sections"}, {},
      [&](const std::string& key, const JsonValue& item, const std::string& at) {
        if (key == "grid") {
          grid = true;
          readGrid(reader, item, at, read);
        } else if (key == "points") {
          list = true;
          read.kind = kMapList;
          reader.readArray(item, at, [&](const JsonValue& point, const std::string& p) {
            readVertex(reader, point, p, read.points.emplace_back());
          });
        } else if (key == "start_layer") {
          reader.readInteger(item, at, read.startLayer);
        } else {
          reader.readArray(item, at, [&](const JsonValue& section, const std::string& s) {
            readSection(reader, section, s, read.sections.emplace_back());
          });
        }
      });
  if (reader.failed() || grid != list) return;
  reader.fail(kUnreadable, "/map", value,
              grid ? "holds both \"grid\" and \"points\": a map is one or the other"
                   : "lacks \"grid\" or \"points\": a map is one or the other");
}

// Reads a list of records with readItem(reader, value, pointer, record).
template <typename Record, typename ReadItem>
void readList(Reader& reader, const JsonValue& value, const std::string& pointer,
              std::vector<Record>& records, ReadItem readItem) {
  reader.readArray(value, pointer, [&](const JsonValue& item, const std::string& at) {
    readItem(reader, item, at, records.emplace_back());
  });
}

// A limit: a number, the value the engineer sets, or {"criterion": name}.
void readLimit(Reader& reader, const JsonValue& value, const std::string& pointer,
               DistortionLimit& limit) {
  if (value.type == Type::kNumber) {
    reader.readDouble(value, pointer, limit.value.emplace());
    return;
  }
  if (value.type != Type::kObject) {
    reader.wrongType(pointer, value, "a number or an object {\"criterion\": name}");
    return;
  }
  reader.readObject(value, pointer, {"criterion"}, {"criterion"},
                    [&](const std::string&, const JsonValue& item, const std::string& at) {
                      reader.readText(item, at, kCriterionNameLength, limit.criterion);
                    });
}

void readLimits(Reader& reader, const JsonValue& value, const std::string& pointer,
                DistortionLimits& limits) {
  reader.readObject(value, pointer,
                    {"angular_distortion", "relative_deflection", "hogging_deflection"}, {},
                    [&](const std::string& key, const JsonValue& item, const std::string& at) {
                      readLimit(reader, item, at,
                                key == "angular_distortion"    ? limits.angularDistortion
                                : key == "relative_deflection" ? limits.relativeDeflection
                                                               : limits.hoggingDeflection);
                    });
}

// A check's points, by their 1-based positions among the problem's points.
void readPointNumbers(Reader& reader, const JsonValue& value, const std::string& pointer,
                      std::vector<std::int32_t>& points) {
  reader.readArray(value, pointer, [&](const JsonValue& item, const std::string& at) {
    reader.readInteger(item, at, points.emplace_back());
  });
}

// A pair, or a line's or a footprint's points: an id, the points, and limits of its own; a
// pair may name a footprint whose tilt it removes.
template <typename Check>
void readCheck(Reader& reader, const JsonValue& value, const std::string& pointer, Check& check) {
  std::vector<std::string_view> keys = {"id", "points", "limits"};
  if constexpr (std::is_same_v<Check, DistortionPair>) keys.push_back("tilt_of");
  reader.readObject(value, pointer, keys, {"id", "points"},
                    [&](const std::string& key, const JsonValue& item, const std::string& at) {
                      if (key == "id") {
                        reader.readText(item, at, kDistortionIdLength, check.id);
                      } else if (key == "points") {
                        readPointNumbers(reader, item, at, check.points);
                      } else if (key == "limits") {
                        readLimits(reader, item, at, check.limits);
                      } else if constexpr (std::is_same_v<Check, DistortionPair>) {
                        reader.readText(item, at, kDistortionIdLength, check.tiltOf);
                      }
                    });
}

void readDistortion(Reader& reader, const JsonValue& value, DistortionRequest& request) {
  reader.readObject(value, "/distortion", {"limits", "pairs", "lines", "footprints"}, {},
                    [&](const std::string& key, const JsonValue& item, const std::string& at) {
                      if (key == "limits")
                        readLimits(reader, item, at, request.limits);
                      else if (key == "pairs")
                        readList(reader, item, at, request.pairs, readCheck<DistortionPair>);
                      else if (key == "lines")
                        readList(reader, item, at, request.lines, readCheck<DistortionPoints>);
                      else
                        readList(reader, item, at, request.footprints, readCheck<DistortionPoints>);
                    });
}

void readTitle(Reader& reader, const JsonValue& value, Problem& problem) {
  if (!reader.isType(value, Type::kArray, "/title", "an array of two strings")) return;
  if (value.items.size() != problem.title.size()) {
    reader.fail(kUnreadable, "/title", value,
                "holds " + std::to_string(value.items.size()) +
                    " lines; a title has two, either of them \"\"");
    return;
  }
  for (std::size_t line = 0; line < problem.title.size(); ++line)
    reader.readText(value.items[line], "/title/" + std::to_string(line), kTitleLength,
                    problem.title[line]);
}

// A units object must name the units of the unit system, or leave them out.
void checkUnits(Reader& reader, const JsonValue& value, std::int32_t unitSystem) {
  const DocumentUnits& units = documentUnits(unitSystem);
  reader.readObject(value, "/units", {"length", "pressure", "unit_weight", "pile_load", "strain"},
                    {}, [&](const std::string& key, const JsonValue& item, const std::string& at) {
                      if (!reader.isType(item, Type::kString, at, "a string")) return;
                      for (const UnitEntry& entry : kUnitEntries)
                        if (entry.key == key && item.text != units.*entry.unit)
                          reader.fail(kOutOfRange, at, item,
                                      "does not agree with unit system " +
                                          std::string(unitSystemName(unitSystem)) +
                                          ", whose unit here is \"" +
                                          std::string(units.*entry.unit) + "\"");
                    });
}

void readDocument(Reader& reader, const JsonValue& root, Problem& problem) {
  const JsonValue* units = nullptr;
  reader.readObject(root, "",
                    {"format",
                     "version",
                     "title",
                     "unit_system",
                     "units",
                     "layers",
                     "curves",
                     "points",
                     "areas",
                     "pile_load_depth_mode",
                     "piles",
                     "groundwater",
                     "water_table_depth",
                     "water_unit_weight",
                     "loads",
                     "stress_method",
                     "westergaard_poisson_ratio",
                     "time",
                     "drains",
                     "plates",
                     "distortion",
                     "map"},
                    {"format", "version", "unit_system"},
                    [&](const std::string& key, const JsonValue& value, const std::string& at) {
                      if (key == "format") {
                        if (reader.isType(value, Type::kString, at, "\"veldor-problem\"") &&
                            value.text != kFormatName)
                          reader.fail(kUnreadable, at, value,
                                      "is not \"veldor-problem\": this is no problem "
                                      "document");
                      } else if (key == "version") {
                        std::int32_t version = 0;
                        reader.readInteger(value, at, version);
                        if (!reader.failed() && version != kFormatVersion)
                          reader.fail(kOutOfRange, at, value,
                                      "is not 1, the version this library reads");
                      } else if (key == "title") {
                        readTitle(reader, value, problem);
                      } else if (key == "unit_system") {
                        if (!reader.isType(value, Type::kString, at, "\"US\" or \"SI\"")) return;
                        problem.unitSystem = unitSystemNamed(value.text);
                        if (problem.unitSystem == 0)
                          reader.fail(kOutOfRange, at, value, "is neither \"US\" nor \"SI\"");
                      } else if (key == "units") {
                        units = &value;
                      } else if (key == "layers") {
                        readList(reader, value, at, problem.layers, readLayer);
                      } else if (key == "curves") {
                        readList(reader, value, at, problem.curves, readCurve);
                      } else if (key == "points") {
                        readList(reader, value, at, problem.points, readPoint);
                      } else if (key == "areas") {
                        readList(reader, value, at, problem.areas, readArea);
                      } else if (key == "piles") {
                        readList(reader, value, at, problem.piles, readPile);
                      } else if (key == "loads") {
                        readList(reader, value, at, problem.drawnLoads, readDrawnLoad);
                      } else if (key == "drains") {
                        readList(reader, value, at, problem.drains, readDrain);
                      } else if (key == "time") {
                        readTime(reader, value, problem.time);
                      } else if (key == "plates") {
                        readList(reader, value, at, problem.plates, readPlate);
                      } else if (key == "distortion") {
                        readDistortion(reader, value, problem.distortion);
                      } else if (key == "map") {
                        readMap(reader, value, problem.map);
                      } else {
                        readTableValue(reader, problemFields(), key, value, at, problem);
                      }
                    });
  if (!reader.failed() && units != nullptr) checkUnits(reader, *units, problem.unitSystem);
}

}  // namespace

std::variant<Problem, DocumentError> readProblemJson(std::string_view document) {
  ParsedDocument parsed = parseJson(document);
  if (parsed.error)
    return DocumentError{kUnreadable,          "", parsed.error->line,
                         parsed.error->column, "", "is no JSON: " + parsed.error->message};
  Reader reader(document);
  Problem problem;
  readDocument(reader, parsed.root, problem);
  if (reader.error) return std::move(*reader.error);
  return problem;
}

std::variant<DistortionRequest, DocumentError> readDistortionJson(std::string_view object) {
  ParsedDocument parsed = parseJson(object);
  if (parsed.error)
    return DocumentError{kUnreadable,
                         "/distortion",
                         parsed.error->line,
                         parsed.error->column,
                         "",
                         "is no JSON: " + parsed.error->message};
  Reader reader(object);
  DistortionRequest request;
  readDistortion(reader, parsed.root, request);
  if (reader.error) return std::move(*reader.error);
  return request;
}

std::variant<std::optional<MapRequest>, DocumentError> readMapJson(std::string_view object) {
  ParsedDocument parsed = parseJson(object);
  if (parsed.error)
    return DocumentError{kUnreadable,          "/map", parsed.error->line,
                         parsed.error->column, "",     "is no JSON: " + parsed.error->message};
  const JsonValue& root = parsed.root;
  const bool empty = root.type == JsonValue::Type::kNull ||
                     (root.type == JsonValue::Type::kObject && root.members.empty());
  if (empty) return std::optional<MapRequest>();
  Reader reader(object);
  std::optional<MapRequest> map;
  readMap(reader, root, map);
  if (reader.error) return std::move(*reader.error);
  return map;
}

}  // namespace veldor::problem_json
