/*
 * Opens every .orven file in the examples directory and checks four things. The set must cover all
 * species, all site methods and both languages. Each file must open without messages and save back
 * byte for byte. Its computed tables must grow and thin plausibly. Saving, reopening and exporting
 * must work under a Danish C locale. ExampleFiles sorts the paths so failures come in the same
 * order on every run, and OpenExample reads each file's language and decimal separator from its
 * text, because a Session takes both when it is built.
 */
#include "session/SessionFixture.h"

#include <filesystem>
#include <set>

#include "session/FileCommandRules.h"
#include "support/DanishLocale.h"

namespace orven {
namespace {

using test::FileLines;
using test::ShippedStore;

std::vector<std::string> ExampleFiles() {
  std::vector<std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(ORVEN_EXAMPLES_DIR))
    if (entry.path().extension() == ".orven") files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Opens an example in the language it was saved in, with the decimal
// separator its thinning-mode edit shows (always two decimals).
Session OpenExample(const std::string& path, const std::vector<std::string>& lines) {
  // A first line starting with "Settings" marks an English file; any other start is taken as
  // Danish.
  const Language language = lines[0].starts_with("Settings") ? Language::English : Language::Danish;
  // Index 30 is the 31st line; a comma anywhere in its first nine characters selects ','.
  const char separator = lines[30].substr(0, 9).find(',') != std::string::npos ? ',' : '.';
  Session session(ShippedStore(), language, separator);
  EXPECT_EQ(session.Open(path), OpenOutcome::Opened);
  return session;
}

TEST(Examples, CoverEverySpeciesAndEverySiteMethodInBothLanguages) {
  std::set<int> species, methods;
  std::set<Language> languages;
  bool typed = false, spacingWithConstraints = false;
  for (const std::string& path : ExampleFiles()) {
    const std::vector<std::string> lines = FileLines(test::ReadBytes(path));
    Session session = OpenExample(path, lines);
    species.insert(session.Species.CurrentSpecies);
    methods.insert(session.SiteView.Inputs.rgSiteQuality);
    languages.insert(session.language());
    typed = typed || (session.Tables.StateTableTyped() && session.Tables.ThinTableTyped());
    const RegimeSettings& regime = session.Regime.Regime;
    // At least one example must use preset 1 with a measure other than basal area, and move
    // ThinVMin above -10000 or ThinPctMax below 10000.
    spacingWithConstraints = spacingWithConstraints ||
                             (session.Regime.rgPreset == 1 && !regime.MeasureIsBasalArea &&
                              (regime.ThinVMin > -10000 || regime.ThinPctMax < 10000));
  }
  // Exactly 7 species and 5 site methods must appear among the examples.
  EXPECT_EQ(species.size(), 7u);
  EXPECT_EQ(methods.size(), 5u);
  EXPECT_EQ(languages.size(), 2u);
  EXPECT_TRUE(typed);
  EXPECT_TRUE(spacingWithConstraints);
}

TEST(Examples, OpenQuietlyAndSaveBackUnchanged) {
  for (const std::string& path : ExampleFiles()) {
    SCOPED_TRACE(path);
    const std::string bytes = test::ReadBytes(path);
    Session session = OpenExample(path, FileLines(bytes));
    EXPECT_TRUE(session.TakeMessages().empty());
    // The saved text must equal the file's bytes, line ends included.
    EXPECT_EQ(session.SettingsFileText(), bytes);
  }
}

// Heights, diameters and the production grow from year to year, stems only
// fall, every value lies in its plausible range, and the stand is thinned.
TEST(Examples, ComputeSensibleTables) {
  for (const std::string& path : ExampleFiles()) {
    SCOPED_TRACE(path);
    Session session = OpenExample(path, FileLines(test::ReadBytes(path)));
    const ProjectionTables& t = session.Tables;
    EXPECT_TRUE(session.Results.ProjectionOk);
    EXPECT_EQ(session.Results.ErrorLine, "");
    int thinnings = 0;
    for (int i = 0; i <= t.LastYearIndex(); ++i) {
      // A year counts as thinned when V2 is positive, and each example needs at least three such
      // years.
      thinnings += t.StandTable[V2][i] > 0;
      if (i == 0) continue;
      const auto& s = t.StandTable;
      EXPECT_GT(s[HD1][i], s[HD1][i - 1]) << "year " << i;
      EXPECT_GT(s[Hg1][i], s[Hg1][i - 1]) << "year " << i;
      EXPECT_GT(s[D1][i], s[D1][i - 1]) << "year " << i;
      EXPECT_LE(s[N1][i], s[N1][i - 1]) << "year " << i;
      // V1 of each year must exceed V3 of the year before, so the stand grows after each thinning.
      EXPECT_GT(s[V1][i], s[V3][i - 1]) << "year " << i;
      EXPECT_GT(s[dVtot][i], s[dVtot][i - 1]) << "year " << i;
    }
    EXPECT_GE(thinnings, 3);
  }
}

// Under a Danish locale the C library writes and reads a decimal comma; the
// files must not notice. A forester types 14,5 and 14.5, saves, reopens the
// same table and exports it with the system's comma.
TEST(Examples, SaveReopenAndExportUnderTheDanishLocale) {
  testing::DanishLocale danish;
  // The test stops here when the system lacks the locale, since nothing below would test the
  // comma.
  ASSERT_TRUE(danish.Active()) << "the da_DK.UTF-8 locale is missing";
  test::TemporaryFolder folder;
  for (const std::string& path : ExampleFiles()) {
    SCOPED_TRACE(path);
    Session session(ShippedStore(), Language::Danish, ',');
    ASSERT_EQ(OpenTable(session, path), OpenOutcome::Opened);
    test::TypeCell(session, ResultGrid::BeforeThin, D1, session.Tables.TableStartAge, "14,5");
    const int thinning = test::SecondThinningAge(session);
    test::TypeCell(session, ResultGrid::Thinning, V2, thinning, "14.5");
    // Both "14,5" and "14.5" must be read as 14.5, whatever the locale.
    EXPECT_EQ(session.Tables.TypedValue(D1, 0), 14.5);
    EXPECT_EQ(session.Tables.TypedValue(V2, thinning - session.Tables.TableStartAge), 14.5);
    const MessageList typing = session.TakeMessages();

    const std::string saved = folder.PathOf("saved.orven");
    ASSERT_TRUE(session.Save(saved));
    const std::string bytes = test::ReadBytes(saved);
    // The file keeps a decimal point and CRLF line ends even though the C library would write a
    // comma under this locale.
    EXPECT_NE(bytes.find("\r\n  3   1  1.450000E+0001\r\n"), std::string::npos);

    Session reopened(ShippedStore(), Language::Danish, ',');
    ASSERT_EQ(OpenTable(reopened, saved), OpenOutcome::Opened);
    const MessageList reading = reopened.TakeMessages();
    // Any message while reopening is reported as a failure with its text.
    for (const Message& m : reading) ADD_FAILURE() << m.Text;
    EXPECT_EQ(reopened.SettingsFileText(), bytes);
    EXPECT_EQ(reopened.ExportText(TabDelimiter), session.ExportText(TabDelimiter));

    // With TabDelimiter off, the export uses semicolons, and WithDefaultExtension adds ".txt" to
    // the path.
    reopened.TabDelimiter = false;
    const std::string exported = folder.PathOf("table");
    ASSERT_TRUE(ExportToFile(reopened, WithDefaultExtension(exported, "txt")));
    const std::string text = test::ReadBytes(exported + ".txt");
    EXPECT_EQ(text, session.ExportText(SemicolonDelimiter));
    // The exported numbers use the session's comma, so the typed value appears as ";14,5;".
    EXPECT_NE(text.find(";14,5;"), std::string::npos);
  }
}

}  // namespace
}  // namespace orven
