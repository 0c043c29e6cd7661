/*
 * Maps the main window's controls, by object name, to topic numbers of the compiled help file, and
 * supplies each language's file names and built-in fallback texts. OwnContexts holds each
 * control's own topic. PointerTargets, PointerOwn and LabelOf redirect or admit other controls,
 * and every lookup ends in OwnContext, so one topic number serves all routes. HelpPointer keeps
 * the pointer mode as an optional page: Press turns it on for a page with cursor controls, and
 * Click, Enter or PageChanged turn it off. The help pop-up menus resolve through HelpMenuContext,
 * and HelpMenuAttachments tells which controls carry each menu.
 */
#include "session/HelpTopics.h"

#include <algorithm>
#include <array>
#include <utility>

namespace orven {
namespace {

using Entry = std::pair<std::string_view, int>;

// Each control's own topic.
constexpr Entry OwnContexts[] = {
    {"reInfo", 3},           {"rgSpecies", 4},        {"rgSiteQuality", 5},    {"gbSiteQuality", 6},
    {"rgHeight", 7},         {"sgInventory", 8},      {"gbSiteIndex", 9},      {"edtYieldClass", 9},
    {"edtStandHeight", 9},   {"edtSiteClass", 9},     {"edtStandAge", 9},      {"sgSoil", 10},
    {"gbA0parameter", 11},   {"pnlA0parameter", 11},  {"edtA0parameter", 11},  {"gbGcorrection", 11},
    {"edtGcorrection", 11},  {"rgVolume", 12},        {"rgPreset", 13},        {"gbTargetG", 13},
    {"rgTargetG", 13},       {"edtTargetG", 13},      {"gbThinning", 14},      {"rgMeasure", 14},
    {"edtThinStart", 14},    {"edtThinEnd", 14},      {"edtThinIstart", 14},   {"edtThinIend", 14},
    {"edtThinMstart", 14},   {"edtThinMend", 14},     {"tbThinIstart", 14},    {"tbThinIend", 14},
    {"tbThinMstart", 14},    {"tbThinMend", 14},      {"gbAgeRange", 15},      {"edtStartAge", 15},
    {"edtEndAge", 15},       {"sgConstraints", 16},   {"sgInitState", 17},     {"rgThinInterval", 18},
    {"edtThinInterval1", 18}, {"udThinInterval1", 18}, {"edtThinInterval2", 18}, {"udThinInterval2", 18},
    {"edtThinYear", 18},     {"rgShowYears", 19},     {"pnlLabels", 19},       {"sgBeforeThin", 20},
    {"sgThinning", 21},      {"sgRemaining", 22},     {"TabSheet6", 22},       {"Chart1", 23},
    {"Chart2", 23},          {"Chart3", 23},          {"Chart4", 23},          {"Chart5", 23},
    {"Chart6", 23},          {"Chart7", 23},          {"AxisForm", 26},        {"lbAxisVariable", 26},
    {"reDescription", 28},   {"pnlDescrHeader", 28},
};

// Controls whose help-pointer click opens the topic of another control.
constexpr std::pair<std::string_view, std::string_view> PointerTargets[] = {
    {"lblInventory", "sgInventory"},     {"lblSoil", "sgSoil"},
    {"lblSiteClass", "edtSiteClass"},    {"lblStandHeight", "edtStandHeight"},
    {"lblYieldClass", "edtYieldClass"},  {"lblStandAge", "edtStandAge"},
    {"lblGcorrection", "edtGcorrection"}, {"lblSC", "gbSiteQuality"},
    {"lblYC", "gbSiteQuality"},          {"lblSI", "gbSiteQuality"},
    {"pnlA0parameter", "pnlA0parameter"}, {"gbA0parameter", "pnlA0parameter"},
    {"lblA0parameter", "pnlA0parameter"}, {"rgTargetG", "gbTargetG"},
    {"lblTargetG", "gbTargetG"},         {"lblGunit", "gbTargetG"},
    {"edtTargetG", "gbTargetG"},         {"rgMeasure", "gbThinning"},
    {"edtThinStart", "gbThinning"},      {"edtThinEnd", "gbThinning"},
    {"edtThinIstart", "gbThinning"},     {"edtThinIend", "gbThinning"},
    {"edtThinMstart", "gbThinning"},     {"edtThinMend", "gbThinning"},
    {"tbThinIstart", "gbThinning"},      {"tbThinIend", "gbThinning"},
    {"tbThinMstart", "gbThinning"},      {"tbThinMend", "gbThinning"},
    {"lblStartAge", "gbAgeRange"},       {"lblEndAge", "gbAgeRange"},
    {"lblYear1", "gbAgeRange"},          {"lblYear2", "gbAgeRange"},
    {"lblInitState", "sgInitState"},     {"lblBeforeThin", "sgBeforeThin"},
    {"lblThinning", "sgThinning"},       {"lblRemaining", "sgRemaining"},
    {"lblThinInterval1", "edtThinInterval1"}, {"lblThinInterval2", "edtThinInterval2"},
    {"lblThinYear", "edtThinYear"},      {"lblDescription", "reDescription"},
    {"pnlDescrHeader", "reDescription"},
};

// Controls whose help-pointer click opens their own topic.
constexpr std::string_view PointerOwn[] = {
    "rgSpecies",      "rgSiteQuality",   "rgHeight",         "rgVolume",         "sgInventory",
    "sgSoil",         "gbSiteIndex",     "edtSiteClass",     "edtStandHeight",   "edtYieldClass",
    "edtStandAge",    "edtA0parameter",  "gbGcorrection",    "edtGcorrection",   "gbSiteQuality",
    "rgPreset",       "gbTargetG",       "gbAgeRange",       "edtStartAge",      "edtEndAge",
    "sgConstraints",  "sgInitState",     "pnlLabels",        "sgBeforeThin",     "sgThinning",
    "sgRemaining",    "rgShowYears",     "rgThinInterval",   "edtThinInterval1", "edtThinInterval2",
    "udThinInterval1", "udThinInterval2", "edtThinYear",     "reDescription",
};

// Entered rather than clicked.
constexpr std::string_view PointerOnEntry[] = {"tbThinIstart", "tbThinIend", "tbThinMstart", "tbThinMend",
                                               "reDescription"};

// Labels that belong to a control without being help-pointer controls.
constexpr std::pair<std::string_view, std::string_view> LabelOf[] = {{"lblConstraints", "sgConstraints"}};

// Each list starts with the page's own sheet, followed by the controls on that page that show the
// help cursor; HelpCursorControls picks one list by page.
constexpr std::string_view SiteCursor[] = {"TabSheet3", "rgSpecies",     "rgSiteQuality", "rgHeight",
                                           "rgVolume",  "gbSiteIndex",   "gbA0parameter", "gbSiteQuality"};
constexpr std::string_view ThinningCursor[] = {"TabSheet4",     "rgPreset",   "rgTargetG",
                                               "gbThinning",    "sgConstraints", "gbAgeRange"};
constexpr std::string_view TablesCursor[] = {"TabSheet5",    "pnlLabels",  "pnlThinYears",
                                             "sgBeforeThin", "sgThinning", "sgRemaining"};
constexpr std::string_view DescriptionCursor[] = {"TabSheet7", "reDescription", "pnlDescrHeader"};

// A linear scan that returns the first matching name's topic, or -1 when the name is not in
// OwnContexts. Every other lookup ends here, so a target missing from OwnContexts also yields -1.
int OwnContext(std::string_view control) {
  for (const auto& [name, context] : OwnContexts)
    if (name == control) return context;
  return -1;
}

// Works on the plain arrays above through std::begin and std::end, and string_view equality
// matches whole names only.
template <class Range>
bool Contains(const Range& range, std::string_view name) {
  return std::find(std::begin(range), std::end(range), name) != std::end(range);
}

}  // namespace

// These are bare names with no folder, so they resolve against the working folder; every language
// other than English gets the Danish file.
const char* HelpFileName(Language language) {
  return language == Language::English ? "FenloHlpUK.chm" : "FenloHlpDK.chm";
}
const char* InformationFileName(Language language) {
  return language == Language::English ? "FenloInfUK.rtf" : "FenloInfDK.rtf";
}
const char* DescriptionFileName(Language language) {
  return language == Language::English ? "FenloDesUK.rtf" : "FenloDesDK.rtf";
}
const char* AboutFileName(Language language) {
  return language == Language::English ? "FenloAboutUK.rtf" : "FenloAboutDK.rtf";
}

// The language's information file name is appended after the error text.
std::string MissingInformationLine(Language language) {
  return std::string(language == Language::English ? "   Error: The information file was not found: "
                                                   : "   Fejl: Informationsfilen blev ikke fundet: ") +
         InformationFileName(language);
}

std::vector<std::string> BuiltInDescriptionTemplate(Language language) {
  const bool english = language == Language::English;
  // Six header lines come first: the title, a blank, the subtitle, a blank, the by-line and a
  // blank.
  std::vector<std::string> lines = {"ORVEN", "", english ? "Growth and yield table" : "Produktionsoversigt", "",
                                    english ? "by " : "af ", ""};
  const std::array<const char*, 8> english_fields = {"Date: ",    "Locality: ",  "Species: ",  "Stand type: ",
                                                     "Silvicultural objective: ", "Assumptions: ", "Treatment: ",
                                                     "Detailed description: "};
  const std::array<const char*, 8> danish_fields = {"Dato: ",          "Lokalitet: ",     "Træart: ",
                                                    "Bevoksningstype: ", "Dyrkningsmål: ", "Forudsætninger: ",
                                                    "Behandling: ",    "Detaljeret beskrivelse: "};
  // This is a reference to one of the two arrays; both have eight entries, so the loop bound is
  // the same either way.
  const auto& fields = english ? english_fields : danish_fields;
  // A blank line follows every field label except the last, so the eight labels add fifteen lines
  // and the template has twenty-one.
  for (std::size_t i = 0; i < fields.size(); ++i) {
    lines.push_back(fields[i]);
    if (i + 1 < fields.size()) lines.push_back("");
  }
  return lines;
}

std::string AboutCaption(Language language) {
  return language == Language::English ? " About ORVEN" : " Om ORVEN";
}

RichTextDocument BuiltInAboutText(Language language) {
  const bool english = language == Language::English;
  RichTextDocument document;
  // Each paragraph gets one run in the given format and SpaceAfter 120; a default RichTextFormat
  // applies when none is passed.
  auto paragraph = [&document](std::string text, RichTextFormat format = {}) {
    RichTextParagraph p;
    p.SpaceAfter = 120;
    p.Runs.push_back({std::move(text), format});
    document.Paragraphs.push_back(std::move(p));
  };
  RichTextFormat title;
  title.Bold = true;
  // Only the title is bold with a HalfPoints value of 32; the other paragraphs use the default
  // format.
  title.HalfPoints = 32;
  paragraph("ORVEN 1.0", title);
  paragraph(english ? "ORVEN prepares growth-and-yield tables for even-aged stands of common Danish forest tree "
                      "species. A stand is described by its species, its site quality and a thinning regime, and "
                      "is projected year by year from a start age to an end age."
                    : "ORVEN udarbejder produktionsoversigter for ensaldrende bevoksninger af almindelige danske "
                      "skovtræarter. En bevoksning beskrives ved træart, bonitet og hugstbehandling og fremskrives "
                      "år for år fra en startalder til en slutalder.");
  paragraph(english ? "Dynamic stand growth models were first developed in the years 1994-2005 for four of the "
                      "species. In 2006-2009 new models were developed for these and for three further species, so "
                      "that the program covers seven: beech, oak, ash, Norway spruce, Sitka spruce, Douglas fir and "
                      "silver fir. The models project dominant height, basal area and stem number from one year to "
                      "the next, so that any thinning regime can be followed; the help file describes them."
                    : "Dynamiske bevoksningsmodeller blev først udviklet i årene 1994-2005 for fire af træarterne. "
                      "I 2006-2009 blev der udviklet nye modeller for disse og for yderligere tre træarter, så "
                      "programmet omfatter syv: bøg, eg, ask, rødgran, sitkagran, douglasgran og ædelgran. "
                      "Modellerne fremskriver overhøjde, grundflade og stamtal fra år til år, så enhver "
                      "hugstbehandling kan følges; hjælpefilen beskriver dem.");
  paragraph(english ? "ORVEN version 1.0, 2026" : "ORVEN version 1.0, 2026");
  return document;
}

// Tries the control's own topic first, then a pointer redirect, then a label link. For example,
// "lblSC" has no own entry and follows PointerTargets to gbSiteQuality, giving 6. "lblConstraints"
// appears only in LabelOf and gives 16. An unknown name gives -1.
int HelpContextOf(std::string_view control) {
  // Own entries win, so "pnlA0parameter" gets 11 from OwnContexts without reaching its
  // PointerTargets entry.
  if (const int own = OwnContext(control); own >= 0) return own;
  for (const auto& [name, target] : PointerTargets)
    if (name == control) return OwnContext(target);
  for (const auto& [name, target] : LabelOf)
    if (name == control) return OwnContext(target);
  return -1;
}

std::span<const std::pair<std::string_view, PageId>> HelpButtons() {
  // Static storage keeps the array alive after the function returns, because the span only points
  // into it.
  static constexpr std::pair<std::string_view, PageId> Buttons[] = {{"sbtnHelpP3", PageId::Site},
                                                                    {"sbtnHelpP4", PageId::Thinning},
                                                                    {"sbtnHelpP5", PageId::Tables},
                                                                    {"sbtnHelpP7", PageId::Description}};
  return Buttons;
}

std::optional<PageId> HelpButtonPage(std::string_view button) {
  // Any name that is not one of the four buttons yields no page.
  for (const auto& [name, page] : HelpButtons())
    if (name == button) return page;
  return std::nullopt;
}

std::span<const std::string_view> HelpCursorControls(PageId page) {
  // Welcome, Guide and Graphs have no list and get an empty span, which Press reads as no pointer
  // mode for that page.
  switch (page) {
    case PageId::Site: return SiteCursor;
    case PageId::Thinning: return ThinningCursor;
    case PageId::Tables: return TablesCursor;
    case PageId::Description: return DescriptionCursor;
    default: return {};
  }
}

// Redirects are checked before PointerOwn, so a control in both lists takes its target's topic;
// "edtTargetG" goes to gbTargetG and gives 13. A control in neither list, such as
// "lblConstraints", gives no topic even though HelpContextOf has one for it.
std::optional<int> HelpPointerContext(std::string_view control) {
  for (const auto& [name, target] : PointerTargets)
    if (name == control) return OwnContext(target);
  if (Contains(PointerOwn, control)) return OwnContext(control);
  return std::nullopt;
}

// Pressing while the mode is on for another page moves it to the new page; pressing on a page
// without cursor controls turns the mode off.
void HelpPointer::Press(PageId page) {
  if (HelpCursorControls(page).empty())
    page_.reset();
  else
    page_ = page;
}

std::optional<int> HelpPointer::Click(std::string_view control) {
  // Controls in PointerOnEntry are left to Enter, so clicking "reDescription" does nothing here
  // even though it is also in PointerOwn.
  if (!Active() || Contains(PointerOnEntry, control)) return std::nullopt;
  const std::optional<int> context = HelpPointerContext(control);
  // The mode ends only when the click found a topic; a click on a control without one, such as
  // "TabSheet3", leaves the pointer on.
  if (context) page_.reset();
  return context;
}

std::optional<int> HelpPointer::Enter(std::string_view control) {
  // Any control outside PointerOnEntry is ignored and keeps the mode on.
  if (!Active() || !Contains(PointerOnEntry, control)) return std::nullopt;
  // Every on-entry control has a topic, so the mode can end before the lookup; "tbThinIstart"
  // redirects to gbThinning and gives 14.
  page_.reset();
  return HelpPointerContext(control);
}

int HelpMenuContext(std::string_view menu, const std::function<bool(std::string_view control)>& available) {
  // Returns the topic of the first listed control that available accepts; an empty available
  // function, or no control accepted, gives -1.
  auto firstOf = [&available](std::initializer_list<std::string_view> controls) {
    for (std::string_view control : controls)
      if (available && available(control)) return OwnContext(control);
    return -1;
  };
  // These two items serve several controls, so the first one that counts decides. With sgInventory
  // hidden and sgSoil visible, pmHelp3s4 gives sgSoil's 10.
  if (menu == "pmHelp3s4") return firstOf({"sgInventory", "sgSoil", "gbSiteIndex"});
  if (menu == "pmHelp5s3") return firstOf({"edtThinInterval1", "edtThinInterval2", "edtThinYear"});
  // Every other item maps to one fixed control, whatever available says; for example, "pmHelp3s6"
  // gives gbA0parameter's 11.
  constexpr std::pair<std::string_view, std::string_view> Menus[] = {
      {"pmHelp3s1", "rgSpecies"},     {"pmHelp3s2", "rgSiteQuality"}, {"pmHelp3s3", "rgHeight"},
      {"pmHelp3s5", "rgVolume"},      {"pmHelp3s6", "gbA0parameter"}, {"pmHelp3s7", "gbSiteQuality"},
      {"pmHelp4s1", "rgPreset"},      {"pmHelp4s2", "rgTargetG"},     {"pmHelp4s3", "gbThinning"},
      {"pmHelp4s4", "sgConstraints"}, {"pmHelp4s5", "gbAgeRange"},    {"pmHelp4s6", "sgInitState"},
      {"pmHelp5s1", "rgShowYears"},   {"pmHelp5s2", "rgThinInterval"}, {"pmHelp7s1", "reDescription"},
  };
  for (const auto& [name, control] : Menus)
    if (name == menu) return OwnContext(control);
  // An unknown menu name gives -1.
  return -1;
}

std::span<const std::pair<std::string_view, std::string_view>> HelpMenuAttachments() {
  // One menu may appear on several controls, for example pmHelp3s4 on sgInventory, sgSoil and
  // gbSiteIndex, which matches the choices in HelpMenuContext.
  static constexpr std::pair<std::string_view, std::string_view> Attachments[] = {
      {"rgSpecies", "pmHelp3s1"},        {"rgSiteQuality", "pmHelp3s2"},  {"rgHeight", "pmHelp3s3"},
      {"sgInventory", "pmHelp3s4"},      {"sgSoil", "pmHelp3s4"},         {"gbSiteIndex", "pmHelp3s4"},
      {"rgVolume", "pmHelp3s5"},         {"gbA0parameter", "pmHelp3s6"},  {"gbGcorrection", "pmHelp3s6"},
      {"gbSiteQuality", "pmHelp3s7"},    {"rgPreset", "pmHelp4s1"},       {"gbTargetG", "pmHelp4s2"},
      {"gbThinning", "pmHelp4s3"},       {"sgConstraints", "pmHelp4s4"},  {"lblConstraints", "pmHelp4s4"},
      {"gbAgeRange", "pmHelp4s5"},       {"sgInitState", "pmHelp4s6"},    {"lblInitState", "pmHelp4s6"},
      {"rgShowYears", "pmHelp5s1"},      {"rgThinInterval", "pmHelp5s2"}, {"edtThinInterval1", "pmHelp5s3"},
      {"edtThinInterval2", "pmHelp5s3"}, {"edtThinYear", "pmHelp5s3"},    {"reDescription", "pmHelp7s1"},
  };
  return Attachments;
}

bool HelpMenuCoversEdits(std::string_view control) {
  // Only these four group controls count; any other name, including the edits inside them, gives
  // false.
  constexpr std::string_view Groups[] = {"rgPreset", "gbTargetG", "gbThinning", "gbAgeRange"};
  return Contains(Groups, control);
}

int TableHelpContext(std::optional<ResultGrid> focused) {
  // A missing focus, or any other grid, falls back to sgRemaining, giving 22.
  if (focused == ResultGrid::BeforeThin) return OwnContext("sgBeforeThin");
  if (focused == ResultGrid::Thinning) return OwnContext("sgThinning");
  return OwnContext("sgRemaining");
}

}  // namespace orven
