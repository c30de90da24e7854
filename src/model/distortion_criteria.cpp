#include "model/distortion_criteria.h"

#include <array>

namespace veldor {

namespace {

constexpr std::array kCriteria{
    // Skempton, A. W. and MacDonald, D. H. (1956). The allowable settlements of buildings.
    // Proc. ICE, Structural Paper No. 50: damage limits of angular distortion from a survey
    // of 98 buildings.
    PublishedCriterion{"skempton_macdonald_1956_cracking", "Skempton and MacDonald (1956)",
                       "cracking in panel walls", CriterionMeasure::kAngularDistortion,
                       1.0 / 300.0},
    PublishedCriterion{"skempton_macdonald_1956_structural_damage", "Skempton and MacDonald (1956)",
                       "structural damage to frames and walls",
                       CriterionMeasure::kAngularDistortion, 1.0 / 150.0},
    // Bjerrum, L. (1963). Allowable settlement of structures. Proc. European Conference on
    // Soil Mechanics and Foundation Engineering, Wiesbaden.
    PublishedCriterion{"bjerrum_1963_cracking", "Bjerrum (1963)", "cracking in walls",
                       CriterionMeasure::kAngularDistortion, 1.0 / 500.0},
    PublishedCriterion{"bjerrum_1963_structural_damage", "Bjerrum (1963)",
                       "structural damage to buildings", CriterionMeasure::kAngularDistortion,
                       1.0 / 150.0},
    // Burland, J. B. and Wroth, C. P. (1974). Settlement of buildings and associated damage.
    // Conference on Settlement of Structures, Cambridge: the onset of visible cracking of a
    // deep beam in bending; L/H the wall's length over its height. Taken as sagging values.
    PublishedCriterion{"burland_wroth_1974_cracking_lh1", "Burland and Wroth (1974)",
                       "cracking of unreinforced load-bearing walls, L/H = 1",
                       CriterionMeasure::kSaggingDeflection, 1.0 / 2500.0},
    PublishedCriterion{"burland_wroth_1974_cracking_lh5", "Burland and Wroth (1974)",
                       "cracking of unreinforced load-bearing walls, L/H = 5",
                       CriterionMeasure::kSaggingDeflection, 1.0 / 1250.0},
    // EN 1997-1:2004 Eurocode 7, Annex H (informative): relative rotation beta in a sagging
    // mode (halved for hogging); total settlement of normal structures on isolated
    // foundations.
    PublishedCriterion{
        "eurocode7_serviceability_sensitive", "Eurocode 7 (EN 1997-1, Annex H)",
        "serviceability, the most sensitive structures (lower end of 1/2000 to 1/300)",
        CriterionMeasure::kAngularDistortion, 1.0 / 2000.0},
    PublishedCriterion{"eurocode7_serviceability", "Eurocode 7 (EN 1997-1, Annex H)",
                       "serviceability, acceptable for many structures",
                       CriterionMeasure::kAngularDistortion, 1.0 / 500.0},
    PublishedCriterion{
        "eurocode7_serviceability_tolerant", "Eurocode 7 (EN 1997-1, Annex H)",
        "serviceability, the least sensitive structures (upper end of 1/2000 to 1/300)",
        CriterionMeasure::kAngularDistortion, 1.0 / 300.0},
    PublishedCriterion{"eurocode7_ultimate", "Eurocode 7 (EN 1997-1, Annex H)",
                       "likely ultimate limit state", CriterionMeasure::kAngularDistortion,
                       1.0 / 150.0},
    PublishedCriterion{"eurocode7_total_settlement", "Eurocode 7 (EN 1997-1, Annex H)",
                       "often acceptable for normal structures on isolated foundations",
                       CriterionMeasure::kTotalSettlement, 50.0},
};

}  // namespace

std::span<const PublishedCriterion> publishedCriteria() { return kCriteria; }

std::optional<PublishedCriterion> criterionNamed(std::string_view name) {
  for (const PublishedCriterion& criterion : kCriteria)
    if (criterion.name == name) return criterion;
  return std::nullopt;
}

std::optional<double> limitRatio(const DistortionLimit& limit) {
  if (limit.value) return limit.value;
  if (limit.criterion.empty()) return std::nullopt;
  const auto criterion = criterionNamed(limit.criterion);
  if (!criterion) return std::nullopt;
  return criterion->limit;
}

}  // namespace veldor
