// The session's side of the main window's shell: the language switch, the
// menu state, the font steps, the window caption and the recent-file item.

#include <algorithm>
#include <cctype>
#include <string_view>

#include "session/Navigation.h"
#include "session/Session.h"
#include "projection/ThinningSchedule.h"
#include "site/SiteTexts.h"
#include "tables/TableCells.h"

namespace orven {
namespace {

// A site-quality label is its prefix, " = " and the value the last estimate
// gave; only the prefix depends on the language, so the label is rebuilt
// from the value it shows without estimating again.
void Relabel(std::string& label, const BilingualText& prefix, Language language) {
  for (const char* old : {prefix.English, prefix.Danish}) {
    const std::string head = std::string(old) + " = ";
    if (label.starts_with(head)) {
      label = Choose(prefix, language) + " = " + label.substr(head.size());
      return;
    }
  }
}

bool IsSeparator(char c) { return c == '/' || c == '\\'; }

// Upper case of ASCII and of the Latin-1 letters (æ, ø, å and the accented
// ones), which are two bytes in UTF-8.
std::string UpperCase(std::string_view text) {
  std::string upper(text);
  for (std::size_t i = 0; i < upper.size(); ++i) {
    unsigned char& c = reinterpret_cast<unsigned char&>(upper[i]);
    if (c >= 'a' && c <= 'z') {
      c -= 'a' - 'A';
    } else if (c == 0xC3 && i + 1 < upper.size()) {
      unsigned char& next = reinterpret_cast<unsigned char&>(upper[i + 1]);
      if (next >= 0xA0 && next <= 0xBE && next != 0xB7) next -= 0x20;  // ÷ has no capital
      ++i;
    }
  }
  return upper;
}

}  // namespace

// --- language ---------------------------------------------------------------------

void Session::ReloadDescription() {
  Description = DescriptionTemplate ? DescriptionTemplate(language_) : std::vector<std::string>{};
}

void Session::SetDescriptionTemplate(std::function<std::vector<std::string>(Language)> lines) {
  DescriptionTemplate = std::move(lines);
  if (!DescriptionEdited) ReloadDescription();
}

void Session::SetLanguage(Language language) {
  language_ = language;
  Regime.language = language;

  // Rebuilding the items deselects and reselects a chosen standard regime,
  // which would put its values over a first/last-thinning regime set since;
  // the switch keeps the regime as it is and takes only the new items.
  const RegimePage regime = Regime;
  SetTargetBasalAreas(Regime, Species.CurrentSpecies, textWidth_);
  const std::array<std::string, 3> items = Regime.rgTargetGItems;
  Regime = regime;
  Regime.rgTargetGItems = items;

  Relabel(SiteView.lblSC, site_text::SiteClassPrefix, language_);
  Relabel(SiteView.lblYC, site_text::YieldClassPrefix, language_);
  Relabel(SiteView.lblSI, site_text::SiteIndexPrefix, language_);
  Relabel(SiteView.lblA0, site_text::GrowthRatePrefix, language_);

  SetIntensityLabels(Regime);
  Schedule.lblInitState = InitStateLabel(Tables.TableStartAge, language_);
  Results.InitState = WriteInitialState(Typing, Tables, Steps.StepEnabled[10], DominantHeight(), language_,
                                        decimalSeparator_);
  InitStateCells = Results.InitState;
  if (!DescriptionEdited) ReloadDescription();
  if (NoTableComputed)
    Results.ErrorLine = NoTableText(language_);
  else
    WriteTables();  // only to rewrite the cell texts
  SetConstraintHeadings(Regime);
}

// --- menus ------------------------------------------------------------------------

MenuState Session::Menus(const ViewState& view) const {
  MenuState m;
  m.miNew = Steps.StepEnabled[2];
  // The font items of the pop-up menus and the large graph follow the table font alone.
  m.FontIncrease = TableFontSize < 12;
  m.FontDecrease = TableFontSize > 8;
  // Until the final step the reset's state holds: the page does not count.
  if (!Steps.FinalEnabled) return m;

  m.miSave = m.miSaveAs = m.miExport = true;
  m.miLargeGraph = true;
  const bool fontMenu = view.Page == PageId::Tables || view.Page == PageId::Graphs || view.LargeGraphVisible;
  m.miIncFontm = fontMenu && m.FontIncrease;
  m.miDecFontm = fontMenu && m.FontDecrease;
  using Focus = ViewState::Focus;
  if (view.Page == PageId::Tables) {
    m.miClearTable = Tables.AnyTyped();
    m.miDelEntry = view.Focused == Focus::ResultGrid && view.SingleCell &&
                   CellIsTyped(Tables, ColumnsOf(view.Grid), view.Column, view.Row);
    m.miDeleteEntry = m.miDelEntry;
    m.miCopyTables = m.miCopySelection = m.miVariableSelection = m.miListOfVariables = true;
    m.miUpdate = !AutoUpdate;
  } else if (view.Page == PageId::Thinning && view.Focused == Focus::InitState && view.SingleCell) {
    const int variable = InitStateVariableOfRow(view.Row, DominantHeight());
    m.miDelInitEntry = variable >= 0 && variable < VariableCount && Tables.Typed(variable, 0);
    m.miDeleteEntry = m.miDelInitEntry;
  }
  return m;
}

// --- fonts ------------------------------------------------------------------------

void Session::IncreaseFontSize() {
  if (TableFontSize > 10) return;
  TableFontSize += 2;
  GraphFontFactor *= 1.2;
}

void Session::DecreaseFontSize() {
  if (TableFontSize < 10) return;
  TableFontSize -= 2;
  GraphFontFactor /= 1.2;
}

// The charts follow the tables' size, whatever steps led to it.
void Session::SetTableFontSize(int size) {
  TableFontSize = std::clamp(size, 8, 12);
  constexpr double chartFactors[] = {1.44, 1.2, 1.0};  // by TableFontCode
  GraphFontFactor = chartFactors[TableFontCode()];
}

// A settings file may hold any size from 8 to 12; the odd ones draw as the medium font.
int Session::TableFontCode() const {
  if (TableFontSize <= 8) return 2;
  return TableFontSize >= 12 ? 0 : 1;
}

// --- caption and recent file -----------------------------------------------------------

std::string Session::FormCaption() const {
  const bool english = language_ == Language::English;
  std::string species = "   ";
  if (SiteView.rgSpecies >= 0 && Species.CurrentSpecies >= 0 && Species.CurrentSpecies < SpeciesCount) {
    const SpeciesEntry& entry = store_->SpeciesTable[Species.CurrentSpecies];
    species = "(" + (english ? entry.NameUK : entry.NameDK) + ")";
  }
  const std::string credit = english ? "ORVEN growth and yield tables, 2009" : "ORVEN produktionsoversigter, 2009";
  if (!CurrentFileName.empty()) {
    return ShortFileName(CurrentFileName) +
           (english ? ":  Growth and yield table based on dynamic growth models "
                    : ":  Produktionsoversigt baseret på dynamiske vækstmodeller ") +
           species + std::string(6, ' ') + credit;
  }
  return english ? "ORVEN: Growth and yield tables based on dynamic growth models " + species +
                       std::string(22, ' ') + credit
                 : "ORVEN: Produktionsoversigter baseret på dynamiske vækstmodeller " + species +
                       std::string(20, ' ') + credit;
}

std::string ShortFileName(const std::string& path) {
  const auto last = std::find_if(path.rbegin(), path.rend(), IsSeparator);
  return UpperCase(std::string_view(path).substr(path.rend() - last));
}

// The root of the path (the drive C:\ or the first folder /home/), "..", and
// the name from the last separator on without ".orven"; a path with no folder
// beyond its root is shown whole.
std::string OpenExistingCaption(const std::string& path) {
  const std::string prefix = "&1:  ";
  const auto first = std::find_if(path.begin() + (path.empty() ? 0 : 1), path.end(), IsSeparator);
  const auto last = std::find_if(path.rbegin(), path.rend(), IsSeparator).base();
  if (first == path.end() || first + 1 >= last) return prefix + path;
  std::string name(last - 1, path.end());
  constexpr std::string_view extension = ".orven";
  if (name.size() >= extension.size() &&
      std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                 [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); }))
    name.resize(name.size() - extension.size());
  return prefix + std::string(path.begin(), first + 1) + ".." + name;
}


// --- the delete-entry command ----------------------------------------------------

void Session::DeleteFocusedEntry(const ViewState& view) {
  if (view.Focused == ViewState::Focus::InitState && view.Row >= 0)
    DeleteInitStateEntry(view.Row);
  else if (view.Focused == ViewState::Focus::ResultGrid && view.Row >= 1)
    DeleteEntry(view.Grid, view.Column, view.Row);
}

// --- recent file, returning user and options ---------------------------------------

bool Session::RecentFileEnabled() const { return RecentFileShown() && RecentFileName != CurrentFileName; }

bool Session::ReturningUser() const { return PreferencesRead && SiteView.rgSpecies < 0; }

std::optional<PageId> Session::ReturningUserPage(PageId shown) const {
  if (!ReturningUser() || shown >= PageId::Site) return std::nullopt;
  return PageId::Site;
}

void Session::SetAutoUpdate(bool on) { AutoUpdate = on; }
void Session::SetVerticalShift(bool on) { VerticalShift = on; }
void Session::SetShowA0param(bool on) { SiteView.ShowA0param = on; }
void Session::SetTabDelimiter(bool tab) { TabDelimiter = tab; }
void Session::WelcomeClosed(bool accepted) { WelcomeAccepted = accepted; }

}  // namespace orven
