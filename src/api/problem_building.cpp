// The building calls of the library interface: records added, changed, read back and removed
// by kind, index and field, and the problem checked without analysing it.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "api/api_run.h"
#include "api/call_guard.h"
#include "api/copy_values.h"
#include "api/data_checks.h"
#include "api/stop_details.h"
#include "engine/analyse_problem.h"
#include "input/map_layout.h"
#include "input/problem_checks.h"
#include "model/problem_fields.h"
#include "veldor/veldor_api.h"

namespace {

using veldor::api::copyOut;
using veldor::api::guarded;
using veldor::api::HandleLock;
using veldor::api::refusal;

constexpr std::int32_t kInvalid = VELDOR_STATUS_INVALID_ARGUMENT;
constexpr std::int32_t kInternalFailure = VELDOR_STATUS_INTERNAL_FAILURE;

// A change's effect on the stress increases already computed: kept unless it moves a load,
// a point or a layer boundary (an area's rigidity moves its pressures; the unit system a
// fill's, its unit weight times its height). When a load acts changes only the time pass,
// which splits the loads' stresses anew on every analysis. A problem with a rigid footing or
// an excavation keeps none (veldor_run::prepareBuiltProblem).
bool keepsStress(veldor::ItemKind kind, std::int32_t field) {
  switch (kind) {
    case veldor::ItemKind::kProblem:
      return field != VELDOR_UNIT_SYSTEM && field != VELDOR_PILE_LOAD_DEPTH_MODE &&
             field != VELDOR_STRESS_METHOD && field != VELDOR_WESTERGAARD_POISSON_RATIO;
    case veldor::ItemKind::kLayer:
      return field != VELDOR_LAYER_DEPTH_TO_BOTTOM;
    case veldor::ItemKind::kCurve:
      return true;
    case veldor::ItemKind::kPoint:
      return field == VELDOR_POINT_NUMBER || field == VELDOR_POINT_START_LAYER;
    case veldor::ItemKind::kArea:
      return field == VELDOR_AREA_ID || field >= VELDOR_AREA_APPLIED;
    case veldor::ItemKind::kPile:
      return field == VELDOR_PILE_NUMBER || field >= VELDOR_PILE_APPLIED;
    case veldor::ItemKind::kLoad:
      return field == VELDOR_LOAD_ID || field >= VELDOR_LOAD_APPLIED;
    case veldor::ItemKind::kDrain:
    case veldor::ItemKind::kTime:
    case veldor::ItemKind::kPlate:
    case veldor::ItemKind::kMap:
      return true;
  }
  return false;
}

bool validKind(std::int32_t kind) { return kind >= VELDOR_PROBLEM && kind <= VELDOR_PLATE; }

// Whether adding or removing a record of a kind leaves the stresses as they were: a curve
// loads nothing, and drains and plates change only the time pass.
bool movesNoStress(std::int32_t kind) {
  return kind == VELDOR_CURVE || kind == VELDOR_DRAIN || kind == VELDOR_PLATE;
}

// The kinds held as a single record at index 0.
bool singleRecord(std::int32_t kind) { return kind == VELDOR_PROBLEM || kind == VELDOR_TIME; }

// The list of the time request that `list` names; nullptr when none.
std::vector<double>* timeList(veldor::TimeRequest& request, std::int32_t list) {
  switch (list) {
    case VELDOR_TIME_TIMES:
      return &request.times;
    case VELDOR_TIME_DEGREES:
      return &request.degrees;
    case VELDOR_TIME_ISOCHRONE_TIMES:
      return &request.isochroneTimes;
    default:
      return nullptr;
  }
}

// Calls body with the records of a kind (a std::vector of its input type) and the table of
// their fields; returns what body returns, or onOther for the problem itself.
template <typename Result, typename Body>
Result withList(veldor::Problem& problem, veldor::ItemKind kind, Result onOther, Body body) {
  switch (kind) {
    case veldor::ItemKind::kLayer:
      return body(problem.layers, veldor::layerFields());
    case veldor::ItemKind::kCurve:
      return body(problem.curves, veldor::curveFields());
    case veldor::ItemKind::kPoint:
      return body(problem.points, veldor::pointFields());
    case veldor::ItemKind::kArea:
      return body(problem.areas, veldor::areaFields());
    case veldor::ItemKind::kPile:
      return body(problem.piles, veldor::pileFields());
    case veldor::ItemKind::kLoad:
      return body(problem.drawnLoads, veldor::drawnLoadFields());
    case veldor::ItemKind::kDrain:
      return body(problem.drains, veldor::drainFields());
    case veldor::ItemKind::kPlate:
      return body(problem.plates, veldor::plateFields());
    case veldor::ItemKind::kProblem:
    case veldor::ItemKind::kTime:
    case veldor::ItemKind::kMap:
      break;
  }
  return onOther;
}

// The member of `record` that field `code` names, found in `fields`; nullptr when none.
template <typename Record, typename Fields>
const veldor::FieldMember<Record>* memberOf(const Fields& fields, std::int32_t code) {
  for (const auto& field : fields)
    if (field.code == code) return &field.member;
  return nullptr;
}

// The record of a kind at a 1-based index, with its field, passed to body as (record,
// member); kInvalid when the kind, index or field names nothing.
template <typename Body>
std::int32_t withField(veldor::Problem& problem, std::int32_t kind, std::int32_t index,
                       std::int32_t field, Body body) {
  if (!validKind(kind)) return kInvalid;
  const auto itemKind = static_cast<veldor::ItemKind>(kind);
  if (itemKind == veldor::ItemKind::kProblem) {
    if (index != 0) return kInvalid;
    const auto* member = memberOf<veldor::Problem>(veldor::problemFields(), field);
    if (member == nullptr) return kInvalid;
    return body(problem, *member);
  }
  if (itemKind == veldor::ItemKind::kTime) {
    if (index != 0) return kInvalid;
    const auto* member = memberOf<veldor::TimeRequest>(veldor::timeFields(), field);
    if (member == nullptr) return kInvalid;
    return body(problem.time, *member);
  }
  return withList(problem, itemKind, kInvalid, [&](auto& list, const auto& fields) {
    using Record = typename std::decay_t<decltype(list)>::value_type;
    if (index < 1 || static_cast<std::size_t>(index) > list.size()) return kInvalid;
    const auto* member = memberOf<Record>(fields, field);
    if (member == nullptr) return kInvalid;
    return body(list[static_cast<std::size_t>(index - 1)], *member);
  });
}

// Sets a number into the member it names: a whole number within 32 bits for an integer, a
// finite number within the range of a float for a float (rounded to nearest), any finite
// number for a double; kInvalid for a text or another number.
template <typename Record>
std::int32_t setNumber(Record& record, const veldor::FieldMember<Record>& member, double value) {
  if (const auto* integer = std::get_if<std::int32_t Record::*>(&member)) {
    if (!(value >= -2147483648.0 && value <= 2147483647.0) || std::trunc(value) != value)
      return kInvalid;
    record.*(*integer) = static_cast<std::int32_t>(value);
    return 0;
  }
  if (const auto* real = std::get_if<float Record::*>(&member)) {
    // A value beyond the range of a float, or none, would leave the analysis without meaning.
    if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
      return kInvalid;
    record.*(*real) = static_cast<float>(value);
    return 0;
  }
  if (const auto* precise = std::get_if<double Record::*>(&member)) {
    if (!std::isfinite(value)) return kInvalid;
    record.*(*precise) = value;
    return 0;
  }
  return kInvalid;
}

template <typename Record>
std::int32_t getNumber(const Record& record, const veldor::FieldMember<Record>& member,
                       double& value) {
  if (const auto* integer = std::get_if<std::int32_t Record::*>(&member)) {
    value = record.*(*integer);
    return 0;
  }
  if (const auto* real = std::get_if<float Record::*>(&member)) {
    value = record.*(*real);
    return 0;
  }
  if (const auto* precise = std::get_if<double Record::*>(&member)) {
    value = record.*(*precise);
    return 0;
  }
  return kInvalid;
}

// A title line as a text field of the problem: 0 or 1, or -1 for another field.
int titleLine(std::int32_t kind, std::int32_t index, std::int32_t field) {
  if (kind != VELDOR_PROBLEM || index != 0) return -1;
  if (field == VELDOR_TITLE_1) return 0;
  if (field == VELDOR_TITLE_2) return 1;
  return -1;
}

// The findings of the checks of the data for a problem that no value stops.
std::vector<veldor_finding> findingsOf(const veldor::Problem& problem) {
  struct Discarded final : veldor::TextOutput {
    void writeLine(std::string_view) override {}
  } discarded;
  const veldor::RunOutputs outputs{discarded, discarded, discarded, discarded};
  veldor::ProblemData data;
  std::vector<veldor::Issue> issues;
  if (veldor::prepareProblem(problem, data, outputs, issues)) return {};
  return veldor::api::checkData(data);
}

veldor_issue issueRecord(const veldor::Issue& issue) {
  veldor_issue record{};
  record.status = issue.status;
  record.kind = static_cast<std::int32_t>(issue.kind);
  record.index = issue.index;
  veldor::api::copyText(record.item, issue.item());
  veldor::api::copyText(record.field, issue.field);
  veldor::api::copyText(record.value, issue.value);
  veldor::api::copyText(record.message, issue.message);
  return record;
}

veldor_issue findingRecord(const veldor_finding& finding) {
  veldor_issue record{};
  veldor::api::copyText(record.item, finding.item);
  veldor::api::copyText(record.field, finding.field);
  veldor::api::copyText(record.value, finding.value);
  veldor::api::copyText(record.message, finding.message);
  return record;
}

// Runs a change on the handle's problem under its lock and marks the handle changed when the
// change was made.
template <typename Change>
std::int32_t change(veldor_run* run, bool stressKept, Change body) {
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    const std::int32_t status = body(run->problem);
    if (status == 0) run->changed(stressKept);
    return status;
  });
}

}  // namespace

int32_t veldor_new_problem(veldor_run* run, int32_t unit_system) {
  if (unit_system != VELDOR_UNITS_US && unit_system != VELDOR_UNITS_SI) return kInvalid;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    veldor::Problem problem;
    problem.unitSystem = unit_system;
    run->adopt(std::move(problem));
    return 0;
  });
}

int32_t veldor_count(const veldor_run* run, int32_t kind) {
  if (!validKind(kind) && kind != VELDOR_MAP) return 0;
  return guarded<std::int32_t>(0, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return 0;
    if (kind == VELDOR_MAP) {
      if (!run->problem.map) return 0;
      const std::int64_t points = veldor::mapPointCount(*run->problem.map);
      return static_cast<std::int32_t>(std::clamp<std::int64_t>(points, 0, INT32_MAX));
    }
    auto& problem = const_cast<veldor::Problem&>(run->problem);
    return withList(problem, static_cast<veldor::ItemKind>(kind), 0,
                    [](auto& list, const auto&) { return static_cast<std::int32_t>(list.size()); });
  });
}

int32_t veldor_add(veldor_run* run, int32_t kind, int32_t* index) {
  if (!validKind(kind) || singleRecord(kind)) return kInvalid;
  return change(run, movesNoStress(kind), [&](veldor::Problem& problem) {
    return withList(problem, static_cast<veldor::ItemKind>(kind), kInvalid,
                    [&](auto& list, const auto&) {
                      list.emplace_back();
                      if (index != nullptr) *index = static_cast<std::int32_t>(list.size());
                      return 0;
                    });
  });
}

int32_t veldor_remove(veldor_run* run, int32_t kind, int32_t index) {
  if (!validKind(kind) || singleRecord(kind)) return kInvalid;
  return change(run, movesNoStress(kind), [&](veldor::Problem& problem) {
    return withList(problem, static_cast<veldor::ItemKind>(kind), kInvalid,
                    [&](auto& list, const auto&) {
                      if (index < 1 || static_cast<std::size_t>(index) > list.size())
                        return kInvalid;
                      list.erase(list.begin() + (index - 1));
                      return 0;
                    });
  });
}

int32_t veldor_set_value(veldor_run* run, int32_t kind, int32_t index, int32_t field,
                         double value) {
  const bool kept = validKind(kind) && keepsStress(static_cast<veldor::ItemKind>(kind), field);
  return change(run, kept, [&](veldor::Problem& problem) {
    return withField(problem, kind, index, field, [&](auto& record, const auto& member) {
      return setNumber(record, member, value);
    });
  });
}

int32_t veldor_get_value(const veldor_run* run, int32_t kind, int32_t index, int32_t field,
                         double* value) {
  if (value == nullptr) return kInvalid;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    auto& problem = const_cast<veldor::Problem&>(run->problem);
    return withField(problem, kind, index, field, [&](const auto& record, const auto& member) {
      return getNumber(record, member, *value);
    });
  });
}

int32_t veldor_set_text(veldor_run* run, int32_t kind, int32_t index, int32_t field,
                        const char* text) {
  if (text == nullptr) return kInvalid;
  return change(run, true, [&](veldor::Problem& problem) {
    if (const int line = titleLine(kind, index, field); line >= 0) {
      problem.title[static_cast<std::size_t>(line)] = text;
      return 0;
    }
    return withField(problem, kind, index, field, [&](auto& record, const auto& member) {
      using Record = std::decay_t<decltype(record)>;
      const auto* textMember = std::get_if<std::string Record::*>(&member);
      if (textMember == nullptr) return kInvalid;
      record.*(*textMember) = text;
      return 0;
    });
  });
}

size_t veldor_get_text(const veldor_run* run, int32_t kind, int32_t index, int32_t field,
                       char* buffer, size_t capacity) {
  return guarded<size_t>(0, [&]() -> size_t {
    const HandleLock lock(run);
    if (!lock.held()) return copyOut("", buffer, capacity);
    auto& problem = const_cast<veldor::Problem&>(run->problem);
    if (const int line = titleLine(kind, index, field); line >= 0)
      return copyOut(problem.title[static_cast<std::size_t>(line)], buffer, capacity);
    std::string text;
    withField(problem, kind, index, field, [&](const auto& record, const auto& member) {
      using Record = std::decay_t<decltype(record)>;
      const auto* textMember = std::get_if<std::string Record::*>(&member);
      if (textMember == nullptr) return kInvalid;
      text = record.*(*textMember);
      return 0;
    });
    return copyOut(text, buffer, capacity);
  });
}

int32_t veldor_set_curve_pairs(veldor_run* run, int32_t curve, const double* strain_percent,
                               const double* pressure, int32_t count) {
  if (count < 0 || (count > 0 && (strain_percent == nullptr || pressure == nullptr)))
    return kInvalid;
  return change(run, true, [&](veldor::Problem& problem) {
    if (curve < 1 || static_cast<std::size_t>(curve) > problem.curves.size()) return kInvalid;
    std::vector<veldor::CurvePair> pairs(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < pairs.size(); ++k)
      pairs[k] = {static_cast<float>(strain_percent[k]), static_cast<float>(pressure[k])};
    problem.curves[static_cast<std::size_t>(curve - 1)].pairs = std::move(pairs);
    return 0;
  });
}

int32_t veldor_get_curve_pair_values(const veldor_run* run, int32_t curve, double* strain_percent,
                                     double* pressure, int32_t capacity) {
  return guarded<std::int32_t>(0, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return 0;
    const veldor::Problem& problem = run->problem;
    if (curve < 1 || static_cast<std::size_t>(curve) > problem.curves.size()) return 0;
    const auto& pairs = problem.curves[static_cast<std::size_t>(curve - 1)].pairs;
    const auto count = static_cast<std::int32_t>(pairs.size());
    for (std::int32_t k = 0; k < count && k < capacity; ++k) {
      if (strain_percent != nullptr)
        strain_percent[k] = pairs[static_cast<std::size_t>(k)].strainPercent;
      if (pressure != nullptr) pressure[k] = pairs[static_cast<std::size_t>(k)].pressure;
    }
    return count;
  });
}

int32_t veldor_set_load_vertices(veldor_run* run, int32_t load, const double* x, const double* y,
                                 int32_t count) {
  if (count < 0 || (count > 0 && (x == nullptr || y == nullptr))) return kInvalid;
  for (int32_t k = 0; k < count; ++k)
    if (!std::isfinite(x[k]) || !std::isfinite(y[k])) return kInvalid;
  return change(run, false, [&](veldor::Problem& problem) {
    if (load < 1 || static_cast<std::size_t>(load) > problem.drawnLoads.size()) return kInvalid;
    std::vector<veldor::PlanVertex> vertices(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < vertices.size(); ++k) vertices[k] = {x[k], y[k]};
    problem.drawnLoads[static_cast<std::size_t>(load - 1)].vertices = std::move(vertices);
    return 0;
  });
}

int32_t veldor_get_load_vertices(const veldor_run* run, int32_t load, double* x, double* y,
                                 int32_t capacity) {
  return guarded<std::int32_t>(0, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return 0;
    const veldor::Problem& problem = run->problem;
    if (load < 1 || static_cast<std::size_t>(load) > problem.drawnLoads.size()) return 0;
    const auto& vertices = problem.drawnLoads[static_cast<std::size_t>(load - 1)].vertices;
    const auto count = static_cast<std::int32_t>(vertices.size());
    for (std::int32_t k = 0; k < count && k < capacity; ++k) {
      if (x != nullptr) x[k] = vertices[static_cast<std::size_t>(k)].x;
      if (y != nullptr) y[k] = vertices[static_cast<std::size_t>(k)].y;
    }
    return count;
  });
}

int32_t veldor_set_time_list(veldor_run* run, int32_t list, const double* values, int32_t count) {
  if (count < 0 || (count > 0 && values == nullptr)) return kInvalid;
  for (int32_t k = 0; k < count; ++k)
    if (!std::isfinite(values[k])) return kInvalid;
  return change(run, true, [&](veldor::Problem& problem) {
    std::vector<double>* target = timeList(problem.time, list);
    if (target == nullptr) return kInvalid;
    target->assign(values, values + count);
    return 0;
  });
}

int32_t veldor_get_time_list(const veldor_run* run, int32_t list, double* out, int32_t capacity) {
  return guarded<std::int32_t>(0, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return 0;
    auto& request = const_cast<veldor::TimeRequest&>(run->problem.time);
    const std::vector<double>* values = timeList(request, list);
    return values == nullptr ? 0 : veldor::api::copyValues(*values, out, capacity);
  });
}

int32_t veldor_set_plate_readings(veldor_run* run, int32_t plate, const double* times,
                                  const double* settlements, int32_t count) {
  if (count < 0 || (count > 0 && (times == nullptr || settlements == nullptr))) return kInvalid;
  for (int32_t k = 0; k < count; ++k)
    if (!std::isfinite(times[k]) || !std::isfinite(settlements[k])) return kInvalid;
  return change(run, true, [&](veldor::Problem& problem) {
    if (plate < 1 || static_cast<std::size_t>(plate) > problem.plates.size()) return kInvalid;
    std::vector<veldor::PlateReading> readings(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < readings.size(); ++k) readings[k] = {times[k], settlements[k]};
    problem.plates[static_cast<std::size_t>(plate - 1)].readings = std::move(readings);
    return 0;
  });
}

int32_t veldor_get_plate_readings(const veldor_run* run, int32_t plate, double* times,
                                  double* settlements, int32_t capacity) {
  return guarded<std::int32_t>(0, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return 0;
    const veldor::Problem& problem = run->problem;
    if (plate < 1 || static_cast<std::size_t>(plate) > problem.plates.size()) return 0;
    const auto& readings = problem.plates[static_cast<std::size_t>(plate - 1)].readings;
    const auto count = static_cast<std::int32_t>(readings.size());
    for (std::int32_t k = 0; k < count && k < capacity; ++k) {
      if (times != nullptr) times[k] = readings[static_cast<std::size_t>(k)].time;
      if (settlements != nullptr) settlements[k] = readings[static_cast<std::size_t>(k)].settlement;
    }
    return count;
  });
}

int32_t veldor_validate(veldor_run* run) {
  return guarded<std::int32_t>(-kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return -refusal(run);
    std::vector<veldor_issue> found;
    for (const veldor::Issue& issue : veldor::checkProblem(run->problem))
      found.push_back(issueRecord(issue));
    if (found.empty())
      for (const veldor_finding& finding : findingsOf(run->problem))
        found.push_back(findingRecord(finding));
    run->validation = std::move(found);
    return static_cast<std::int32_t>(run->validation.size());
  });
}

int32_t veldor_get_issue(const veldor_run* run, int32_t index, veldor_issue* out) {
  if (out == nullptr || out->size < sizeof(std::uint32_t)) return kInvalid;
  return guarded(kInternalFailure, [&] {
    const HandleLock lock(run);
    if (!lock.held()) return refusal(run);
    if (index < 1 || static_cast<std::size_t>(index) > run->validation.size()) return kInvalid;
    veldor_issue record = run->validation[static_cast<std::size_t>(index - 1)];
    const std::size_t size = out->size < sizeof record ? out->size : sizeof record;
    record.size = static_cast<std::uint32_t>(size);
    std::memcpy(out, &record, size);
    return 0;
  });
}

int32_t veldor_set_map_grid(veldor_run* run, double origin_x, double origin_y, double spacing_x,
                            double spacing_y, int32_t count_x, int32_t count_y, double rotation,
                            int32_t start_layer) {
  // The map's values are checked with the rest of the problem; they move no stress of the
  // problem's own points.
  return change(run, true, [&](veldor::Problem& problem) {
    veldor::MapRequest map;
    map.kind = veldor::kMapGrid;
    map.originX = origin_x;
    map.originY = origin_y;
    map.spacingX = spacing_x;
    map.spacingY = spacing_y;
    map.countX = count_x;
    map.countY = count_y;
    map.rotation = rotation;
    map.startLayer = start_layer;
    if (problem.map) map.sections = std::move(problem.map->sections);
    problem.map = std::move(map);
    return 0;
  });
}

int32_t veldor_set_map_points(veldor_run* run, const double* x, const double* y, int32_t count,
                              int32_t start_layer) {
  if (count < 0 || (count > 0 && (x == nullptr || y == nullptr))) return kInvalid;
  return change(run, true, [&](veldor::Problem& problem) {
    veldor::MapRequest map;
    map.kind = veldor::kMapList;
    map.points.resize(static_cast<std::size_t>(count));
    for (std::size_t k = 0; k < map.points.size(); ++k) map.points[k] = {x[k], y[k]};
    map.startLayer = start_layer;
    if (problem.map) map.sections = std::move(problem.map->sections);
    problem.map = std::move(map);
    return 0;
  });
}

int32_t veldor_clear_map(veldor_run* run) {
  return change(run, true, [&](veldor::Problem& problem) {
    problem.map.reset();
    return 0;
  });
}
