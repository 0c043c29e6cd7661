#pragma once

// The walk from the species page to the tables that every suite, the
// benchmarks and the screenshots share, built from a choice of species, site
// method, regime and ages. It goes through the session's handlers in the
// order a user meets them and calls them as the desktop does: an edit is
// entered, typed into and left; a grid cell is typed into.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "session/Session.h"

namespace orven::test {

// What a user chooses on the way from the species page to the tables.
struct Walk {
  int species = Beech;
  SiteMethod method = ClassicalSiteClass;
  bool dominantHeight = true;
  int volume = 0;
  bool firstLastThinning = false;  // rgPreset item 1, else the moderate standard regime
  bool relativeSpacing = false;    // with firstLastThinning
  std::string endAge = "100";      // empty: the default age range is kept
  bool constraints = false;
  // Typed for the methods that ask for it; the user then tabs on into the
  // correction field. Empty: the default age is kept.
  std::string standAge = "30";
  int showYears = -1;  // rgShowYears item clicked before the tables; -1 none
};

// Texts typed with a decimal point, as the session's locale shows them.
inline std::string Local(const Session& session, std::string text) {
  std::replace(text.begin(), text.end(), '.', session.DecimalSeparator());
  return text;
}

// An edit entered, given a text and left, as the desktop reports it.
inline bool TypeRegimeEdit(Session& s, RegimeEdit edit, const std::string& text) {
  s.RegimeEditEntered(edit);
  return s.RegimeEditExit(edit, text);
}

// The walk one user action a step, so that two sessions can be driven in
// turns: 0 species, 1 site method, 2 height, 3 site inputs, 4 volume, 5 the
// site page left, 6 preset, 7 regime, 8 age range, 9 constraints, 10 the
// first-year state, 11 the tables shown.
inline std::vector<std::function<void(Session&)>> WalkSteps(const Walk& walk) {
  std::vector<std::function<void(Session&)>> steps;
  auto step = [&](std::function<void(Session&)> f) { steps.push_back(std::move(f)); };
  step([=](Session& s) {
    for (int item = 0; item < static_cast<int>(s.SpeciesItems().size()); ++item)
      if (SpeciesAtRadioIndex(s.Store(), item) == walk.species) s.rgSpeciesClick(item);
  });
  step([=](Session& s) { s.rgSiteQualityClick(walk.method); });
  step([=](Session& s) { s.rgHeightClick(walk.dominantHeight ? 0 : 1); });
  step([=](Session& s) {
    auto typeRow = [&](int row, std::initializer_list<std::string> cells) {
      int column = 0;
      for (const std::string& text : cells) s.SiteGridTyped(true, row, column++, text);
    };
    switch (walk.method) {
      case RepeatedInventories:
        typeRow(0, {"25", Local(s, "11.2"), Local(s, "28.5"), "0"});
        typeRow(1, {"31", Local(s, "14.1"), Local(s, "30.2"), Local(s, "6.5")});
        typeRow(2, {"38", "17", "32", "7"});
        return;
      case SoilTexture: {
        int column = 0;
        for (const char* text : {"8", "12", "60", "20"}) s.SiteGridTyped(false, 0, column++, text);
        return;
      }
      case StandHeightAtAge:
        s.SiteInputEntered();
        s.SiteEditExit(SiteEdit::StandHeight, "15");
        break;
      case ClassicalSiteClass:
        s.SiteInputEntered();
        s.SiteEditExit(SiteEdit::SiteClass, Local(s, "1.5"));
        break;
      case ClassicalYieldClass:
        s.SiteInputEntered();
        s.SiteEditExit(SiteEdit::YieldClass, "12");
        break;
    }
    if (walk.standAge.empty()) return;
    s.SiteInputEntered();
    s.SiteEditExit(SiteEdit::StandAge, walk.standAge);
    s.edtGcorrectionEnter();
  });
  step([=](Session& s) { s.rgVolumeClick(walk.volume); });
  step([=](Session& s) { s.LeaveSitePage(); });
  step([=](Session& s) { s.rgPresetClick(walk.firstLastThinning ? 1 : 0); });
  step([=](Session& s) {
    if (!walk.firstLastThinning) {
      s.rgTargetGClick(1);
      return;
    }
    if (walk.relativeSpacing) s.rgMeasureClick(1);
    TypeRegimeEdit(s, RegimeEdit::ThinIstart, walk.relativeSpacing ? Local(s, "17.5") : "30");
    TypeRegimeEdit(s, RegimeEdit::ThinIend, "22");
    TypeRegimeEdit(s, RegimeEdit::ThinMstart, Local(s, "0.85"));
    TypeRegimeEdit(s, RegimeEdit::ThinMend, Local(s, "1.00"));
    TypeRegimeEdit(s, RegimeEdit::ThinStart, "25");
    TypeRegimeEdit(s, RegimeEdit::ThinEnd, "60");
  });
  step([=](Session& s) {
    s.AgeRangeEntered();
    if (!walk.endAge.empty()) s.edtEndAgeExit(walk.endAge);
  });
  step([=](Session& s) {
    s.ConstraintEdited();
    if (walk.constraints) {
      s.ConstraintEdited(1, 2, "10");
      s.ConstraintEdited(2, 3, "30");
      s.ConstraintEdited(1, 4, Local(s, "12.5"));
    }
    s.ReadConstraints();
  });
  step([=](Session& s) { s.InitStateEntered(); });
  step([=](Session& s) {
    if (walk.showYears >= 0) s.rgShowYearsClick(walk.showYears);
    s.ShowTablesPage();
  });
  return steps;
}

// Steps `first` up to (not including) `last`.
inline void WalkSteps(Session& session, const Walk& walk, std::size_t first, std::size_t last) {
  const auto steps = WalkSteps(walk);
  for (std::size_t k = first; k < last && k < steps.size(); ++k) steps[k](session);
}

inline void WalkThrough(Session& session, const Walk& walk) { WalkSteps(session, walk, 0, SIZE_MAX); }

}  // namespace orven::test

namespace orven::testing {

// The standard walk: beech, site class 1.5 at the default age, dominant
// heights, total volume, the heavy standard regime, the default age range.
inline test::Walk StandardWalk() {
  test::Walk walk;
  walk.standAge.clear();
  walk.endAge.clear();
  return walk;
}

// Steps 1 to 7: the site page done and the regime chosen.
inline void WalkToTheThinningPage(Session& s) { test::WalkSteps(s, StandardWalk(), 0, 8); }

// Steps 8 to 10 with no constraints: the final step.
inline void FinishTheWalk(Session& s) { test::WalkSteps(s, StandardWalk(), 8, 11); }

}  // namespace orven::testing
