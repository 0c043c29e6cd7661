// The tables page through its real widgets: typing into the result grids,
// deleting and clearing typed values, the rows shown, the File menu, the
// export and the clipboard, and the colours the grids paint.
#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QDirIterator>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QLocale>
#include <QPainter>
#include <QProcess>
#include <QTableView>
#include <QToolButton>
#include <QLabel>

#include "DesktopFixture.h"
#include "support/StandardWalk.h"
#include "TablesSupport.h"
#include "WalkSupport.h"
#include "app/delegates/ResultGridDelegate.h"
#include "app/models/ResultGridModel.h"
#include "app/pages/TablesPage.h"
#include "app/windows/ColumnDialog.h"
#include "app/windows/FileCommands.h"
#include "tables/TableCells.h"

using namespace orven;
using namespace orven::testing;

namespace {

// Resolves to an examples folder that sits beside the parameter file's directory: it goes one
// level up from that directory and then into "examples".
const QString Examples = QFileInfo(QStringLiteral(ORVEN_PARAMETER_FILE)).dir().filePath(QStringLiteral("../examples"));

// Lists the example settings files, sorted, so each run opens them in the same order.
QStringList ExampleFiles() {
  QStringList files;
  // Searches the examples folder itself, not its subfolders, and keeps only names ending in
  // .orven.
  QDirIterator it(Examples, {QStringLiteral("*.orven")});
  while (it.hasNext()) files << it.next();
  // QDirIterator promises no order, so the names are sorted before they are returned.
  files.sort();
  return files;
}

// Opens a settings file through miOpen, its dialog answered with `path`.
void OpenThroughTheMenu(Program& program, const QString& path) {
  // Replaces the file chooser so the open dialog returns `path` at once, whatever kind of dialog
  // is asked for; the chooser stays in place until it is set again.
  program.Main().Files().SetChooser([path](FileCommands::Dialog) { return path; });
  program.Action("miOpen")->trigger();
  // Lets the work queued by the menu action run before the caller checks the page or the messages.
  QApplication::processEvents();
}


// Selects a cell (data row from 1), types the text key by key into its
// editor and moves the selection on, which commits the edit.
void TypeIntoGrid(Program& program, ResultGrid grid, int row, int column, const QString& text,
                  bool commit = true) {
  // The offscreen platform leaves no window active after a message box.
  if (!QApplication::activeWindow()) QApplication::setActiveWindow(&program.Main());
  // The grid view must have focus, or the key clicks below would go to another widget.
  QTableView* view = GridOf(program, grid);
  view->setFocus(Qt::TabFocusReason);
  // Rows are counted from 1 by the callers but the model counts from 0, so row 1 becomes model row
  // 0.
  view->setCurrentIndex(view->model()->index(row - 1, column));
  QApplication::processEvents();
  // The first key both opens the editor and is typed into it; toLatin1 means it must be a Latin-1
  // character.
  QTest::keyClick(view, text.at(0).toLatin1());
  // Once the first key is handled, the open editor holds the focus, so the focus widget is the
  // cell editor.
  QWidget* editor = QApplication::focusWidget();
  QVERIFY(qobject_cast<QLineEdit*>(editor));
  // The rest of the text goes to the editor one key at a time, so each keystroke passes through
  // the same handling as the first.
  if (text.size() > 1) QTest::keyClicks(editor, text.mid(1));
  // With commit false the editor stays open, so a test can read what the editor holds after the
  // keystrokes.
  if (!commit) return;
  // The cell below takes the selection: the move commits.
  QTest::keyClick(editor, Qt::Key_Down);
  QApplication::processEvents();
}

// Reads the display text of a cell, with the row counted from 1 in the same way as TypeIntoGrid.
QString CellText(Program& program, ResultGrid grid, int row, int column) {
  return GridOf(program, grid)->model()->index(row - 1, column).data().toString();
}

// The first data row showing a thinning age after the first year.
int ThinningRow(Program& program) {
  // The search starts at row 2, so the first year is never returned even if it is a thinning year.
  const Session& s = program.session();
  for (int row = 2; row <= static_cast<int>(s.Results.RowYears.size()); ++row)
    if (s.Tables.IsThinYear[s.Results.RowYears[static_cast<std::size_t>(row - 1)]]) return row;
  // Returns -1 when no later row is a thinning year; callers check that the result is above 1.
  return -1;
}

// Counts the shown messages whose text contains `start` anywhere, not only at the front. For
// example, two messages that both hold "blokeret" give 2.
int Count(const std::vector<Message>& shown, const char* start) {
  return static_cast<int>(std::count_if(shown.begin(), shown.end(), [start](const Message& m) {
    return m.Text.find(start) != std::string::npos;
  }));
}

// Uses fixed notation with a point as the decimal mark. Number(4.5, 2) gives "4.50".
QString Number(double value, int decimals) { return QString::number(value, 'f', decimals); }

// Runs the command-line table program on `file` and returns its standard output. The flags match
// the language, the delimiter and the system decimal separator that the desktop export uses.
QByteArray OrvenTable(const QString& file, bool english, bool semicolon) {
  // The command-line binary is found two levels up from the test binary, under src/cli.
  const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../../src/cli/orven-table");
  QStringList arguments{QStringLiteral("--parameters"), QStringLiteral(ORVEN_PARAMETER_FILE)};
  if (english) arguments << QStringLiteral("--english");
  if (semicolon) arguments << QStringLiteral("--semicolon");
  // The desktop program exports with the system's decimal separator.
  if (QLocale::system().decimalPoint() == QStringLiteral(",")) arguments << QStringLiteral("--decimal-comma");
  arguments << file;
  QProcess run;
  run.start(program, arguments);
  // Waits up to 30 seconds. A failure only prints a warning; whatever output exists, possibly
  // none, is still returned, so the byte comparison is where the test fails.
  if (!run.waitForFinished(30000) || run.exitCode() != 0) qWarning("orven-table failed on %s", qPrintable(file));
  return run.readAllStandardOutput();
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // An empty array is returned when the file cannot be opened, for example an export that was
  // never written.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The colours the delegate paints into a cell: its background in a corner
// free of text, and the pixel of the text most unlike the background.
struct Painted {
  // Sampled at one fixed pixel near the bottom-right corner of the painted cell.
  QColor background;
  // The pixel farthest from the background, which is taken as the text colour.
  QColor text;
};

// Paints one cell through the grid's own delegate into an 80 by 24 image, away from the screen,
// and reads back the two colours.
Painted Paint(Program& program, ResultGrid grid, int row, int column) {
  QTableView* view = GridOf(program, grid);
  const QModelIndex index = view->model()->index(row - 1, column);
  QStyleOptionViewItem option;
  // Takes the palette, state and direction from the viewport, so the delegate paints as it would
  // in the grid.
  option.initFrom(view->viewport());
  option.rect = QRect(0, 0, 80, 24);
  option.font = view->font();
  // Clears the selected state, so a selection highlight cannot hide the colours the delegate
  // chooses for the cell.
  option.state &= ~QStyle::State_Selected;
  QImage image(option.rect.size(), QImage::Format_RGB32);
  // Starts from black, so any pixel the delegate leaves unpainted shows up as black.
  image.fill(Qt::black);
  {
    // The painter lives only inside this block; it ends its painting before the pixels are read.
    QPainter painter(&image);
    view->itemDelegate()->paint(&painter, option, index);
  }
  // (78, 22) is two pixels in from the right and bottom edges, the corner that the text is assumed
  // not to reach.
  Painted painted{image.pixelColor(78, 22), {}};
  // Starting at -1 means the first pixel is always taken, so an empty cell reports the background
  // itself as its text colour.
  int farthest = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      // Distance is the sum of the channel differences. On a (250, 250, 150) background a pixel of
      // (0, 100, 0) scores 250 + 150 + 150 = 550.
      const int distance = std::abs(c.red() - painted.background.red()) +
                           std::abs(c.green() - painted.background.green()) +
                           std::abs(c.blue() - painted.background.blue());
      // A strict comparison keeps the first pixel found at the largest distance, scanning row by
      // row.
      if (distance > farthest) {
        farthest = distance;
        painted.text = c;
      }
    }
  return painted;
}

}  // namespace

class TablesPageTest : public QObject {
  Q_OBJECT

private slots:
  // Runs before each test, so text copied by an earlier test cannot satisfy a later clipboard
  // check.
  void init() { QGuiApplication::clipboard()->clear(); }

  void TheGridModelsKeepTheirContract() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    for (ResultGrid grid : {ResultGrid::BeforeThin, ResultGrid::Thinning, ResultGrid::Remaining}) {
      // The tester is attached to one grid's model for the body of the loop only, and it reports
      // any broken model rule as a QtTest failure.
      QAbstractItemModelTester tester(GridOf(program, grid)->model(),
                                      QAbstractItemModelTester::FailureReportingMode::QtTest);
      // A change of rows and a change of columns both pass through the tester.
      program.desktop->Controller().Run([](Session& s) { s.rgShowYearsClick(0); });
      program.desktop->Controller().Run([](Session& s) {
        // The chained assignment sets all three flags to true, adding a column to each of the
        // three grids.
        s.Columns.BeforeThinChecked[7] = s.Columns.ThinningChecked[0] = s.Columns.RemainingChecked[2] = true;
        // The chosen columns are applied first, and the tables are then written with them.
        s.Columns.SetVariables();
        s.WriteTables();
      });
    }
    const Session& s = program.session();
    // After the changes, the model's row count still matches the session's table row count.
    QCOMPARE(GridOf(program, ResultGrid::BeforeThin)->model()->rowCount(), s.Tables.TableRowCount);
    QCOMPARE(GridOf(program, ResultGrid::Remaining)->model()->columnCount(),
             static_cast<int>(s.ColumnsOf(ResultGrid::Remaining).size()));
  }

  void ADecimalCommaIsTypedStoredAndRecomputed() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    const int d1 = ColumnOf(program, ResultGrid::BeforeThin, D1);
    // A copy of the grids before typing, so the recomputed values can be compared with it
    // afterwards.
    const auto before = program.session().Results.Grids;
    // Typed with a comma, so the grid must accept a comma as the decimal mark whatever the system
    // uses.
    TypeIntoGrid(program, ResultGrid::BeforeThin, 1, d1, QStringLiteral("14,5"));
    const Session& s = program.session();
    // Row 1 is checked under key 0. Later rows are looked up through their year in RowYears, as in
    // the refused-edit test.
    QVERIFY(s.Tables.Typed(D1, 0));
    QCOMPARE(s.Tables.Value(D1, 0), 14.5);
    // Shown with the system's decimal separator, whichever was typed.
    QCOMPARE(CellText(program, ResultGrid::BeforeThin, 1, d1), QStringLiteral("14") + QLocale::system().decimalPoint() + QStringLiteral("5"));
    // The rest of the table follows the typed diameter.
    auto after = program.session().Results.Grids;
    // The typed cell is set back to its old text, so the comparison below only sees the cells that
    // were recomputed.
    after[0].Rows[0][static_cast<std::size_t>(d1)] = before[0].Rows[0][static_cast<std::size_t>(d1)];
    // Either the before-thinning grid or the remaining grid (grids 0 and 2) must differ somewhere
    // else.
    QVERIFY(after[0].Rows != before[0].Rows || after[2].Rows != before[2].Rows);
    QVERIFY(s.TableChanged);
    // A valid value must be accepted without any message.
    QVERIFY(program.presenter.shown.empty());
    // The typed first year locks the site inputs and allows clearing.
    QVERIFY(program.Action("miClearTable")->isEnabled());

    // A letter string commits nothing and frees the value typed before.
    TypeIntoGrid(program, ResultGrid::BeforeThin, 1, d1, QStringLiteral("x1"));
    QVERIFY(!s.Tables.Typed(D1, 0));
    // Exactly one message: the refusal is reported once, not once for each key.
    QCOMPARE(Count(program.presenter.shown, "Ugyldig(e) tegn"), 1);
  }

  void ARefusedEditIsReportedOnceAndItsCellReset() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    const int d1 = ColumnOf(program, ResultGrid::BeforeThin, D1);
    // The text stored in row 2 before typing, which the refused keystroke must bring back.
    const QString stored = CellText(program, ResultGrid::BeforeThin, 2, d1);
    // Left uncommitted, so the editor can be read while it is still open.
    TypeIntoGrid(program, ResultGrid::BeforeThin, 2, d1, QStringLiteral("12345"), false);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    // The first keystroke was refused and the cell reset; the later ones stay
    // unjudged. The box comes once the keystroke is over.
    QCOMPARE(editor->text(), stored + QStringLiteral("2345"));
    // Polled, because the message box only appears after the key event has been handled.
    QTRY_COMPARE(Count(program.presenter.shown, "første år"), 1);
    // Waits until the box has been answered and closed, so that no modal widget is left behind.
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(program.presenter.shown.size(), std::size_t{1});
    // Row 2 is checked under its own year from RowYears, and nothing has been typed there.
    QVERIFY(!program.session().Tables.Typed(D1, program.session().Results.RowYears[1]));
  }

  void TypedThinningsFollowTheConflictAndAmountRules() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    const Session& s = program.session();
    // The first thinning row after the first year; it must exist for the rest of the test.
    const int row = ThinningRow(program);
    QVERIFY(row > 1);
    const int year = s.Results.RowYears[static_cast<std::size_t>(row - 1)];
    const int g2 = ColumnOf(program, ResultGrid::Thinning, G2);
    const int v2 = ColumnOf(program, ResultGrid::Thinning, V2);
    const int d2 = ColumnOf(program, ResultGrid::Thinning, D2);
    const int n2 = ColumnOf(program, ResultGrid::Thinning, N2);

    // About 15% of the before-thinning basal area, rounded to two decimals. For example, G1 = 30.0
    // gives round(450) / 100 = 4.50.
    const double g = std::round(s.Tables.Value(G1, year) * 15.0) / 100.0;
    // Number writes a point as the decimal mark, so the grid must also accept a point.
    TypeIntoGrid(program, ResultGrid::Thinning, row, g2, Number(g, 2));
    QVERIFY(s.Tables.Typed(G2, year));
    QCOMPARE(s.Tables.Value(G2, year), g);
    // Typing V2 in the same year as the typed G2 is refused with one message, and V2 is not
    // stored.
    TypeIntoGrid(program, ResultGrid::Thinning, row, v2, QStringLiteral("20"));
    QCOMPARE(Count(program.presenter.shown, "blokeret"), 1);
    QVERIFY(!s.Tables.Typed(V2, year));

    // 90% of the before-thinning diameter, rounded to one decimal. For example, D1 = 25.0 gives
    // round(225) / 10 = 22.5.
    const double d = std::round(s.Tables.Value(D1, year) * 9.0) / 10.0;
    TypeIntoGrid(program, ResultGrid::Thinning, row, d2, Number(d, 1));
    // Unlike V2, a D2 typed next to G2 is accepted, and both stay typed.
    QVERIFY(s.Tables.Typed(G2, year) && s.Tables.Typed(D2, year));
    // TypedValue is read here, the value as it was entered.
    QCOMPARE(s.Tables.TypedValue(D2, year), d);

    // Another year: more stems thinned than stand there.
    const int next = row + 1;
    const int nextYear = s.Results.RowYears[static_cast<std::size_t>(next - 1)];
    QVERIFY(s.Tables.IsThinYear[nextYear]);
    // 100 stems more than stand before thinning. For example, N1 = 800 is typed as "900" and
    // refused.
    TypeIntoGrid(program, ResultGrid::Thinning, next, n2, Number(s.Tables.Value(N1, nextYear) + 100, 0));
    QCOMPARE(Count(program.presenter.shown, "overstige"), 1);
    QVERIFY(!s.Tables.Typed(N2, nextYear));
  }

  void DeletingTheLastTypedThinningUnlocksTheThinningInputs() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    const Session& s = program.session();
    const int row = ThinningRow(program);
    const int year = s.Results.RowYears[static_cast<std::size_t>(row - 1)];
    const int g2 = ColumnOf(program, ResultGrid::Thinning, G2);
    // The interval choice, which must be enabled before anything is typed into the thinning grid.
    auto* interval = program.Find<QWidget>("rgThinInterval");
    QVERIFY(interval->isEnabled());
    // 10% of G1 in that year, with two decimals.
    TypeIntoGrid(program, ResultGrid::Thinning, row, g2, Number(s.Tables.Value(G1, year) * 0.1, 2));
    QVERIFY(s.Tables.ThinTableTyped());
    // A typed thinning locks every input that would change the thinning years or the ages.
    QVERIFY(!interval->isEnabled());
    QVERIFY(!program.Find<QWidget>("edtThinInterval2")->isEnabled());
    QVERIFY(!program.Find<QWidget>("rgPreset")->isEnabled());
    QVERIFY(!program.Find<QWidget>("edtEndAge")->isEnabled());

    // The delete items follow the selected cell: off on a computed cell, on on the typed one.
    QTableView* view = GridOf(program, ResultGrid::Thinning);
    // Committing moved the selection to the computed cell below, so deleting is not offered there.
    QVERIFY(!program.Action("miDeleteEntry")->isEnabled());
    // Selecting the typed cell again turns the delete items on.
    view->setCurrentIndex(view->model()->index(row - 1, g2));
    QApplication::processEvents();
    QVERIFY(program.Action("miDeleteEntry")->isEnabled());
    QVERIFY(program.Action("miDelEntry")->isEnabled());
    // Shift+Delete on the grid deletes the entry in the selected cell.
    QTest::keyClick(view, Qt::Key_Delete, Qt::ShiftModifier);
    QApplication::processEvents();
    QVERIFY(!s.Tables.Typed(G2, year));
    QVERIFY(!s.Tables.ThinTableTyped());
    // With no typed thinning left, each thinning input is enabled again.
    QVERIFY(interval->isEnabled());
    QVERIFY(program.Find<QWidget>("edtThinInterval2")->isEnabled());
    QVERIFY(program.Find<QWidget>("rgPreset")->isEnabled());
    QVERIFY(program.Find<QWidget>("edtEndAge")->isEnabled());
    // The same cell now holds a computed value, so deleting is off again.
    QVERIFY(!program.Action("miDeleteEntry")->isEnabled());
  }

  void ClearingTypedValuesAsksAndNoChangesNothing() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    const int d1 = ColumnOf(program, ResultGrid::BeforeThin, D1);
    TypeIntoGrid(program, ResultGrid::BeforeThin, 1, d1, QStringLiteral("15"));
    const Session& s = program.session();
    QVERIFY(s.Tables.Typed(D1, 0));
    // The scripted answer to the next question is no.
    program.presenter.answers = {false};
    // Ctrl+Delete on the grid asks before clearing the typed values; answering no keeps them.
    QTest::keyClick(GridOf(program, ResultGrid::BeforeThin), Qt::Key_Delete, Qt::ControlModifier);
    QCOMPARE(Count(program.presenter.shown, "hugstbeskrivelse som du har indtastet"), 1);
    QVERIFY(s.Tables.Typed(D1, 0));
    // This time the answer is yes, and the clearing goes through the menu item.
    program.presenter.answers = {true};
    program.Action("miClearTable")->trigger();
    QVERIFY(!s.Tables.Typed(D1, 0));
    QVERIFY(!s.Tables.StateTableTyped());
    // Clearing is only offered while something is typed.
    QVERIFY(!program.Action("miClearTable")->isEnabled());
  }

  void ThinningsOnlyShowTheFirstYearTheThinningsAndTheLastYear() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    // Clicks near the top-left of the second interval button, where its indicator sits.
    QTest::mouseClick(program.Find<QWidget>("rgThinInterval_2"), Qt::LeftButton, {}, QPoint(6, 6));
    auto* list = program.Find<QLineEdit>("edtThinYear");
    QVERIFY(list->isEnabled());
    list->setFocus(Qt::TabFocusReason);
    list->selectAll();
    // A list of ages separated by commas replaces the selected text.
    QTest::keyClicks(list, QStringLiteral("30,40"));
    QTest::keyClick(list, Qt::Key_Return);
    // The end age is set through the session's handler, not through the widget.
    program.desktop->Controller().Run([](Session& s) { s.edtEndAgeExit("60"); });
    QApplication::processEvents();
    // The list is written back in its normal form, with a space and a separator after every age.
    QCOMPARE(list->text(), QStringLiteral("30, 40, "));
    QStringList ages;
    for (int row = 1; row <= GridOf(program, ResultGrid::BeforeThin)->model()->rowCount(); ++row)
      ages << CellText(program, ResultGrid::BeforeThin, row, 0);
    // The first year is 20, since ReachTheTables starts at age 20; then come the two thinning ages
    // and the end age of 60. No other ages are shown.
    QCOMPARE(ages, (QStringList{"20", "30", "40", "60"}));
  }

  void TheIntervalButtonsStepWithinTheirRange() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    auto* edit = program.Find<QLineEdit>("edtThinInterval2");
    // The thinning ages before the step, to compare with the ages after it.
    const std::string ages = program.session().Schedule.edtThinYear;
    // One click on the up button steps the interval, and the edit then shows 11.
    QTest::mouseClick(program.Find<QWidget>("udThinInterval2Up"), Qt::LeftButton);
    QCOMPARE(edit->text(), QStringLiteral("11"));
    // A longer interval thins less often.
    QVERIFY(program.session().Schedule.edtThinYear != ages);
    edit->setFocus(Qt::TabFocusReason);
    edit->selectAll();
    // 201 replaces the whole text, because selectAll comes before the typing.
    QTest::keyClicks(edit, QStringLiteral("201"));
    QTest::keyClick(edit, Qt::Key_Return);
    // Exactly one message follows the out-of-range entry.
    QCOMPARE(program.presenter.shown.size(), std::size_t{1});
    // The text stays as it was typed.
    QCOMPARE(program.session().Schedule.edtThinInterval2, std::string("201"));
  }

  void TheColumnDialogAppliesItsChoiceWhenClosed() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    auto& dialog = program.desktop->Columns();
    QVERIFY(program.Action("miVariableSelection")->isEnabled());
    program.Action("miVariableSelection")->trigger();
    QVERIFY(dialog.isVisible());
    // List 0 holds the choices for the before-thinning grid: nine of them, with item 7 being F1.
    QListWidget* before = dialog.List(0);
    QCOMPARE(before->count(), 9);
    QCOMPARE(before->item(7)->text(), QStringLiteral("Formtal før tynding, F1"));
    before->item(7)->setCheckState(Qt::Checked);  // F1
    // Item 1 is HD1, which is unchecked so its column goes away.
    before->item(1)->setCheckState(Qt::Unchecked);  // HD1
    // Nothing changes before the dialog is closed.
    QCOMPARE(ColumnOf(program, ResultGrid::BeforeThin, F1), -1);
    // Closing the dialog applies the choices; processEvents lets the grids rebuild before they are
    // checked.
    dialog.close();
    QApplication::processEvents();
    QVERIFY(ColumnOf(program, ResultGrid::BeforeThin, F1) >= 0);
    QCOMPARE(ColumnOf(program, ResultGrid::BeforeThin, HD1), -1);
    QTableView* view = GridOf(program, ResultGrid::BeforeThin);
    // The new column's header shows the variable name.
    QCOMPARE(view->model()->headerData(ColumnOf(program, ResultGrid::BeforeThin, F1), Qt::Horizontal).toString(),
             QStringLiteral("F1"));
    // A double click in a grid opens it again.
    const QRect cell = view->visualRect(view->model()->index(0, 0));
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QVERIFY(dialog.isVisible());
    // Closed again, so the dialog is not left open.
    dialog.close();
  }

  void EveryExampleExportsAndCopiesWhatOrvenTableWrites() {
    // A fresh program is made for each example, so nothing carries over from one file to the next.
    for (const QString& file : ExampleFiles()) {
      Program program(true, ReturningUser);
    Activate(program);
      // Danish first, then English. Once switched, the language stays English for the rest of this
      // file's loop.
      for (bool english : {false, true}) {
        if (english) program.Action("miEnglish")->trigger();
        OpenThroughTheMenu(program, file);
        // Opening a file goes straight to the tables page without any message.
        QCOMPARE(program.Main().CurrentPage(), PageId::Tables);
        QVERIFY2(program.presenter.shown.empty(), qPrintable(file));
        for (bool semicolon : {false, true}) {
          // Chooses the delimiter before exporting; the command-line program gets the matching
          // flag.
          program.Action(semicolon ? "miSemiColon" : "miTabDelim")->trigger();
          const QString exported = program.folder.Path("export.txt");
          program.Main().Files().SetChooser([exported](FileCommands::Dialog) { return exported; });
          program.Action("miExport")->trigger();
          // The exported bytes must be exactly what the command-line program prints for the same
          // language and delimiter.
          QCOMPARE(ReadFile(exported), OrvenTable(file, english, semicolon));
        }
        program.Action("miCopyTables")->trigger();
        // Copying uses the tab-delimited form, and it is compared as UTF-8 bytes.
        QCOMPARE(QGuiApplication::clipboard()->text().toUtf8(), OrvenTable(file, english, false));
      }
      // Opened in English, saved again: the same bytes as the file, labels and all.
      program.Action("miDanish")->trigger();
      OpenThroughTheMenu(program, file);
      const QString saved = program.folder.Path("saved.orven");
      program.Main().Files().SetChooser([saved](FileCommands::Dialog) { return saved; });
      program.Action("miSaveAs")->trigger();
      const QByteArray original = ReadFile(file);
      // The examples carry their labels in either language; compare in that language.
      if (original.contains("{Tree species number}")) {
        program.Action("miEnglish")->trigger();
        program.Action("miSave")->trigger();
      }
      // Lines 29 to 32 hold the thinning edits as shown, and lines 35 to 37
      // the numbers of the input grids, with this system's decimal separator;
      // every other byte is the file's own.
      const char separator = program.session().DecimalSeparator();
      QList<QByteArray> expected = original.split('\n');
      for (int line = 28; line < 32; ++line) {
        QByteArray value = expected[line].left(9);
        // QByteArray::replace changes `value` in place, and the result replaces the same 9 bytes
        // in the line.
        expected[line].replace(0, 9, value.replace(separator == '.' ? ',' : '.', QByteArray(1, separator)));
      }
      for (int line = 34; line < 37; ++line) {
        // In these lines the numbers come before the first '{', where the label starts.
        const qsizetype label = expected[line].indexOf('{');
        QByteArray grid = expected[line].left(label);
        expected[line].replace(0, label, grid.replace(separator == '.' ? ',' : '.', QByteArray(1, separator)));
      }
      // Every other byte must match the example file, including its line breaks.
      QVERIFY2(ReadFile(saved) == expected.join('\n'), qPrintable(file));
      QCOMPARE(program.session().CurrentFileName, saved.toStdString());
      // The window title starts with the file's name in capitals followed by a colon.
      QVERIFY(program.Main().windowTitle().startsWith(QStringLiteral("SAVED.ORVEN:")));
      // A new table offers the file again as the recent one.
      program.session().TableChanged = false;
      program.Action("miNew")->trigger();
      QAction* recent = program.Action("miOpenExisting");
      QVERIFY(recent->isVisible() && recent->isEnabled());
      QCOMPARE(recent->toolTip(), saved);
      // The recent entry carries the number 1 as its shortcut and ends with the file name, but not
      // its extension.
      QVERIFY(recent->text().startsWith(QStringLiteral("&1:  ")) && recent->text().endsWith(QStringLiteral("saved")));
      program.Action("miOpenExisting")->trigger();
      QCOMPARE(program.session().CurrentFileName, saved.toStdString());
      QCOMPARE(program.Main().CurrentPage(), PageId::Tables);
      // Once the file is open again, the recent entry is disabled.
      QVERIFY(!recent->isEnabled());
    }
  }

  void AFileSavedInOneLanguageOpensInTheOther() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    // A value is typed, so the saved file holds typed data and not only computed data.
    TypeIntoGrid(program, ResultGrid::BeforeThin, 1, ColumnOf(program, ResultGrid::BeforeThin, D1),
                 QStringLiteral("13,2"));
    const QString danish = program.folder.Path("danish.orven");
    program.Main().Files().SetChooser([danish](FileCommands::Dialog) { return danish; });
    // Save succeeds and clears the changed flag.
    program.Action("miSave")->trigger();  // no file yet: Save asks for one
    QVERIFY(!program.session().TableChanged);
    // The tab export is the measure of "the same table" when the file comes back later.
    const std::string exportDanish = program.session().ExportText('\t');

    // A second program, independent of the first, which opens the file in the other language.
    Program other(true, ReturningUser);
    Activate(other);
    other.Action("miEnglish")->trigger();
    OpenThroughTheMenu(other, danish);
    QVERIFY(other.presenter.shown.empty());
    QVERIFY(other.session().Tables.Typed(D1, 0));
    // The typed value survives the change of language unchanged.
    QCOMPARE(other.session().Tables.Value(D1, 0), 13.2);
    const QString english = other.folder.Path("english.orven");
    other.Main().Files().SetChooser([english](FileCommands::Dialog) { return english; });
    other.Action("miSaveAs")->trigger();

    // Back in the first program, the English file replaces the Danish table unchanged.
    OpenThroughTheMenu(program, english);
    QVERIFY(program.presenter.shown.empty());
    // After a round trip through English, the table exports exactly as before.
    QCOMPARE(program.session().ExportText('\t'), exportDanish);
  }

  void OpeningAskesFirstAndAMissingFileChangesNothing() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    TypeIntoGrid(program, ResultGrid::BeforeThin, 1, ColumnOf(program, ResultGrid::BeforeThin, D1),
                 QStringLiteral("15"));
    // The typed value means opening first asks; the scripted answer is no.
    program.presenter.answers = {false};
    OpenThroughTheMenu(program, ExampleFiles().first());
    QCOMPARE(Count(program.presenter.shown, "Ønsker du at åbne en ny produktionsoversigt"), 1);
    // Answering no leaves the typed table untouched.
    QVERIFY(program.session().Tables.Typed(D1, 0));
    program.presenter.answers = {true};
    // This time the answer is yes, but the file does not exist.
    OpenThroughTheMenu(program, program.folder.Path("gone.orven"));
    QCOMPARE(Count(program.presenter.shown, "Filen eksisterer ikke"), 1);
    QVERIFY(program.session().Tables.Typed(D1, 0));
    // A failed open keeps the typed value and sets no file name.
    QVERIFY(program.session().CurrentFileName.empty());
  }

  void CopyingASelectionNeedsAFocusedGrid() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    // The focus is on a line edit, not on a grid.
    program.Find<QWidget>("edtThinYear")->setFocus();
    // Marker text that must still be on the clipboard after the refused copy.
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    program.Action("miCopySelection")->trigger();
    QCOMPARE(Count(program.presenter.shown, "Før du kan kopiere"), 1);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));

    QTableView* view = GridOf(program, ResultGrid::BeforeThin);
    // The offscreen platform leaves no window active after a message box.
    QApplication::setActiveWindow(&program.Main());
    view->setFocus(Qt::TabFocusReason);
    view->setCurrentIndex(view->model()->index(0, 0));
    // Shift+Right and then Shift+Down extend the selection to the two by two block at the top
    // left.
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    program.Action("miCopySelection")->trigger();
    const Session& s = program.session();
    const auto& rows = s.Results.Grids[0].Rows;
    // Expected text: a line of column names, a line of units, then one line for each selected row.
    // Cells are split by tabs, lines end in CRLF, and the last line has no line break.
    const QString expected = QStringLiteral("T\tHD1\r\n[År]\t[m]\r\n") + QString::fromStdString(rows[0][0]) +
                             QStringLiteral("\t") + QString::fromStdString(rows[0][1]) + QStringLiteral("\r\n") +
                             QString::fromStdString(rows[1][0]) + QStringLiteral("\t") +
                             QString::fromStdString(rows[1][1]);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
  }

  void TheFirstYearGridTypesAndDeletesItsValues() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    // The first-year grid sits on the thinning page.
    program.Main().ShowPage(PageId::Thinning);
    QApplication::processEvents();
    const Session& s = program.session();
    auto* grid = program.Find<QTableWidget>("sgInitState");
    grid->setFocus(Qt::TabFocusReason);
    // The cell in row 1, column 1 of the first-year grid, which is read back as D1.
    grid->setCurrentCell(1, 1);
    // '1' opens the editor; "2", the decimal mark and "5" follow, giving 12.5.
    QTest::keyClick(grid->viewport(), '1');
    // The first-year grid reads numbers with the system's decimal separator.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2") + QLocale::system().decimalPoint() + QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Focus(program, "edtEndAge");  // leaving the grid reads it
    // Polled until the grid has been read after leaving it.
    QTRY_VERIFY(s.Tables.Typed(D1, 0));
    QCOMPARE(s.Tables.Value(D1, 0), 12.5);
    QVERIFY(s.Tables.StateTableTyped());
    // While a first-year value is typed, the start age is locked.
    QVERIFY(!program.Find<QWidget>("edtStartAge")->isEnabled());

    grid->setFocus(Qt::TabFocusReason);
    grid->setCurrentCell(1, 1);
    QApplication::processEvents();
    // The delete item is on because the current cell holds a typed value.
    QVERIFY(program.Action("miDeleteEntry")->isEnabled());
    program.Action("miDeleteEntry")->trigger();
    QVERIFY(!s.Tables.Typed(D1, 0));
    QVERIFY(!s.Tables.StateTableTyped());
    QVERIFY(program.Find<QWidget>("edtStartAge")->isEnabled());
  }

  // The three headings stand apart over their grids when the page is first
  // shown, and again after a language switch.
  void TheHeadingsNeverOverlap() {
    Program program(true, ReturningUser);
    Activate(program);
    program.Action("miEnglish")->trigger();
    ReachTheTables(program);
    // Each heading must have a width, must not overlap the one before it, and must start at or
    // after that heading's right edge. The first heading is compared with an empty rectangle.
    auto apart = [&program] {
      QRect previous;
      for (const char* name : {"lblBeforeThin", "lblThinning", "lblRemaining"}) {
        const QRect heading = program.Find<QLabel>(name)->geometry();
        if (heading.width() <= 0 || heading.intersects(previous) || heading.left() < previous.right()) return false;
        previous = heading;
      }
      return true;
    };
    // Polled, because the layout may settle after the page is first shown.
    QTRY_VERIFY(apart());
    program.Action("miDanish")->trigger();
    QApplication::processEvents();
    // A language switch changes the heading texts, so their widths are checked again after each
    // switch.
    QVERIFY(apart());
    program.Action("miEnglish")->trigger();
    QApplication::processEvents();
    QVERIFY(apart());
  }

  void TheHelpButtonAndTheGridHints() {
    Program program(true, ReturningUser);
    Activate(program);
    auto* help = program.Find<QToolButton>("sbtnHelpP5");
    QVERIFY(help);
    // The help button stays disabled until the final step of the walk.
    QVERIFY(!help->isEnabled());  // before the final step
    ReachTheTables(program);
    QVERIFY(help->isEnabled());
    QCOMPARE(help->toolTip(), QStringLiteral("Hjælp"));
    // Clicking it enters help mode, and the grids show the help cursor.
    QTest::mouseClick(help, Qt::LeftButton);
    QTableView* view = GridOf(program, ResultGrid::Thinning);
    QCOMPARE(view->cursor().shape(), Qt::WhatsThisCursor);
    // Changing page ends help mode, and the cursor returns to the arrow.
    program.Main().ShowPage(PageId::Graphs);
    QCOMPARE(view->cursor().shape(), Qt::ArrowCursor);

    QCOMPARE(view->toolTip(), QStringLiteral("Højre-klik for at se pop-up menuen"));
    program.Action("miEnglish")->trigger();
    // After the switch to English, all three grids carry the English hint.
    for (ResultGrid grid : {ResultGrid::BeforeThin, ResultGrid::Thinning, ResultGrid::Remaining})
      QCOMPARE(GridOf(program, grid)->toolTip(), QStringLiteral("Right-click to see the pop-up menu"));
    QCOMPARE(help->toolTip(), QStringLiteral("Help"));
  }

  // Rows are the font size plus 12 pixels, growing and shrinking.
  void RowsFollowTheFontBothWays() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    QTableView* view = GridOf(program, ResultGrid::BeforeThin);
    // Row height 20 means a font size of 8, since rows are the font size plus 12. Each step moves
    // the font by 2 (10, then 12) and the row by 2.
    QCOMPARE(view->rowHeight(0), 20);
    program.Action("miIncFontm")->trigger();
    QCOMPARE(view->rowHeight(0), 22);
    program.Action("miIncFontm")->trigger();
    QCOMPARE(view->rowHeight(0), 24);
    // Going down retraces the same heights in reverse.
    program.Action("miDecFontm")->trigger();
    QCOMPARE(view->rowHeight(0), 22);
    program.Action("miDecFontm")->trigger();
    QCOMPARE(view->rowHeight(0), 20);
  }

  void TheDelegatePaintsTheCoresColours() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    const Session& s = program.session();
    // A typed value: pale yellow under dark green.
    const int d1 = ColumnOf(program, ResultGrid::BeforeThin, D1);
    TypeIntoGrid(program, ResultGrid::BeforeThin, 1, d1, QStringLiteral("14,5"));
    // Moves the focus off the grid, so the cell is painted as a plain cell.
    program.Find<QWidget>("edtThinYear")->setFocus();
    QApplication::processEvents();
    Painted typed = Paint(program, ResultGrid::BeforeThin, 1, d1);
    // The background of a typed cell must match this colour exactly.
    QCOMPARE(typed.background, QColor(250, 250, 150));
    QVERIFY2(typed.text.green() > 90 && typed.text.red() < 90 && typed.text.blue() < 90,
             qPrintable(typed.text.name()));

    // A first-year diameter of 150 cm: values outside their range (red) and
    // outside the data behind the models (blue).
    TypeIntoGrid(program, ResultGrid::BeforeThin, 1, d1, QStringLiteral("150"));
    program.Find<QWidget>("edtThinYear")->setFocus();
    QApplication::processEvents();
    bool red = false, blue = false;
    const GrowthModel model = s.Model();
    for (ResultGrid grid : {ResultGrid::BeforeThin, ResultGrid::Remaining}) {
      const auto columns = s.ColumnsOf(grid);
      // Walks every shown cell of the before-thinning and remaining grids. Rows count from 1;
      // columns count from 0.
      for (int row = 1; row <= s.Tables.TableRowCount; ++row)
        for (std::size_t c = 0; c < columns.size(); ++c) {
          const int year = s.Results.RowYears[static_cast<std::size_t>(row - 1)];
          const int v = columns[c];
          // Skips the age column, typed cells and empty cells, since only computed values are
          // expected to turn red or blue.
          if (v == T || s.Tables.Typed(v, year) || CellText(program, grid, row, int(c)).isEmpty()) continue;
          // The expected colours come from the same colour rules the delegate uses, given the
          // grid, the column, the row, the regime, the model and the species.
          const CellColours colours = ColoursOfCell(s.Tables, columns, {grid, int(c), row, true, false, false},
                                                    {s.Regime.Regime, model, s.Species.CurrentSpecies});
          // The first cell with a value error is painted and must come out red.
          if (!red && s.Tables.ValueError[v][year]) {
            const Painted painted = Paint(program, grid, row, int(c));
            QVERIFY(colours.text == CellColour::Of(220, 0, 0));
            QVERIFY2(painted.text.red() > 150 && painted.text.green() < 100, qPrintable(painted.text.name()));
            red = true;
          } else if (!blue && colours.text == CellColour::Of(64, 64, 250)) {
            const Painted painted = Paint(program, grid, row, int(c));
            QVERIFY2(painted.text.blue() > 150 && painted.text.red() < 140, qPrintable(painted.text.name()));
            blue = true;
          }
        }
    }
    // Both colours must appear somewhere; otherwise the loop proved nothing.
    QVERIFY(red);
    QVERIFY(blue);
  }
};

// Creates the application and runs every private slot, with init called before each one.
QTEST_MAIN(TablesPageTest)
#include "TablesPageTest.moc"
