/*
 * Turns a Problem, or its distortion or map part alone, into the text of a JSON problem document.
 * The text is built by joining strings in a fixed member order. Every value passes through
 * Writer's quoted, number or integerText. When one of them meets a value JSON cannot hold, it
 * reports it to the Writer's refusal and puts a placeholder in its place, so writing always runs
 * to the end. Records that have a field table are written by members and value, and a
 * caller-supplied special can take over single keys. Each public function writes everything first,
 * then returns the refusal's issue if there is one, otherwise the text.
 */
#include "problem_json/problem_json_writer.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "model/problem_fields.h"
#include "problem_json/document_names.h"
#include "problem_json/document_units.h"
#include "veldor/veldor.h"

namespace veldor::problem_json {

namespace {

// Builds the document, keeping the first value it cannot hold.
class Writer {
 public:
  // The document being built. list appends to it directly, while the other helpers return strings
  // that their caller appends.
  std::string text;
  // Every refusing helper reports here. The public functions read refusal.issue only after all
  // writing is done.
  FirstRefusal refusal;

  // A JSON string; a text that is not UTF-8 is refused.
  std::string quoted(const std::string& value, ItemKind kind, std::size_t position,
                     const std::string& field) {
    // nlohmann's dump throws type_error on a string that is not valid UTF-8. The placeholder
    // "\"\"" keeps the document well formed while writing goes on.
    try {
      return nlohmann::json(value).dump();
    } catch (const nlohmann::json::type_error&) {
      refusal.refuse(kind, position, field, "", "is not UTF-8 text, which a JSON document needs");
      return "\"\"";
    }
  }

  // The shortest text that reads back to the same float or double; infinities and NaN are
  // refused.
  template <typename Real>
  std::string number(Real value, ItemKind kind, std::size_t position, const std::string& field) {
    // The buffer of 32 characters holds the shortest round-trip form of any float or double.
    // Conversion happens before the finiteness test so that a refused infinity or NaN is reported
    // by its own text, and "0" stands in for it.
    char digits[32];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    if (!std::isfinite(value)) {
      refusal.refuse(kind, position, field, std::string(digits, end),
                     "is no finite number, which a JSON document cannot hold");
      return "0";
    }
    return {digits, end};
  }

  // The text of one value of a record from its field table; nothing for an optional value
  // at its default, which the document leaves out.
  template <typename Record>
  std::optional<std::string> value(const Record& record, const Field<Record>& field, ItemKind kind,
                                   std::size_t position) {
    // One value-initialised record per Record type serves as the defaults. For example, an
    // optional integer field whose default is 0 and whose record holds 0 gives nullopt, so members
    // leaves its key out.
    static const Record kDefaults{};
    const std::string key(field.key);
    if (const auto* integer = std::get_if<std::int32_t Record::*>(&field.member)) {
      const std::int32_t whole = record.*(*integer);
      if (field.optional && whole == kDefaults.*(*integer)) return std::nullopt;
      return integerText(whole, kind, position, key);
    }
    if (const auto* real = std::get_if<float Record::*>(&field.member))
      return number(record.*(*real), kind, position, key);
    // Optional doubles are compared by their bits, so -0.0 against a default of 0.0 is still
    // written. Float and string values are written whatever they hold.
    if (const auto* precise = std::get_if<double Record::*>(&field.member)) {
      const double given = record.*(*precise);
      if (field.optional && std::bit_cast<std::uint64_t>(given) ==
                                std::bit_cast<std::uint64_t>(kDefaults.*(*precise)))
        return std::nullopt;
      return number(given, kind, position, key);
    }
    return quoted(record.*std::get<std::string Record::*>(field.member), kind, position, key);
  }

  // One record's values as "key": value pairs on one line, from its field table; special
  // gives the text of the keys it writes itself, or nothing to write them from the table.
  template <typename Record, typename Special>
  std::string members(const Record& record, std::span<const Field<Record>> fields, ItemKind kind,
                      std::size_t position, Special special) {
    // special decides per key. nullopt means write the key from the table, "" means leave the key
    // out, and any other text is written as the value. For example, curveText returns "" for
    // slope_percent when a curve has pairs.
    std::string line;
    for (const Field<Record>& field : fields) {
      const std::string key(field.key);
      std::optional<std::string> text = special(key);
      if (text && text->empty()) continue;
      if (!text) text = value(record, field, kind, position);
      if (!text) continue;
      // The ", " separator goes only between pairs that are actually written, so skipped keys
      // leave no stray commas.
      line += (line.empty() ? "" : ", ") + ("\"" + key + "\": ") + *text;
    }
    return line;
  }

  // A whole number as written, as a name or as false or true, by its key.
  std::string integerText(std::int32_t whole, ItemKind kind, std::size_t position,
                          const std::string& key) {
    // A key that has names is written as the quoted name of its value. A value without a name is
    // refused and written as "" so the document stays well formed.
    if (const std::span<const NamedValue> names = namesOfKey(key); !names.empty()) {
      if (const auto name = nameOf(names, whole)) {
        std::string text = "\"";
        text += *name;
        return text += '"';
      }
      refusal.refuse(kind, position, key, std::to_string(whole),
                     "has no name in a JSON document, which names " + listOf(names));
      return "\"\"";
    }
    // A flag key is written as false for 0 and true otherwise. Any value other than 0 or 1 is
    // refused but still written as true.
    if (isFlagKey(key)) {
      if (whole != 0 && whole != 1)
        refusal.refuse(kind, position, key, std::to_string(whole),
                       "is neither 0 nor 1, which a JSON document writes as false or true");
      return whole == 0 ? "false" : "true";
    }
    return std::to_string(whole);
  }

  // A list as a JSON array, one item a line; item(i) gives the text of item i.
  template <typename Item>
  void list(std::string_view key, std::size_t count, Item item, bool last = false) {
    // The array is opened on the key's line and each item goes on its own line. For example, count
    // 2 gives `"k": [`, then item 0 followed by a comma, then item 1, then the closing `]` with a
    // trailing comma. A count of 0 gives `[]`. last drops the trailing comma and is passed only
    // for piles, the final member of the document.
    text += "  \"" + std::string(key) + "\": [";
    for (std::size_t i = 0; i < count; ++i) text += (i == 0 ? "\n" : ",\n") + item(i);
    text += count == 0 ? "]" : "\n  ]";
    text += last ? "\n" : ",\n";
  }
};

// A special that leaves every key to the field table.
constexpr auto kFromTable = [](const std::string&) -> std::optional<std::string> {
  return std::nullopt;
};

// Each pair is written with its strain and pressure. Their refusal fields number the pairs from 1,
// as in pairs/1/strain_percent.
std::string curveText(Writer& writer, const CurveInput& curve, std::size_t c) {
  std::string pairs;
  for (std::size_t k = 0; k < curve.pairs.size(); ++k) {
    const std::string field = "pairs/" + std::to_string(k + 1) + "/";
    pairs += (k == 0 ? "\n" : ",\n");
    pairs +=
        "      {\"strain_percent\": " +
        writer.number(curve.pairs[k].strainPercent, ItemKind::kCurve, c, field + "strain_percent") +
        ", \"pressure\": " +
        writer.number(curve.pairs[k].pressure, ItemKind::kCurve, c, field + "pressure") + "}";
  }
  // A curve with pairs is tabulated and its slope unused; one without is its slope.
  const std::string values =
      writer.members(curve, curveFields(), ItemKind::kCurve, c,
                     [&](const std::string& key) -> std::optional<std::string> {
                       if (key == "slope_percent" && !curve.pairs.empty()) return "";
                       return std::nullopt;
                     });
  // A curve without pairs gets no "pairs" key at all, not an empty array.
  if (curve.pairs.empty()) return "    {" + values + "}";
  return "    {" + values + ", \"pairs\": [" + pairs + "\n    ]}";
}

// A list of pairs of numbers [a, b], as `key`/k/0 and `key`/k/1 of record i of a kind.
template <typename Pair>
std::string pairsText(Writer& writer, const std::vector<Pair>& pairs, double Pair::*first,
                      double Pair::*second, ItemKind kind, std::size_t i, const char* key) {
  // The pointers to members pick which two doubles of each item form [a, b]. For example, the y of
  // the third vertex is refused as vertices/2/1. An empty vector gives [].
  std::string text;
  for (std::size_t k = 0; k < pairs.size(); ++k) {
    std::string field = key;
    field += "/" + std::to_string(k) + "/";
    text += k == 0 ? "[" : ", [";
    text += writer.number(pairs[k].*first, kind, i, field + "0");
    text += ", ";
    text += writer.number(pairs[k].*second, kind, i, field + "1");
    text += "]";
  }
  return '[' + text + ']';
}

std::string drawnLoadText(Writer& writer, const DrawnLoad& load, std::size_t i) {
  return "    {" + writer.members(load, drawnLoadFields(), ItemKind::kLoad, i, kFromTable) +
         ", \"vertices\": " +
         pairsText(writer, load.vertices, &PlanVertex::x, &PlanVertex::y, ItemKind::kLoad, i,
                   "vertices") +
         "}";
}

// Every number here is reported as a time value at position 0, under key/k.
std::string numbersText(Writer& writer, const std::vector<double>& numbers, const char* key) {
  std::string text;
  for (std::size_t k = 0; k < numbers.size(); ++k) {
    std::string field = key;
    field += '/';
    field += std::to_string(k);
    if (k > 0) text += ", ";
    text += writer.number(numbers[k], ItemKind::kTime, 0, field);
  }
  return '[' + text + ']';
}

// The time object, or nothing for a problem that leaves every value of it at its default.
std::string timeText(Writer& writer, const TimeRequest& time) {
  // The table values come first. Each list is added only when it is non-empty, and the separator
  // depends on whether anything has been written yet. This holds even when the table wrote nothing
  // because every optional value was at its default.
  std::string values = writer.members(time, timeFields(), ItemKind::kTime, 0, kFromTable);
  const std::pair<const char*, const std::vector<double>*> lists[] = {
      {"times", &time.times},
      {"degrees", &time.degrees},
      {"isochrone_times", &time.isochroneTimes}};
  for (const auto& [key, numbers] : lists) {
    if (numbers->empty()) continue;
    values += values.empty() ? "\"" : ", \"";
    values += key;
    values += "\": ";
    values += numbersText(writer, *numbers, key);
  }
  return values.empty() ? values : "  \"time\": {" + values + "},\n";
}

std::string plateText(Writer& writer, const PlateInput& plate, std::size_t i) {
  return "    {" + writer.members(plate, plateFields(), ItemKind::kPlate, i, kFromTable) +
         ", \"readings\": " +
         pairsText(writer, plate.readings, &PlateReading::time, &PlateReading::settlement,
                   ItemKind::kPlate, i, "readings") +
         "}";
}

// A limit as a number or {"criterion": name}; nothing for a limit not given.
std::string limitText(Writer& writer, const DistortionLimit& limit, const std::string& field) {
  // A criterion takes precedence over a number. This is called only for limits whose given() is
  // true.
  if (!limit.criterion.empty())
    return "{\"criterion\": " +
           writer.quoted(limit.criterion, ItemKind::kProblem, 0, field + "/criterion") + "}";
  return writer.number(*limit.value, ItemKind::kProblem, 0, field);
}

// The limits given, as an object; nothing when none is.
std::string limitsText(Writer& writer, const DistortionLimits& limits, const std::string& field) {
  // The limits are written in this fixed order. Each gets a field such as
  // distortion/limits/angular_distortion for its refusals.
  const std::pair<const char*, const DistortionLimit*> entries[] = {
      {"angular_distortion", &limits.angularDistortion},
      {"relative_deflection", &limits.relativeDeflection},
      {"hogging_deflection", &limits.hoggingDeflection}};
  std::string text;
  for (const auto& [key, limit] : entries) {
    if (!limit->given()) continue;
    text += text.empty() ? "{\"" : ", \"";
    text += key;
    text += "\": " + limitText(writer, *limit, field + "/" + key);
  }
  return text.empty() ? text : text + "}";
}

// One check on a line: its id, its points, the footprint whose tilt a pair removes, its limits.
std::string checkText(Writer& writer, const std::string& id,
                      const std::vector<std::int32_t>& points, const std::string& tiltOf,
                      const DistortionLimits& limits, const std::string& field) {
  // Points are written as plain integers with no refusal. tilt_of appears only when it is
  // non-empty, and limits only when at least one is given.
  std::string text = "      {\"id\": " + writer.quoted(id, ItemKind::kProblem, 0, field + "/id");
  text += ", \"points\": [";
  for (std::size_t k = 0; k < points.size(); ++k)
    text += (k == 0 ? "" : ", ") + std::to_string(points[k]);
  text += "]";
  if (!tiltOf.empty())
    text += ", \"tilt_of\": " + writer.quoted(tiltOf, ItemKind::kProblem, 0, field + "/tilt_of");
  const std::string own = limitsText(writer, limits, field + "/limits");
  if (!own.empty()) text += ", \"limits\": " + own;
  return text + "}";
}

// The distortion object, its members indented as in the document; "" for a problem without
// checks or limits.
std::string distortionObject(Writer& writer, const DistortionRequest& request) {
  // The limits are written before the emptiness test because a request with no checks but some
  // limits still needs an object.
  const std::string limits = limitsText(writer, request.limits, "distortion/limits");
  if (request.empty() && limits.empty()) return "";
  std::vector<std::string> members;
  if (!limits.empty()) members.push_back("    \"limits\": " + limits);
  // Unlike Writer::list, this local list leaves out an empty list entirely and indents one level
  // deeper. Each item gets a field such as distortion/pairs/0.
  const auto list = [&](const char* key, std::size_t count, const auto& item) {
    if (count == 0) return;
    std::string text = "    \"" + std::string(key) + "\": [";
    for (std::size_t i = 0; i < count; ++i)
      text += (i == 0 ? "\n" : ",\n") +
              item(i, "distortion/" + std::string(key) + "/" + std::to_string(i));
    members.push_back(text + "\n    ]");
  };
  list("pairs", request.pairs.size(), [&](std::size_t i, const std::string& field) {
    const DistortionPair& pair = request.pairs[i];
    return checkText(writer, pair.id, pair.points, pair.tiltOf, pair.limits, field);
  });
  // Builds the item function for lines and footprints. These are written like pairs but without
  // tilt_of.
  const auto points = [&](const std::vector<DistortionPoints>& checks) {
    return [&](std::size_t i, const std::string& field) {
      return checkText(writer, checks[i].id, checks[i].points, "", checks[i].limits, field);
    };
  };
  list("lines", request.lines.size(), points(request.lines));
  list("footprints", request.footprints.size(), points(request.footprints));
  // The members are joined with ",\n" and the last one gets no comma. The closing brace is
  // indented to sit inside the whole document.
  std::string text = "{\n";
  for (std::size_t k = 0; k < members.size(); ++k)
    text += members[k] + (k + 1 < members.size() ? ",\n" : "\n");
  return text + "  }";
}

std::string distortionText(Writer& writer, const DistortionRequest& request) {
  const std::string object = distortionObject(writer, request);
  // The key and trailing comma are added only around a non-empty object, so a problem without
  // distortion writes nothing here.
  return object.empty() ? object : "  \"distortion\": " + object + ",\n";
}

std::string vertexText(Writer& writer, const PlanVertex& vertex, const std::string& field) {
  // A vertex is written as [x, y], refused as field/0 or field/1.
  return "[" + writer.number(vertex.x, ItemKind::kMap, 0, field + "/0") + ", " +
         writer.number(vertex.y, ItemKind::kMap, 0, field + "/1") + "]";
}

// The map object alone: a grid or a list of points, its start layer and its sections.
std::string mapObject(Writer& writer, const MapRequest& map) {
  std::string text = "{";
  // A list kind writes points. Any other kind is written as a grid, and a kind that is not
  // kMapGrid is refused but still produces grid text.
  if (map.kind == kMapList) {
    text += "\"points\": [";
    for (std::size_t k = 0; k < map.points.size(); ++k) {
      text += k == 0 ? "\n    " : ",\n    ";
      text += vertexText(writer, map.points[k], std::string("points/") + std::to_string(k));
    }
    text += "\n  ]";
  } else {
    if (map.kind != kMapGrid)
      writer.refusal.refuse(ItemKind::kMap, 0, "kind", std::to_string(map.kind),
                            "is neither 1 (a grid) nor 2 (a list of points)");
    text +=
        "\"grid\": {\"origin\": " + vertexText(writer, {map.originX, map.originY}, "grid/origin") +
        ", \"spacing\": " + vertexText(writer, {map.spacingX, map.spacingY}, "grid/spacing") +
        std::string(", \"counts\": [") + std::to_string(map.countX) + ", " +
        std::to_string(map.countY) +
        "], \"rotation\": " + writer.number(map.rotation, ItemKind::kMap, 0, "grid/rotation") + "}";
  }
  // start_layer is always written, while sections appear only when there are some.
  text += std::string(", \"start_layer\": ") + std::to_string(map.startLayer);
  if (!map.sections.empty()) {
    text += ", \"sections\": [";
    for (std::size_t k = 0; k < map.sections.size(); ++k) {
      const MapSection& section = map.sections[k];
      const std::string at = std::string("sections/") + std::to_string(k);
      text += k == 0 ? "\n    {\"id\": " : ",\n    {\"id\": ";
      text += writer.quoted(section.id, ItemKind::kMap, 0, at + "/id");
      text += ", \"from\": " + vertexText(writer, section.from, at + "/from");
      text += ", \"to\": " + vertexText(writer, section.to, at + "/to") + "}";
    }
    text += "\n  ]";
  }
  return text + "}";
}

std::string mapText(Writer& writer, const MapRequest& map) {
  // Called only when the problem has a map. The trailing comma is safe because piles always
  // follows.
  return "  \"map\": " + mapObject(writer, map) + ",\n";
}

}  // namespace

std::variant<std::string, Issue> writeProblemJson(const Problem& problem) {
  Writer writer;
  std::string& text = writer.text;
  // An unknown unit system is refused. Its name is empty, so it is written as "".
  const std::string_view system = unitSystemName(problem.unitSystem);
  if (system.empty())
    writer.refusal.refuse(ItemKind::kProblem, 0, "unit_system", std::to_string(problem.unitSystem),
                          "is neither 1 (US) nor 2 (SI)");
  text += "{\n  \"format\": \"" + std::string(kFormatName) + "\",\n";
  text += "  \"version\": " + std::to_string(kFormatVersion) + ",\n";
  text += "  \"title\": [\n";
  for (std::size_t line = 0; line < problem.title.size(); ++line)
    text +=
        "    " +
        writer.quoted(problem.title[line], ItemKind::kProblem, 0, "title/" + std::to_string(line)) +
        (line + 1 < problem.title.size() ? ",\n" : "\n");
  text += "  ],\n";
  text += "  \"unit_system\": \"" + std::string(system) + "\",\n";
  const DocumentUnits& units = documentUnits(problem.unitSystem);
  text += "  \"units\": {";
  // Only the first entry, found by its key, gets no leading comma. The unit texts come from the
  // problem's unit system.
  for (const UnitEntry& entry : kUnitEntries)
    text += (entry.key == kUnitEntries[0].key ? "\"" : ", \"") + std::string(entry.key) + "\": \"" +
            std::string(units.*entry.unit) + "\"";
  text += "},\n";

  // Layers, curves, points and areas are always written, as [] when there are none.
  writer.list("layers", problem.layers.size(), [&](std::size_t j) {
    return "    {" +
           writer.members(problem.layers[j], layerFields(), ItemKind::kLayer, j, kFromTable) + "}";
  });
  writer.list("curves", problem.curves.size(),
              [&](std::size_t c) { return curveText(writer, problem.curves[c], c); });
  writer.list("points", problem.points.size(), [&](std::size_t p) {
    return "    {" +
           writer.members(problem.points[p], pointFields(), ItemKind::kPoint, p, kFromTable) + "}";
  });
  writer.list("areas", problem.areas.size(), [&](std::size_t i) {
    const AreaInput& area = problem.areas[i];
    return "    {" +
           writer.members(area, areaFields(), ItemKind::kArea, i,
                          [&](const std::string& key) -> std::optional<std::string> {
                            // Only the shape key is taken over and written as its name. An unknown
                            // shape is refused and written as "".
                            if (key != "shape") return std::nullopt;
                            const std::string_view shape = shapeName(area.shape);
                            if (shape.empty())
                              writer.refusal.refuse(ItemKind::kArea, i, "shape",
                                                    std::to_string(area.shape),
                                                    "is neither 1 (rectangle) nor 2 (circle)");
                            return "\"" + std::string(shape) + "\"";
                          }) +
           "}";
  });
  // Drawn loads go beyond the classic records: a problem without them is written as before.
  if (!problem.drawnLoads.empty())
    writer.list("loads", problem.drawnLoads.size(),
                [&](std::size_t i) { return drawnLoadText(writer, problem.drawnLoads[i], i); });
  // Drains and times go beyond the classic records too.
  if (!problem.drains.empty())
    writer.list("drains", problem.drains.size(), [&](std::size_t i) {
      return "    {" +
             writer.members(problem.drains[i], drainFields(), ItemKind::kDrain, i, kFromTable) +
             "}";
    });
  text += timeText(writer, problem.time);
  if (!problem.plates.empty())
    writer.list("plates", problem.plates.size(),
                [&](std::size_t i) { return plateText(writer, problem.plates[i], i); });
  text += distortionText(writer, problem.distortion);
  if (problem.map) text += mapText(writer, *problem.map);
  // The problem's own fields follow the lists. unit_system is skipped because it was written above
  // as a name. Each line ends with a comma, which piles, written last, makes valid.
  for (const Field<Problem>& field : problemFields()) {
    if (field.key == "unit_system") continue;
    if (const auto value = writer.value(problem, field, ItemKind::kProblem, 0))
      text += "  \"" + std::string(field.key) + "\": " + *value + ",\n";
  }
  writer.list(
      "piles", problem.piles.size(),
      [&](std::size_t j) {
        return "    {" +
               writer.members(problem.piles[j], pileFields(), ItemKind::kPile, j, kFromTable) + "}";
      },
      true);
  text += "}\n";
  // The text is complete even when something was refused, but only the issue is returned then.
  if (writer.refusal.issue) return std::move(*writer.refusal.issue);
  return std::move(text);
}

// The object is indented as inside the whole document. A request with no checks and no limits
// gives "{}".
std::variant<std::string, Issue> writeDistortionJson(const DistortionRequest& request) {
  Writer writer;
  std::string object = distortionObject(writer, request);
  if (writer.refusal.issue) return std::move(*writer.refusal.issue);
  return object.empty() ? std::string("{}\n") : object + "\n";
}

std::variant<std::string, Issue> writeMapJson(const std::optional<MapRequest>& map) {
  // No map gives "{}", which readMapJson reads back as no map.
  if (!map) return std::string("{}\n");
  Writer writer;
  std::string object = mapObject(writer, *map);
  if (writer.refusal.issue) return std::move(*writer.refusal.issue);
  return object + "\n";
}

}  // namespace veldor::problem_json
