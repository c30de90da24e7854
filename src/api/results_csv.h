#pragma once

#include <string>

#include "api/api_run.h"

namespace veldor::api {

// points.csv: one row per settlement point, the header naming each column's unit:
//   point_position,point_number,x_ft,y_ft,total_settlement_in
// point_position is the point's 1-based place in the input, point_number its number as
// written there.
// Only the header before the analysis has completed.
std::string pointsCsv(const veldor_run& run);

// profiles.csv: one row per point and sublayer:
//   point_position,point_number,sublayer,centre_depth_ft,average_stress_increase_ksf,
//   settlement_in
std::string profilesCsv(const veldor_run& run);

// sublayers.csv: for a described soil, one row per point and sublayer from the point's first
// sublayer down, the sublayer states in double precision (veldor_get_sublayer_states):
//   point_position,point_number,sublayer,centre_depth_ft,thickness_ft,total_stress_ksf,
//   pore_pressure_ksf,effective_stress_ksf,preconsolidation_ksf,stress_increase_ksf,
//   final_effective_stress_ksf,strain,settlement_in,branch
// strain a fraction, branch a name ("normally_consolidated", ...). A classic problem (only
// tabulated and slope curves, no groundwater) has no states of its own: only the header, as
// before the analysis has completed.
std::string sublayersCsv(const veldor_run& run);

// contact_pressures.csv: one row per cell of every rigid footing, the footings in the order of
// their areas and each one's cells row by row (veldor_get_contact_cells):
//   footing,area_position,area_id,cell,x_ft,y_ft,cell_area_ft2,pressure_ksf
// footing is the footing's 1-based place among the rigid footings, area_position its area's
// place among the areas; x and y the cell's centroid. A problem without rigid footings has
// only the header.
std::string contactPressuresCsv(const veldor_run& run);

// time_settlements.csv: for a problem that asks for time, one row per point and time of the
// answer (veldor_get_time_settlements):
//   point_position,point_number,time_years,settlement_in,secondary_in,degree
// the time in the problem's unit of time (time_days or time_years), the settlement primary and
// secondary together, the degree of consolidation a fraction, empty where the point has no
// primary settlement to reach. Only the header for a problem that asks for no time.
std::string timeSettlementsCsv(const veldor_run& run);

// map.csv: for a problem with a map, one row per map point in the map's order (a grid's x
// index fastest), as veldor_get_map_values gives them:
//   point,x_ft,y_ft,settlement_in          a list of points
//   point,x_ft,y_ft,settlement_in,i,j      a grid
// point the 1-based number, i and j a grid node's 1-based column and row
// (point = (j - 1) count_x + i), the position the float the point takes, widened, and the
// final settlement, each in the shortest text that reads back to the same double. Only the
// header (a list's without a map) until the analysis has completed with the map.
std::string mapCsv(const veldor_run& run);

}  // namespace veldor::api
