/*
 * Tests the parts of a Session that surround the table: the language switch, the enabled state of
 * menu items, the shared font steps, the window caption, recent-file names and page navigation.
 * Most tests build a table with WalkThrough, then ask the session for derived view state, such as
 * Menus for a given ViewState or FormCaption, and compare it with literal expectations. The
 * language tests compare a session switched afterwards with one built directly in the target
 * language, so a switch must leave the same texts and export as a fresh walk. The navigation tests
 * call free functions on PageId and need no session.
 */
#include "session/SessionFixture.h"

#include <cmath>
#include <tuple>

#include "session/Navigation.h"

namespace orven {
namespace {

using test::Local;
using test::ShippedStore;
using test::Walk;
using test::WalkThrough;

// --- the language switch -------------------------------------------------------

// Every text the session holds for the view, besides the table's own cells.
std::vector<std::string> PageTexts(const Session& s) {
  // Collects the preset labels, every constraint cell column by column, the initial-state texts
  // and the single labels into one list. The order is fixed, so two sessions compare element by
  // element.
  std::vector<std::string> texts(s.Regime.rgTargetGItems.begin(), s.Regime.rgTargetGItems.end());
  for (const auto& column : s.Regime.sgConstraints) texts.insert(texts.end(), column.begin(), column.end());
  texts.insert(texts.end(), s.Results.InitState.begin(), s.Results.InitState.end());
  texts.insert(texts.end(), {s.Regime.lblThinIset, s.Regime.IntensityUnit, s.Schedule.lblInitState,
                             s.SiteView.lblSC, s.SiteView.lblYC, s.SiteView.lblSI, s.SiteView.lblA0,
                             s.Results.ErrorLine});
  return texts;
}

TEST(LanguageSwitch, RewritesTheTextsAsIfTheTableWereMadeInTheNewLanguage) {
  const Walk walks[] = {
      {Beech, ClassicalSiteClass, true, 0, false, false, "100", true},
      {NorwaySpruce, RepeatedInventories, false, 2, true, true, "90", true},
  };
  for (const Walk& walk : walks) {
    SCOPED_TRACE(walk.species);
    // Two sessions built by the same walk, one per language, both with a comma separator so only
    // the language sets them apart.
    Session danish(ShippedStore(), Language::Danish, ',');
    WalkThrough(danish, walk);
    Session english(ShippedStore(), Language::English, ',');
    WalkThrough(english, walk);
    const std::string danishExport = danish.ExportText(TabDelimiter);
    const std::vector<std::string> danishTexts = PageTexts(danish);
    const auto values = danish.Tables.StandTable;
    // Guards that the two languages really differ, so equality after the switch means something.
    ASSERT_NE(danishExport, english.ExportText(TabDelimiter));
    // The site class label must be filled, so its rewrite is actually tested.
    ASSERT_NE(danish.SiteView.lblSC, "");
    // Cleared so the last check can show that a switch there and back sets no change of its own.
    danish.TableChanged = false;

    danish.SetLanguage(Language::English);
    // After the switch, the Danish session matches the English one in export and in every page
    // text, while the table's numbers stay the same.
    EXPECT_EQ(danish.ExportText(TabDelimiter), english.ExportText(TabDelimiter));
    EXPECT_EQ(PageTexts(danish), PageTexts(english));
    EXPECT_EQ(danish.Tables.StandTable, values);
    EXPECT_EQ(danish.Checks().language, Language::English);

    danish.SetLanguage(Language::Danish);
    // Switching back restores the Danish export and texts exactly.
    EXPECT_EQ(danish.ExportText(TabDelimiter), danishExport);
    EXPECT_EQ(PageTexts(danish), danishTexts);
    EXPECT_EQ(danish.Tables.StandTable, values);
    EXPECT_FALSE(danish.TableChanged) << "a switch is no change to save";
  }
}

TEST(LanguageSwitch, KeepsAFirstAndLastThinningRegimeSetAfterAStandardOne) {
  Session session(ShippedStore(), Language::Danish, ',');
  WalkThrough(session, {});  // the moderate standard regime
  // Clicks preset 1 on top of the standard regime.
  session.rgPresetClick(1);
  ASSERT_EQ(session.Regime.rgTargetG, 1) << "the standard regime stays selected";
  // A quotient so close to the regime's that the track bar does not move.
  ThinEditEnter(session.Regime);
  session.Regime.edtThinMstart = Local(session, "0.905");
  // The read must accept the edit, reporting through the session's message sink.
  ASSERT_TRUE(ReadThinMstart(session.Regime, session.MessageSink()));
  // Recomputes the tables with the new quotient before they are recorded.
  session.WriteTables();
  const RegimeSettings regime = session.Regime.Regime;
  const auto values = session.Tables.StandTable;

  session.SetLanguage(Language::English);
  // The switch keeps the edited quotient 0.905 instead of resetting it to the selected regime's
  // value, and the intensity and the table stay as they were.
  EXPECT_EQ(session.Regime.Regime.QuotientStart, 0.905);
  EXPECT_EQ(session.Regime.edtThinMstart, Local(session, "0.905"));
  EXPECT_EQ(session.Regime.Regime.TargetGStart, regime.TargetGStart);
  EXPECT_EQ(session.Tables.StandTable, values);
  // The preset labels are now English.
  EXPECT_NE(session.Regime.rgTargetGItems[0].find("Light thinning"), std::string::npos);
}

TEST(LanguageSwitch, BeforeAnyTableTheErrorLineSaysSo) {
  Session session(ShippedStore(), Language::Danish, ',');
  EXPECT_TRUE(session.NoTableComputed) << "the table of defaults a reset computes does not count";
  session.SetLanguage(Language::English);
  // Before any walk, the error line holds the no-table text in whichever language is current.
  EXPECT_EQ(session.Results.ErrorLine, "No table created");
  EXPECT_TRUE(session.NoTableComputed);
  session.SetLanguage(Language::Danish);
  EXPECT_EQ(session.Results.ErrorLine, "Der er ikke beregnet nogen tabel");

  WalkThrough(session, {});
  EXPECT_FALSE(session.NoTableComputed);
  session.SetLanguage(Language::English);
  // Once a table exists, the switch writes some other error line.
  EXPECT_NE(session.Results.ErrorLine, "No table created");
  // NewTable returns to the no-table state, so the next switch writes the no-table text again.
  session.NewTable();
  session.SetLanguage(Language::Danish);
  EXPECT_EQ(session.Results.ErrorLine, "Der er ikke beregnet nogen tabel");
}

TEST(LanguageSwitch, TheTemplateReplacesTheDescriptionUntilTheUserTypes) {
  Session session(ShippedStore(), Language::Danish, ',');
  session.SetLanguage(Language::English);
  // Without a template, a switch leaves the description empty.
  EXPECT_TRUE(session.Description.empty()) << "no template";

  // The template gets the target language and returns the description lines for it.
  session.DescriptionTemplate = [](Language language) {
    return std::vector<std::string>{language == Language::English ? "Stand:" : "Bevoksning:", ""};
  };
  session.SetLanguage(Language::Danish);
  EXPECT_EQ(session.Description, (std::vector<std::string>{"Bevoksning:", ""}));
  session.SetLanguage(Language::English);
  EXPECT_EQ(session.Description, (std::vector<std::string>{"Stand:", ""}));

  // Once DescriptionEdited is set, a switch keeps the user's text.
  session.Description = {"Stand: my beech"};
  session.DescriptionEdited = true;
  session.SetLanguage(Language::Danish);
  EXPECT_EQ(session.Description, (std::vector<std::string>{"Stand: my beech"}));

  // NewTable clears the edited flag and fills the description from the template in the current
  // language, Danish here.
  session.NewTable();
  EXPECT_FALSE(session.DescriptionEdited);
  EXPECT_EQ(session.Description, (std::vector<std::string>{"Bevoksning:", ""}));
}

// --- menus -----------------------------------------------------------------------

std::string Enabled(const MenuState& m) {
  // Pairs each menu item's name with its member pointer in a fixed order; the expected strings
  // below list names in this same order.
  const std::pair<const char*, bool MenuState::*> items[] = {
      {"miNew", &MenuState::miNew},
      {"miSave", &MenuState::miSave},
      {"miSaveAs", &MenuState::miSaveAs},
      {"miExport", &MenuState::miExport},
      {"miClearTable", &MenuState::miClearTable},
      {"miDeleteEntry", &MenuState::miDeleteEntry},
      {"miDelEntry", &MenuState::miDelEntry},
      {"miDelInitEntry", &MenuState::miDelInitEntry},
      {"miCopyTables", &MenuState::miCopyTables},
      {"miCopySelection", &MenuState::miCopySelection},
      {"miVariableSelection", &MenuState::miVariableSelection},
      {"miListOfVariables", &MenuState::miListOfVariables},
      {"miLargeGraph", &MenuState::miLargeGraph},
      {"miUpdate", &MenuState::miUpdate},
      {"FontIncrease", &MenuState::FontIncrease},
      {"FontDecrease", &MenuState::FontDecrease},
      {"miIncFontm", &MenuState::miIncFontm},
      {"miDecFontm", &MenuState::miDecFontm},
  };
  std::string names;
  for (const auto& [name, item] : items)
    if (m.*item) names += std::string(names.empty() ? "" : " ") + name;
  return names;
}

// Fragments of the expected lists; TablesPage starts with a space so it can follow Files directly.
const std::string Files = "miNew miSave miSaveAs miExport";
const std::string TablesPage = " miCopyTables miCopySelection miVariableSelection miListOfVariables miLargeGraph";

TEST(MenuState, BeforeTheFinalStepThePageDoesNotCount) {
  Session session(ShippedStore(), Language::Danish, ',');
  for (PageId page : {PageId::Welcome, PageId::Site, PageId::Tables, PageId::Graphs}) {
    ViewState view;
    view.Page = page;
    view.LargeGraphVisible = page == PageId::Graphs;
    // Before the final step only FontIncrease is enabled, whatever page or large graph is showing.
    EXPECT_EQ(Enabled(session.Menus(view)), "FontIncrease") << PageIndex(page);
  }
  // Choosing a species enables New, but nothing tied to the table yet.
  session.rgSpeciesClick(0);
  ViewState tables;
  tables.Page = PageId::Tables;
  EXPECT_EQ(Enabled(session.Menus(tables)), "miNew FontIncrease");
}

TEST(MenuState, FollowsThePageAfterTheFinalStep) {
  struct Case {
    PageId page;
    bool largeGraph;
    bool autoUpdate;
    std::string enabled;
  };
  // The tables page adds its copy and selection items, with Update only when auto-update is off.
  // miIncFontm shows on the tables and graphs pages, and on the site page only while the large
  // graph is visible. Other pages offer miLargeGraph.
  const Case cases[] = {
      {PageId::Tables, false, true, Files + TablesPage + " FontIncrease miIncFontm"},
      {PageId::Tables, false, false, Files + TablesPage + " miUpdate FontIncrease miIncFontm"},
      {PageId::Graphs, false, false, Files + " miLargeGraph FontIncrease miIncFontm"},
      {PageId::Site, true, true, Files + " miLargeGraph FontIncrease miIncFontm"},
      {PageId::Site, false, false, Files + " miLargeGraph FontIncrease"},
      {PageId::Welcome, false, true, Files + " miLargeGraph FontIncrease"},
      {PageId::Description, false, false, Files + " miLargeGraph FontIncrease"},
  };
  Session session(ShippedStore(), Language::Danish, ',');
  WalkThrough(session, {});
  for (const Case& c : cases) {
    // AutoUpdate is a session field, so each case sets it before asking.
    session.AutoUpdate = c.autoUpdate;
    ViewState view;
    view.Page = c.page;
    view.LargeGraphVisible = c.largeGraph;
    EXPECT_EQ(Enabled(session.Menus(view)), c.enabled) << "page " << PageIndex(c.page);
  }
}

TEST(MenuState, DeletingNeedsOneSelectedTypedCell) {
  Session session(ShippedStore(), Language::Danish, ',');
  WalkThrough(session, {});
  const int age = test::SecondThinningAge(session);
  // One typed thinning value and one typed first-year diameter, so both the thinning grid and the
  // initial-state grid hold a typed cell.
  test::TypeCell(session, ResultGrid::Thinning, G2, age, "2");
  session.InitStateCells[1] = Local(session, "9.5");  // the first-year diameter
  session.ReadInitialState();
  ASSERT_TRUE(session.Tables.ThinTableTyped() && session.Tables.StateTableTyped());
  // Grid coordinates of the typed cell, used to aim each view at it or at the row below.
  const auto [column, row] = test::CellOf(session, ResultGrid::Thinning, G2, age);

  using Focus = ViewState::Focus;
  struct Case {
    const char* what;
    ViewState view;
    bool deleteEntry, delEntry, delInitEntry;
  };
  // Deleting needs one of two setups: the tables page with focus in the thinning grid and a single
  // selection on the typed cell, or the thinning page with the typed diameter selected in the
  // initial-state grid. Each other case breaks one of those conditions.
  const Case cases[] = {
      {"typed cell", {PageId::Tables, false, Focus::ResultGrid, ResultGrid::Thinning, true, column, row}, true, true, false},
      {"a block", {PageId::Tables, false, Focus::ResultGrid, ResultGrid::Thinning, false, column, row}, false, false, false},
      {"other grid", {PageId::Tables, false, Focus::ResultGrid, ResultGrid::Remaining, true, column, row}, false, false, false},
      {"computed cell", {PageId::Tables, false, Focus::ResultGrid, ResultGrid::Thinning, true, column, row + 1}, false, false,
       false},
      {"grid not focused", {PageId::Tables, false, Focus::Other, ResultGrid::Thinning, true, column, row}, false, false, false},
      {"typed diameter", {PageId::Thinning, false, Focus::InitState, ResultGrid::BeforeThin, true, 1, 1}, true, false, true},
      {"computed height", {PageId::Thinning, false, Focus::InitState, ResultGrid::BeforeThin, true, 1, 0}, false, false, false},
      {"diameter, other page", {PageId::Tables, false, Focus::InitState, ResultGrid::BeforeThin, true, 1, 1}, false, false,
       false},
      {"typed cell, other page", {PageId::Thinning, false, Focus::ResultGrid, ResultGrid::Thinning, true, column, row}, false,
       false, false},
  };
  for (const Case& c : cases) {
    const MenuState m = session.Menus(c.view);
    EXPECT_EQ(m.miDeleteEntry, c.deleteEntry) << c.what;
    EXPECT_EQ(m.miDelEntry, c.delEntry) << c.what;
    EXPECT_EQ(m.miDelInitEntry, c.delInitEntry) << c.what;
    // While typed values exist, clear table follows the page alone.
    EXPECT_EQ(m.miClearTable, c.view.Page == PageId::Tables) << c.what;
  }
  // With nothing typed left, clearing is off even on the tables page.
  session.ClearTable();
  EXPECT_FALSE(session.Menus({PageId::Tables}).miClearTable);
}

// --- font steps ------------------------------------------------------------------

TEST(FontSteps, ThreeSizesSharedByTablesAndGraphs) {
  Session session(ShippedStore(), Language::Danish, ',');
  WalkThrough(session, {});
  struct Step {
    void (Session::*action)();
    int points, code;
    double factor;
    std::string fontItems;  // on the tables page
  };
  // Three sizes of 8, 10 and 12 points, with codes 2, 1, 0 and chart factors 1.0, 1.2 and 1.44; a
  // step past either end leaves everything as it was.
  const Step steps[] = {
      {&Session::DecreaseFontSize, 8, 2, 1.0, "FontIncrease miIncFontm"},  // already the smallest
      {&Session::IncreaseFontSize, 10, 1, 1.2, "FontIncrease FontDecrease miIncFontm miDecFontm"},
      {&Session::IncreaseFontSize, 12, 0, 1.44, "FontDecrease miDecFontm"},
      {&Session::IncreaseFontSize, 12, 0, 1.44, "FontDecrease miDecFontm"},
      {&Session::DecreaseFontSize, 10, 1, 1.2, "FontIncrease FontDecrease miIncFontm miDecFontm"},
  };
  for (const Step& step : steps) {
    (session.*step.action)();
    EXPECT_EQ(session.TableFontSize, step.points);
    EXPECT_EQ(session.TableFontCode(), step.code);
    EXPECT_NEAR(session.GraphFontFactor, step.factor, 1e-12);
    const std::string enabled = Enabled(session.Menus({PageId::Tables}));
    // Compares from the first font item onwards, leaving the file and tables items before it out
    // of the check.
    EXPECT_EQ(enabled.substr(enabled.find("Font")), step.fontItems);
  }
  // NewTable resets the size and the chart factor to the smallest step.
  session.NewTable();
  EXPECT_EQ(session.TableFontSize, 8);
  EXPECT_EQ(session.GraphFontFactor, 1.0);
  // A settings file may hold an odd size.
  session.TableFontSize = 11;
  // 11 points, between two steps, gets the middle code 1.
  EXPECT_EQ(session.TableFontCode(), 1);
}

// --- caption and file names ------------------------------------------------------------

TEST(FormCaption, BothLanguagesWithAndWithoutAFile) {
  Session session(ShippedStore(), Language::English, ',');
  const SpeciesEntry& beech = session.Store().SpeciesTable[Beech];
  // Without a file, the caption is the program title, padding and the product line; the padding is
  // 22 spaces in English and 20 in Danish.
  EXPECT_EQ(session.FormCaption(), "ORVEN: Growth and yield tables based on dynamic growth models    " +
                                       std::string(22, ' ') + "ORVEN growth and yield tables, 2009");
  session.SetLanguage(Language::Danish);
  EXPECT_EQ(session.FormCaption(), "ORVEN: Produktionsoversigter baseret på dynamiske vækstmodeller    " +
                                       std::string(20, ' ') + "ORVEN produktionsoversigter, 2009");
  WalkThrough(session, {});
  // With a file, the caption starts with its short name, upper-cased including the Danish letter,
  // and names the species in the current language.
  session.CurrentFileName = "/home/anna/tables/Bøg.orven";
  EXPECT_EQ(session.FormCaption(), "BØG.ORVEN:  Produktionsoversigt baseret på dynamiske vækstmodeller (" +
                                       beech.NameDK + ")      ORVEN produktionsoversigter, 2009");
  session.SetLanguage(Language::English);
  EXPECT_EQ(session.FormCaption(), "BØG.ORVEN:  Growth and yield table based on dynamic growth models (" +
                                       beech.NameUK + ")      ORVEN growth and yield tables, 2009");
  session.CurrentFileName.clear();
  // With the file name cleared, the title keeps the species in parentheses, followed by the 22
  // spaces.
  EXPECT_EQ(session.FormCaption(), "ORVEN: Growth and yield tables based on dynamic growth models (" + beech.NameUK +
                                       ")" + std::string(22, ' ') + "ORVEN growth and yield tables, 2009");
}

TEST(RecentFile, NamesOfEitherPathForm) {
  struct Case {
    std::string path, shortName, caption;
  };
  // The root (a drive or the first folder), "..", the last separator and the
  // name without ".orven"; with no folder beyond the root, the whole path.
  const Case cases[] = {
      {"C:\\Data\\Tables\\Beech.orven", "BEECH.ORVEN", "&1:  C:\\..\\Beech"},
      {"C:\\b.orven", "B.ORVEN", "&1:  C:\\b.orven"},
      {"/home/anna/tables/beech.orven", "BEECH.ORVEN", "&1:  /home/../beech"},
      {"/tmp/orven-x/beech-site-class.orven", "BEECH-SITE-CLASS.ORVEN", "&1:  /tmp/../beech-site-class"},
      {"/home/anna/Beech.ORVEN", "BEECH.ORVEN", "&1:  /home/../Beech"},
      {"/home/anna/rødgran bon2.5.orven", "RØDGRAN BON2.5.ORVEN", "&1:  /home/../rødgran bon2.5"},
      {"/home/anna\\mixed/æble.txt", "ÆBLE.TXT", "&1:  /home/../æble.txt"},
      {"/hø/jer/x.orven", "X.ORVEN", "&1:  /hø/../x"},
      {"/home/beech.orven", "BEECH.ORVEN", "&1:  /home/beech.orven"},
      {"/beech.orven", "BEECH.ORVEN", "&1:  /beech.orven"},
      {"tables/old/beech.orven", "BEECH.ORVEN", "&1:  tables/../beech"},
      {"Beech.orven", "BEECH.ORVEN", "&1:  Beech.orven"},
      {"", "", "&1:  "},
  };
  for (const Case& c : cases) {
    // Short names upper-case the whole name with its extension, Danish letters included. The
    // caption drops the extension only when it is .orven in any letter case, so .txt stays. Slash
    // and backslash both count as separators, even mixed in one path, and an empty path gives the
    // caption prefix alone.
    EXPECT_EQ(ShortFileName(c.path), c.shortName) << c.path;
    EXPECT_EQ(OpenExistingCaption(c.path), c.caption) << c.path;
  }
}

// --- page navigation -------------------------------------------------------------

TEST(PageNavigation, NeighboursAreCyclic) {
  using enum PageId;
  // Pages run Welcome, Guide, Site, Thinning, Tables, Graphs, Description; one step before Welcome
  // is Description, and one step after Description is Welcome.
  const std::tuple<PageId, int, PageId> cases[] = {
      {Welcome, -1, Description}, {Description, 1, Welcome}, {Thinning, 1, Tables}, {Thinning, -1, Site},
      {Welcome, 1, Guide}};
  for (const auto& [page, step, expected] : cases) EXPECT_EQ(NeighbourPage(page, step), expected);
}

TEST(PageNavigation, GoingToAPageEntersEveryPageOnTheWay) {
  using enum PageId;
  // The list leaves out the start page and ends on the target. It walks along the order without
  // wrapping, even where wrapping would be shorter, and it is empty when start and target match.
  EXPECT_EQ(PagesOnTheWay(Welcome, Tables), (std::vector<PageId>{Guide, Site, Thinning, Tables}));
  EXPECT_EQ(PagesOnTheWay(Graphs, Site), (std::vector<PageId>{Tables, Thinning, Site}));
  EXPECT_EQ(PagesOnTheWay(Description, Welcome),
            (std::vector<PageId>{Graphs, Tables, Thinning, Site, Guide, Welcome}));
  EXPECT_TRUE(PagesOnTheWay(Thinning, Thinning).empty());
}

// The page control's positions: every page at its own, nothing past either end.
TEST(PageNavigation, PositionsOfThePageControl) {
  for (int index = 0; index < PageCount; ++index) {
    // Every index from 0 to PageCount-1 gives a page whose own index is that same number.
    ASSERT_TRUE(PageAtIndex(index)) << index;
    EXPECT_EQ(PageIndex(*PageAtIndex(index)), index);
  }
  EXPECT_EQ(PageAtIndex(PageIndex(PageId::Description)), PageId::Description);
  // Indexes below 0 or at PageCount give no page.
  EXPECT_EQ(PageAtIndex(-1), std::nullopt);
  EXPECT_EQ(PageAtIndex(PageCount), std::nullopt);
}

}  // namespace
}  // namespace orven
