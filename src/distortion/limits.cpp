#include "distortion/limits.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "distortion/settled_point.h"
#include "model/value_text.h"

namespace veldor::distortion {

namespace {

constexpr std::array kCriteria{
    // Skempton, A. W. and MacDonald, D. H. (1956). The allowable settlements of buildings.
    // Proc. ICE, Structural Paper No. 50: damage limits of angular distortion from a survey
    // of 98 buildings.
    Criterion{"Skempton and MacDonald (1956)", "cracking in panel walls",
              Measure::kAngularDistortion, 1.0 / 300.0},
    Criterion{"Skempton and MacDonald (1956)", "structural damage to frames and walls",
              Measure::kAngularDistortion, 1.0 / 150.0},
    // Bjerrum, L. (1963). Allowable settlement of structures. Proc. European Conference on
    // Soil Mechanics and Foundation Engineering, Wiesbaden.
    Criterion{"Bjerrum (1963)", "cracking in walls", Measure::kAngularDistortion, 1.0 / 500.0},
    Criterion{"Bjerrum (1963)", "structural damage to buildings", Measure::kAngularDistortion,
              1.0 / 150.0},
    // Burland, J. B. and Wroth, C. P. (1974). Settlement of buildings and associated damage.
    // Conference on Settlement of Structures, Cambridge: the onset of visible cracking of a
    // deep beam in bending; L/H the wall's length over its height. Taken as sagging values.
    Criterion{"Burland and Wroth (1974)", "cracking of unreinforced load-bearing walls, L/H = 1",
              Measure::kSaggingDeflection, 1.0 / 2500.0},
    Criterion{"Burland and Wroth (1974)", "cracking of unreinforced load-bearing walls, L/H = 5",
              Measure::kSaggingDeflection, 1.0 / 1250.0},
    // EN 1997-1:2004 Eurocode 7, Annex H (informative): relative rotation beta in a sagging
    // mode (halved for hogging); total settlement of normal structures on isolated
    // foundations.
    Criterion{"Eurocode 7 (EN 1997-1, Annex H)",
              "serviceability, the most sensitive structures (lower end of 1/2000 to 1/300)",
              Measure::kAngularDistortion, 1.0 / 2000.0},
    Criterion{"Eurocode 7 (EN 1997-1, Annex H)", "serviceability, acceptable for many structures",
              Measure::kAngularDistortion, 1.0 / 500.0},
    Criterion{"Eurocode 7 (EN 1997-1, Annex H)",
              "serviceability, the least sensitive structures (upper end of 1/2000 to 1/300)",
              Measure::kAngularDistortion, 1.0 / 300.0},
    Criterion{"Eurocode 7 (EN 1997-1, Annex H)", "likely ultimate limit state",
              Measure::kAngularDistortion, 1.0 / 150.0},
    Criterion{"Eurocode 7 (EN 1997-1, Annex H)",
              "often acceptable for normal structures on isolated foundations",
              Measure::kTotalSettlement, 50.0},
};

}  // namespace

std::span<const Criterion> publishedCriteria() { return kCriteria; }

std::variant<std::vector<Exceedance>, Issue> placesOver(std::span<const double> values,
                                                        double limit) {
  if (!(std::isfinite(limit) && limit > 0.0)) {
    return distortionIssue("limit", valueText(limit), "a limit is a finite number above 0");
  }
  std::vector<Exceedance> over;
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (values[i] > limit) over.push_back(Exceedance{i, values[i]});
  }
  std::stable_sort(over.begin(), over.end(),
                   [](const Exceedance& a, const Exceedance& b) { return a.value > b.value; });
  return over;
}

}  // namespace veldor::distortion
