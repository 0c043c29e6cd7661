// The File menu through the real windows: a damaged file leaves every page as
// it was, and saved and exported names get their extension.
#include <QAbstractButton>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableView>

#include "TablesSupport.h"
#include "app/windows/FileCommands.h"
#include "support/StandardWalk.h"

using namespace orven;
using namespace orven::testing;

namespace {

// Replaces the file dialog with one returning path. A request for another dialog only warns; path
// is still returned.
void Answer(Program& program, FileCommands::Dialog expected, const QString& path) {
  program.Main().Files().SetChooser([expected, path](FileCommands::Dialog dialog) {
    if (dialog != expected) qWarning("another dialog was asked for");
    return path;
  });
}

// What the windows show: every button's and edit's state and text, every
// grid cell, the window caption, the page and the File menu.
QStringList Look(Program& program) {
  // Two snapshots that compare equal mean nothing visible in the main window changed; widgets
  // without an object name are left out.
  QStringList look{program.Main().windowTitle(), QString::number(PageIndex(program.Main().CurrentPage()))};
  for (const char* action : {"miSave", "miSaveAs", "miExport", "miOpenExisting"}) {
    QAction* item = program.Action(action);
    look << QStringLiteral("%1 %2 %3 %4").arg(action).arg(item->isEnabled()).arg(item->isVisible()).arg(item->text());
  }
  for (QWidget* widget : program.Main().findChildren<QWidget*>()) {
    const QString name = widget->objectName();
    if (name.isEmpty()) continue;
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
      look << QStringLiteral("%1 %2 %3 %4").arg(name).arg(button->isEnabled()).arg(button->isChecked()).arg(button->text());
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
      look << QStringLiteral("%1 %2 %3").arg(name).arg(edit->isEnabled()).arg(edit->text());
    } else if (auto* grid = qobject_cast<QTableView*>(widget)) {
      look << QStringLiteral("%1 %2").arg(name).arg(grid->isEnabled());
      const QAbstractItemModel* model = grid->model();
      for (int row = 0; row < model->rowCount(); ++row)
        for (int column = 0; column < model->columnCount(); ++column)
          look << model->index(row, column).data().toString();
    }
  }
  return look;
}

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  // An unreadable file yields an empty array.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  // A failed QVERIFY returns only from this helper, and the calling test goes on.
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(bytes);
}

}  // namespace

class FilesTest : public QObject {
  Q_OBJECT

private slots:
  // An exported table opened by mistake, with unsaved changes, through Open.
  void OpeningAnExportLeavesThePagesAsTheyWere() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    // Typing a description marks the table as changed, and the export that follows leaves it
    // marked, so Open must ask about replacing it.
    program.desktop->Controller().Run([](Session& s) { s.DescriptionTyped({"Bøg ved søen"}); });
    const QString exported = program.folder.Path("table.txt");
    Answer(program, FileCommands::Dialog::Export, exported);
    program.Action("miExport")->trigger();
    QVERIFY(QFile::exists(exported));
    QVERIFY(program.session().TableChanged);
    const QStringList before = Look(program);
    // Opening must add exactly two boxes: the question about the changed table and the error about
    // the file.
    const qsizetype boxes = program.presenter.boxTexts.size();

    program.presenter.answers = {true};  // yes, replace the changed table
    Answer(program, FileCommands::Dialog::Open, exported);
    program.Action("miOpen")->trigger();
    QApplication::processEvents();
    QCOMPARE(program.presenter.boxTexts.size(), boxes + 2);
    QVERIFY2(program.presenter.boxTexts.last().contains(QStringLiteral("Ugyldigt tal i linje 3 ")),
             qPrintable(program.presenter.boxTexts.last()));
    // After the refused file, the pages, the typed description and the changed mark must all be as
    // before.
    QCOMPARE(Look(program), before);
    QCOMPARE(program.session().Description, std::vector<std::string>{"Bøg ved søen"});
    QVERIFY(program.session().TableChanged);
  }

  // The recent file, damaged since it was saved, opened from a new table.
  void ADamagedRecentFileLeavesTheNewTable() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    // Saved without extension; the recent item's tooltip shows that Save As appended ".orven".
    const QString saved = program.folder.Path("beech");
    Answer(program, FileCommands::Dialog::Save, saved);
    program.Action("miSaveAs")->trigger();
    program.Action("miNew")->trigger();
    QApplication::processEvents();
    QAction* recent = program.Action("miOpenExisting");
    QVERIFY(recent->isVisible() && recent->isEnabled());
    QCOMPARE(recent->toolTip(), saved + QStringLiteral(".orven"));
    // The first folder of the path, "..", and the name.
    const QString root = saved.section(QLatin1Char('/'), 0, 1);
    // The menu text is "&1:  " followed by the root, "..", and the base name.
    QCOMPARE(recent->text(), QStringLiteral("&1:  ") + root + QStringLiteral("/../beech"));

    QList<QByteArray> lines = ReadFile(saved + QStringLiteral(".orven")).split('\n');
    lines[18] = " seven      {Bonitetsklasse}\r";
    WriteFile(saved + QStringLiteral(".orven"), lines.join('\n'));
    const QStringList before = Look(program);
    recent->trigger();
    QApplication::processEvents();
    QVERIFY2(program.presenter.boxTexts.last().contains(QStringLiteral("Ugyldigt tal i linje 19 ")),
             qPrintable(program.presenter.boxTexts.last()));
    QCOMPARE(Look(program), before);
    // The failed open must leave no current file name, as the new table had none.
    QVERIFY(program.session().CurrentFileName.empty());
  }

  // A name with a dot in it is no extension: "bon2.5" is the site class.
  void SavedAndExportedNamesGetTheirExtension() {
    Program program(true, ReturningUser);
    Activate(program);
    ReachTheTables(program);
    const QString chosen = program.folder.Path("rødgran bon2.5");
    Answer(program, FileCommands::Dialog::Save, chosen);
    program.Action("miSaveAs")->trigger();
    QVERIFY(QFile::exists(chosen + QStringLiteral(".orven")));
    QVERIFY(!QFile::exists(chosen));
    // The caption starts with the file name in capitals, extension included.
    QVERIFY(program.Main().windowTitle().startsWith(QStringLiteral("RØDGRAN BON2.5.ORVEN:")));

    Answer(program, FileCommands::Dialog::Export, chosen);
    program.Action("miExport")->trigger();
    QVERIFY(QFile::exists(chosen + QStringLiteral(".txt")));

    // The dialog asked about "rødgran bon2.5"; the file it would replace is asked about too.
    program.desktop->Controller().Run([](Session& s) { s.DescriptionTyped({"changed"}); });
    const QByteArray first = ReadFile(chosen + QStringLiteral(".orven"));
    const int shown = int(program.presenter.shown.size());
    // Answering No to the replace question must leave the saved file unchanged.
    program.presenter.answers = {false};
    Answer(program, FileCommands::Dialog::Save, chosen);
    program.Action("miSaveAs")->trigger();
    // Exactly one message, the replace question, comes from this Save As.
    QCOMPARE(int(program.presenter.shown.size()), shown + 1);
    QCOMPARE(program.presenter.shown.back().Kind, MessageKind::Question);
    QCOMPARE(ReadFile(chosen + QStringLiteral(".orven")), first);
    program.presenter.answers = {true};
    // The chooser set before still answers, and this time Yes lets the save go through.
    program.Action("miSaveAs")->trigger();
    QVERIFY(ReadFile(chosen + QStringLiteral(".orven")) != first);
  }
};

QTEST_MAIN(FilesTest)
#include "FilesTest.moc"
