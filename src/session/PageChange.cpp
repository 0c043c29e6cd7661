// Leaving an edit field and leaving a page: a field cannot be left while it
// holds an invalid value, whichever way the user leaves it.

#include <array>
#include <utility>

#include "session/Navigation.h"
#include "session/Session.h"
#include "session/TablesPageRules.h"

namespace orven {

bool Session::EditExit(std::string_view name, const std::string& text) {
  constexpr std::array<std::pair<std::string_view, SiteEdit>, 6> siteEdits{{
      {"edtSiteClass", SiteEdit::SiteClass},
      {"edtStandHeight", SiteEdit::StandHeight},
      {"edtYieldClass", SiteEdit::YieldClass},
      {"edtStandAge", SiteEdit::StandAge},
      {"edtA0parameter", SiteEdit::A0parameter},
      {"edtGcorrection", SiteEdit::Gcorrection},
  }};
  constexpr std::array<std::pair<std::string_view, RegimeEdit>, 7> regimeEdits{{
      {"edtTargetG", RegimeEdit::TargetG},
      {"edtThinStart", RegimeEdit::ThinStart},
      {"edtThinEnd", RegimeEdit::ThinEnd},
      {"edtThinIstart", RegimeEdit::ThinIstart},
      {"edtThinIend", RegimeEdit::ThinIend},
      {"edtThinMstart", RegimeEdit::ThinMstart},
      {"edtThinMend", RegimeEdit::ThinMend},
  }};
  for (const auto& [field, edit] : siteEdits)
    if (name == field) return SiteEditExit(edit, text);
  for (const auto& [field, edit] : regimeEdits)
    if (name == field) return RegimeEditExit(edit, text);
  if (name == "edtStartAge") return edtStartAgeExit(text);
  if (name == "edtEndAge") return edtEndAgeExit(text);
  if (name == "edtThinInterval1") return ThinIntervalEntered(*this, 1, text);
  if (name == "edtThinInterval2") return ThinIntervalEntered(*this, 2, text);
  if (name == "edtThinYear") edtThinYearExit(text);
  return true;
}

bool Session::PageChanging(PageId from, PageId to, const std::optional<FocusedEdit>& field) {
  if (from == to) return true;
  if (field && !EditExit(field->Name, field->Text)) return false;
  // The estimate and its note come while the site page is still shown.
  if (from == PageId::Site) LeaveSitePage();
  return true;
}

void Session::PageShown(PageId page) {
  if (page == PageId::Tables || page == PageId::Graphs) ShowTablesPage();
}

}  // namespace orven
