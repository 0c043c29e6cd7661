/*
 * Checks that a Session's settings file survives saving and opening. Saving writes a fixed block
 * of 37 lines, plus one line per typed table value. Opening that file in a fresh Session must
 * rebuild the same tables, texts and view state. Each test builds a table with WalkThrough and
 * saves it through the fixture. Many tests then edit single lines of the saved file by index,
 * write them back, open the result and compare fields. Every file sits in one TemporaryFolder that
 * lives as long as the test, so a path from PathOf stays valid between saving and opening.
 */
#include "session/SessionFixture.h"

#include <cmath>

#include "formats/NumberText.h"
#include "model/YieldTable.h"

namespace orven {
namespace {

using test::FileLines;
using test::JoinLines;
using test::Local;
using test::ShippedStore;
using test::WalkThrough;
using test::Walk;

class SettingsFileTest : public ::testing::Test {
protected:
  // Saves the session and returns the file's bytes.
  std::string Save(Session& session, const std::string& name) {
    const std::string path = folder.PathOf(name);
    // EXPECT rather than ASSERT, so a failed save is reported while the helper still reads the
    // path and returns, letting the caller's later checks show what went wrong.
    EXPECT_TRUE(session.Save(path));
    return test::ReadBytes(path);
  }
  // Joins the edited lines back into one file text in the temporary folder and returns the path
  // Write gives back, ready to pass to Open.
  std::string Write(const std::string& name, const std::vector<std::string>& lines) {
    return folder.Write(name, JoinLines(lines));
  }

  // Owns every file a test saves or writes; Save, Write and PathOf all resolve names inside it.
  test::TemporaryFolder folder;
};

// One save-open-save case: the language and decimal separator used by both sessions, the walk that
// builds the table, and two switches for extra state that must survive the file.
struct RoundTrip {
  const char* name;
  Language language;
  char decimalSeparator;
  Walk walk;
  // When set, the case types a first-year diameter and a thinning value, which adds lines after
  // the fixed 37.
  bool typedValues;
  // When set, the case switches to the keyed-in a0 site parameter, which the opened session must
  // then report as UserA0Fixed.
  bool keyedParameter;
};

TEST_F(SettingsFileTest, SaveOpenSaveGivesTheSameBytesAndTheSameTable) {
  const RoundTrip cases[] = {
      {"danish-site-class", Language::Danish, ',', {}, false, false},
      {"english-inventory-spacing", Language::English, '.',
       {NorwaySpruce, RepeatedInventories, true, 2, true, true, "90", true}, false, false},
      {"danish-comma-first-last", Language::Danish, ',',
       {DouglasFir, SoilTexture, false, 1, true, false, "80", true}, false, true},
      {"english-typed", Language::English, '.', {Oak, ClassicalYieldClass, false, 3}, true, false},
      {"danish-comma-typed", Language::Danish, ',', {Ash, StandHeightAtAge, true, 0}, true, true},
  };
  // Each case saves under its own name, so one case's file never shadows another's.
  for (const RoundTrip& c : cases) {
    SCOPED_TRACE(c.name);
    Session saved(ShippedStore(), c.language, c.decimalSeparator);
    WalkThrough(saved, c.walk);
    if (c.keyedParameter) {
      saved.ChangeA0parameterSettings();
      saved.ShowTablesPage();  // site inputs take effect at the next recomputation
    }
    if (c.typedValues) {
      saved.InitStateCells[1] = Local(saved, "9.5");  // the first-year diameter
      saved.ReadInitialState();
      // Types into the thinning grid at the second thinning age, so the thinning table holds a
      // typed value as well as the state table; the assert below needs both.
      test::TypeCell(saved, ResultGrid::Thinning, G2, test::SecondThinningAge(saved), Local(saved, "2.25"));
      ASSERT_TRUE(saved.Tables.StateTableTyped() && saved.Tables.ThinTableTyped());
      EXPECT_TRUE(saved.TableChanged);
    }
    // A blank middle line and Danish letters check that the description's line breaks and
    // non-ASCII letters come back unchanged.
    saved.Description = {"Første linje", "", "tredje linje: æøå ÆØÅ"};
    // Drops the messages that the walk and the typing left, so they are not mixed with those of
    // saving.
    saved.TakeMessages();

    const std::string bytes = Save(saved, std::string(c.name) + ".orven");
    // Saving clears the change flag that typing set.
    EXPECT_FALSE(saved.TableChanged);
    const std::vector<std::string> lines = FileLines(bytes);
    ASSERT_GE(lines.size(), 37u);
    // Exactly 37 lines when nothing is typed; each typed value adds a line after them.
    EXPECT_EQ(lines.size() > 37, c.typedValues);
    if (c.decimalSeparator == ',' && c.walk.firstLastThinning) {
      EXPECT_EQ(lines[30].substr(0, 9), "     0,85");  // the thinning-mode edit as typed
    }

    // The new session has the same language and separator, so its rewritten file text must match
    // the saved bytes exactly.
    Session opened(ShippedStore(), c.language, c.decimalSeparator);
    const std::string path = folder.PathOf(std::string(c.name) + ".orven");
    ASSERT_EQ(opened.Open(path), OpenOutcome::Opened);
    // SettingsFileText rebuilds the file from the opened state; byte equality with the saved file
    // shows that reading lost nothing the writer puts out.
    EXPECT_EQ(opened.SettingsFileText(), bytes);
    EXPECT_EQ(opened.ExportText(TabDelimiter), saved.ExportText(TabDelimiter));
    EXPECT_EQ(opened.Description, saved.Description);
    EXPECT_EQ(opened.Site.UserA0Fixed, c.keyedParameter);
    // The opened session takes the file's path as its current name, starts with nothing unsaved,
    // and has the final step enabled as after a completed walk.
    EXPECT_EQ(opened.CurrentFileName, path);
    EXPECT_FALSE(opened.TableChanged);
    EXPECT_TRUE(opened.Steps.FinalEnabled);
  }
}

TEST_F(SettingsFileTest, TheFileIsWindows1252WithTheDescriptionOnOneLine) {
  Session session(ShippedStore(), Language::Danish, ',');
  WalkThrough(session, {});
  session.Description = {"Bøg på god jord", "næste"};
  const std::string bytes = Save(session, "danish.orven");
  const std::vector<std::string> lines = FileLines(bytes);
  // Both description lines share the file's second line, each followed by the same mark byte, and
  // their letters are single bytes rather than UTF-8 pairs.
  EXPECT_EQ(lines[1], "B\xF8g p\xE5 god jord\xACn\xE6ste\xAC");
  EXPECT_EQ(lines[2], "  0      {Nummer p\xE5 tr\xE6" "arten}");
  // 0xC3 is the lead byte UTF-8 uses for æ, ø and å, so its absence rules out UTF-8 text for these
  // letters.
  EXPECT_EQ(bytes.find('\xC3'), std::string::npos) << "UTF-8 in the file";

  // A last piece without the line-end mark is a line too.
  std::vector<std::string> edited = lines;
  edited[1] = "en\xAC" "to";
  Session opened(ShippedStore(), Language::Danish, ',');
  ASSERT_EQ(opened.Open(Write("unterminated.orven", edited)), OpenOutcome::Opened);
  EXPECT_EQ(opened.Description, (std::vector<std::string>{"en", "to"}));
}

TEST_F(SettingsFileTest, TypedValueIsStoredWithSevenSignificantDigits) {
  Session session(ShippedStore(), Language::English, '.');
  WalkThrough(session, {});
  // Types a value with more digits than the file keeps into the before-thinning grid at the
  // table's start age.
  test::TypeCell(session, ResultGrid::BeforeThin, D1, session.Tables.TableStartAge, "12.3456789");
  ASSERT_TRUE(session.Tables.Typed(D1, 0));
  const std::vector<std::string> lines = FileLines(Save(session, "typed.orven"));
  // The 37 fixed lines plus one line for the single typed value.
  ASSERT_EQ(lines.size(), 38u);
  // 12.3456789 rounds to seven significant digits, 1.234568, and is written in exponent form with
  // a four-digit exponent.
  EXPECT_EQ(lines[37], "  3   1  1.234568E+0001");

  Session opened(ShippedStore(), Language::English, '.');
  ASSERT_EQ(opened.Open(folder.PathOf("typed.orven")), OpenOutcome::Opened);
  EXPECT_TRUE(opened.Tables.Typed(D1, 0));
  // The opened value is the rounded 12.34568, not the typed 12.3456789, so digits past the seventh
  // do not survive a file.
  EXPECT_EQ(opened.Tables.StandTable[D1][0], 12.34568);
  // Typing into the before-thinning grid marks only the state table as typed, with a count of one.
  EXPECT_TRUE(opened.Tables.StateTableTyped());
  EXPECT_FALSE(opened.Tables.ThinTableTyped());
  EXPECT_EQ(opened.Tables.StateTypedCount(), 1);
}

TEST_F(SettingsFileTest, WithoutKeyedParameterLine13HoldsTheFixedTextAndTheCalculatedOneStaysInUse) {
  Session session(ShippedStore(), Language::English, '.');
  WalkThrough(session, {});
  // Guards that the calculated parameter differs from 0.01, so the later checks can tell the
  // file's value from the one in use.
  ASSERT_NE(session.Site.A0Parameter, 0.01);
  const std::vector<std::string> lines = FileLines(Save(session, "calculated.orven"));
  // Without the keyed parameter, the thirteenth line still carries a flag of 0 and the value
  // 0.010000.
  EXPECT_EQ(lines[12], "  0 0.010000      {Use of user-specified a0 site parameter}");

  // The species click of the reader presets beech's keyed-in parameter; line 13 then overwrites it.
  Session opened(ShippedStore(), Language::English, '.');
  ASSERT_EQ(opened.Open(folder.PathOf("calculated.orven")), OpenOutcome::Opened);
  // The opened session stores 0.01 as the keyed-in parameter. With the flag off, it keeps the
  // calculated value in A0Parameter, in the growth rate and in the site view's field, formatted
  // with four decimals.
  EXPECT_EQ(opened.Site.UserA0Parameter, 0.01);
  EXPECT_FALSE(opened.Site.UserA0Fixed);
  EXPECT_EQ(opened.Site.A0Parameter, session.Site.A0Parameter);
  EXPECT_EQ(opened.Site.GrowthRateParameter(), session.Site.A0Parameter);
  EXPECT_EQ(opened.SiteView.edtA0parameter, FormatFixed(session.Site.A0Parameter, 4, '.'));
}

TEST_F(SettingsFileTest, AxisVariablesOutsideTheCatalogueOpenAsNoVariable) {
  Session session(ShippedStore(), Language::English, '.');
  WalkThrough(session, {});
  std::vector<std::string> lines = FileLines(Save(session, "axes.orven"));
  // Overwrites the graphs' X-axis line with 99, -3 and 46 in the first, third and fourth places;
  // the zeros stay valid.
  lines[16] = " 99  0 -3 46  0  0  0      {Variables shown on the X axes of the graphs}";
  Session opened(ShippedStore(), Language::English, '.');
  ASSERT_EQ(opened.Open(Write("edited.orven", lines)), OpenOutcome::Opened);
  // Each value outside the catalogue reads as NoVariable instead of failing the open, the zeros
  // keep their place, and the Y axes are untouched.
  EXPECT_EQ(opened.GraphXVariable, (std::array<int, GraphCount>{NoVariable, 0, NoVariable, NoVariable, 0, 0, 0}));
  EXPECT_EQ(opened.GraphYVariable, session.GraphYVariable);
}

TEST_F(SettingsFileTest, ATableWithoutTypedValuesIsExactly37Lines) {
  Session session(ShippedStore(), Language::Danish, ',');
  WalkThrough(session, {});
  const std::string bytes = Save(session, "plain.orven");
  // Counting newline bytes counts lines, because every line, the last one included, ends with one.
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), '\n'), 37);
  // The last newline is the file's final byte, so no text trails the 37th line.
  EXPECT_EQ(bytes.size() - bytes.find_last_of('\n'), 1u) << "the last line ends with CRLF";
  // FileLines strips the line ends, so no line keeps a newline inside it.
  for (const std::string& line : FileLines(bytes)) EXPECT_EQ(line.find('\n'), std::string::npos);
}

TEST_F(SettingsFileTest, AFileSavedInDanishOpensInEnglish) {
  Walk walk{SitkaSpruce, StandHeightAtAge, true, 0, true, true, "80", true};
  // Both sessions use a point separator, so only the language differs between the saved file and
  // the reference.
  Session danish(ShippedStore(), Language::Danish, '.');
  WalkThrough(danish, walk);
  Save(danish, "danish.orven");
  Session english(ShippedStore(), Language::English, '.');
  // An English session built by the same walk is the reference for what the opened file must
  // produce.
  WalkThrough(english, walk);

  Session opened(ShippedStore(), Language::English, '.');
  ASSERT_EQ(opened.Open(folder.PathOf("danish.orven")), OpenOutcome::Opened);
  // Opened in English, the Danish file yields the same settings text and export as the English
  // walk, so nothing tied to the saving language survives reading.
  EXPECT_EQ(opened.SettingsFileText(), english.SettingsFileText());
  EXPECT_EQ(opened.ExportText(TabDelimiter), english.ExportText(TabDelimiter));
  // The constraints grid is rebuilt on opening, here with the N.A. text in column 2, row 1.
  EXPECT_EQ(opened.Regime.sgConstraints[2][1], "N.A.");
}

TEST_F(SettingsFileTest, ThinningEditsWithADecimalCommaReadOnAnySystem) {
  Session session(ShippedStore(), Language::English, '.');
  WalkThrough(session, {Beech, ClassicalSiteClass, true, 0, true});
  std::vector<std::string> lines = FileLines(Save(session, "comma.orven"));
  // Comma decimals are written into a file saved with a point separator: the starting thinning
  // intensity and mode, and the stand height.
  lines[28] = "     27,5      {Thinning intensity, start}";
  lines[30] = "      0,9      {Thinning mode, start}";
  lines[20] = "  12,5      {Stand height}";

  Session opened(ShippedStore(), Language::English, '.');
  ASSERT_EQ(opened.Open(Write("edited.orven", lines)), OpenOutcome::Opened);
  const RegimeSettings& regime = opened.Regime.Regime;
  // 0,9 reads as 0.9, and the edit box shows it with two decimals and the point.
  EXPECT_EQ(regime.QuotientStart, 0.9);
  EXPECT_EQ(opened.Regime.edtThinMstart, "0.90");
  // The track bar maps the mode from 0.8 to 1.2 onto 0 to TrackBarMax, so 0.9 sits a quarter of
  // the way up.
  EXPECT_EQ(opened.Regime.TrackBarPositions[tbThinMstart], std::lround((0.9 - 0.8) * TrackBarMax / 0.4));
  EXPECT_EQ(regime.TargetGStart, 27.5);
  EXPECT_EQ(opened.Regime.edtThinIstart, "27.5");
  // Intensity maps 10 to 60 onto the bar, so 27.5 lands at 17.5/50, which is 35 percent of
  // TrackBarMax.
  EXPECT_EQ(opened.Regime.TrackBarPositions[tbThinIstart], std::lround((27.5 - 10) * TrackBarMax / 50));
  // The stand height edit is shown in point form too.
  EXPECT_EQ(opened.SiteView.Inputs.edtStandHeight, "12.5");
}

// The input grids hold their texts as typed; a file from a system with the
// other decimal separator shows them with this system's, so they still read.
TEST_F(SettingsFileTest, GridNumbersFromTheOtherSeparatorReadOnAnySystem) {
  // Each pass saves with one separator and opens with the other.
  for (char savedWith : {'.', ','}) {
    const char openedWith = savedWith == '.' ? ',' : '.';
    SCOPED_TRACE(std::string("saved with ") + savedWith);
    Session saved(ShippedStore(), Language::English, savedWith);
    WalkThrough(saved, {NorwaySpruce, RepeatedInventories, true, 0, true, false, "90", true});
    saved.SiteView.Inputs.sgSoil[0] = "1.2.3";  // not a number with either separator
    const std::string name = std::string("saved-with-") + (savedWith == '.' ? "point" : "comma") + ".orven";
    Save(saved, name);
    // Drops any messages from saving, so only those of opening are checked.
    saved.TakeMessages();

    Session opened(ShippedStore(), Language::English, openedWith);
    ASSERT_EQ(opened.Open(folder.PathOf(name)), OpenOutcome::Opened);
    // Any message raised while opening fails the test, so grid texts in the other separator must
    // convert without a warning.
    for (const Message& m : opened.TakeMessages()) ADD_FAILURE() << m.Text;
    // Decimal numbers are shown with the opening session's separator; 17 has no decimal part and
    // stays as written.
    EXPECT_EQ(opened.SiteView.Inputs.sgInventory[0][1], Local(opened, "11.2"));
    EXPECT_EQ(opened.SiteView.Inputs.sgInventory[2][1], "17");
    EXPECT_EQ(opened.Regime.sgConstraints[1][4], Local(opened, "12.5"));
    // A text that is no number with either separator is kept as it is.
    EXPECT_EQ(opened.SiteView.Inputs.sgSoil[0], "1.2.3");
    EXPECT_EQ(opened.Site.SiteIndex, saved.Site.SiteIndex);
    EXPECT_EQ(opened.Regime.Regime.RemRSMin, 12.5);  // basal area measures the thinning: row 4 is the spacing
    // The table computed from the converted inputs equals the saved session's table.
    EXPECT_TRUE(opened.Tables.StandTable == saved.Tables.StandTable);
  }
}

TEST_F(SettingsFileTest, ThinningAgesAreRestoredIntoTheYearList) {
  Session session(ShippedStore(), Language::English, '.');
  WalkThrough(session, {});
  std::vector<std::string> lines = FileLines(Save(session, "ages.orven"));
  // Sets the thinning interval mode to 2 together with a list of three years, written with its
  // count first.
  lines[11] = "  2      {Way to define thinning interval}";
  lines[33] = "  3   30 34 40       {Years of thinning}";
  Session opened(ShippedStore(), Language::English, '.');
  ASSERT_EQ(opened.Open(Write("edited.orven", lines)), OpenOutcome::Opened);
  // The year list is rebuilt as the edit text, with each year followed by a comma and a space, the
  // last one included.
  EXPECT_EQ(opened.Schedule.edtThinYear, "30, 34, 40, ");
  // Only the listed ages are thinning ages: 34 is one, 37 is not.
  EXPECT_TRUE(opened.Tables.IsThinningAge(34));
  EXPECT_FALSE(opened.Tables.IsThinningAge(37));
  // Writing the opened session reproduces the edited years line exactly.
  EXPECT_EQ(FileLines(opened.SettingsFileText())[33], lines[33]);
}

TEST_F(SettingsFileTest, TheFontSizeOfTheFileSetsTheChartFontsToo) {
  Session session(ShippedStore(), Language::English, '.');
  WalkThrough(session, {});
  std::vector<std::string> lines = FileLines(Save(session, "fonts.orven"));
  // Sizes between the three steps: 9 and 11 both take the middle chart factor 1.2, while 8 and 12
  // take 1.0 and 1.44.
  const struct { int size; double chartFactor; } cases[] = {{8, 1.0}, {9, 1.2}, {11, 1.2}, {12, 1.44}};
  for (const auto& c : cases) {
    lines[32] = "  " + std::to_string(c.size) + "      {Font size}";
    Session opened(ShippedStore(), Language::English, '.');
    // Steps taken before opening must not carry over into the file's size.
    opened.IncreaseFontSize();
    // One step up, undone for sizes above 10, so the size before opening differs between cases and
    // cannot be what the checks see.
    if (c.size > 10) opened.DecreaseFontSize();
    ASSERT_EQ(opened.Open(Write("edited.orven", lines)), OpenOutcome::Opened) << c.size;
    EXPECT_EQ(opened.TableFontSize, c.size);
    EXPECT_NEAR(opened.GraphFontFactor, c.chartFactor, 1e-9) << c.size;
  }
}

TEST_F(SettingsFileTest, AnEmptyColumnListReadsBackEmpty) {
  Session session(ShippedStore(), Language::English, '.');
  WalkThrough(session, {});
  std::vector<std::string> lines = FileLines(Save(session, "columns.orven"));
  // A count of zero and no variables on the line for the thinning columns.
  lines[14] = "  0         {Variables shown for the thinning}";
  Session opened(ShippedStore(), Language::English, '.');
  ASSERT_EQ(opened.Open(Write("edited.orven", lines)), OpenOutcome::Opened);
  // Every thinning column reads back unchecked, while the before-thinning choices keep the saved
  // ones.
  for (bool checked : opened.Columns.ThinningChecked) EXPECT_FALSE(checked);
  EXPECT_EQ(opened.Columns.BeforeThinChecked, session.Columns.BeforeThinChecked);
}

TEST_F(SettingsFileTest, OpeningKeepsTheAgesOfTheFile) {
  // On a poor site the estimation would raise an early start age to the first
  // age with a mean height of 2 m; the age read from the file stays.
  ASSERT_GT(YieldTableAgeAtHg(NorwaySpruce, 2, 5), 16);
  Session session(ShippedStore(), Language::English, '.');
  WalkThrough(session, {NorwaySpruce, ClassicalSiteClass});
  std::vector<std::string> lines = FileLines(Save(session, "ages.orven"));
  // A poor site class and a start age of 16, below the age the estimation would choose.
  lines[18] = "  5.000000      {Site class}";
  lines[24] = "        16      {Age at which the table starts}";
  Session opened(ShippedStore(), Language::English, '.');
  ASSERT_EQ(opened.Open(Write("edited.orven", lines)), OpenOutcome::Opened);
  EXPECT_EQ(opened.Site.SiteClass, 5);
  // The start age stays 16 in the tables, in the edit box and in the first row, whose year counter
  // starts at 0.
  EXPECT_EQ(opened.Tables.TableStartAge, 16);
  EXPECT_EQ(opened.Schedule.edtStartAge, "16");
  EXPECT_EQ(opened.Results.RowYears.front(), 0);
  EXPECT_EQ(opened.Tables.RowAges[0], 16);
}


// The radio groups of lines 3 to 13 run their handlers against the site
// inputs of the table being replaced; what those estimates say does not
// describe the file's stand, so opening it shows none of it.
TEST_F(SettingsFileTest, OpeningShowsNoWarningOfTheSettingsOnTheWay) {
  Session douglas(ShippedStore(), Language::English, '.');
  WalkThrough(douglas, Walk{DouglasFir, StandHeightAtAge});
  std::vector<std::string> lines = FileLines(Save(douglas, "douglas.orven"));
  // The stand height and age are edited away from the walk's, so the file's site inputs differ
  // from those the opening session starts with.
  lines[20] = " 26.500000      {Stand height}";
  lines[21] = "        40      {Stand age}";
  const std::string path = Write("douglas-26.5.orven", lines);

  Session opened(ShippedStore(), Language::English, '.');
  ASSERT_EQ(opened.Open(path), OpenOutcome::Opened);
  // Every message left after opening fails the test.
  for (const Message& message : opened.TakeMessages()) ADD_FAILURE() << message.Text;
  EXPECT_DOUBLE_EQ(opened.SiteValues.StandHeight, 26.5);
  // The site class label is rebuilt from the file's stand and contains 2.1.
  EXPECT_NE(opened.SiteView.lblSC.find("2.1"), std::string::npos) << opened.SiteView.lblSC;
}

}  // namespace
}  // namespace orven
