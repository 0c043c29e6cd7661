// Each widget suite runs once under the C locale and once under the Danish
// one. This makes sure the Danish run really is Danish for both Qt and the C
// library (a missing da_DK.UTF-8 would leave printf with a point and hide the
// faults the run is there to find), and that the program then shows the
// system's decimal comma while its settings file keeps the point.

#include <QLocale>
#include <QTest>
#include <clocale>

#include "DesktopFixture.h"

namespace orven::testing {

class LocaleTest : public QObject {
  Q_OBJECT

private slots:
  void TheProcessRunsInTheLocaleOfItsRun() {
    const bool danish = qgetenv("LC_ALL").startsWith("da_DK");
    const QString point = danish ? QStringLiteral(",") : QStringLiteral(".");
    QCOMPARE(QString::fromLatin1(std::localeconv()->decimal_point), point);
    QCOMPARE(QLocale::system().decimalPoint(), point);
  }

  void ScreenNumbersTakeTheSystemSeparatorAndTheFileThePoint() {
    const bool danish = qgetenv("LC_ALL").startsWith("da_DK");
    Program program(true, " 0 1 1 0 1\n");  // a returning user
    const std::string example = std::string(ORVEN_EXAMPLES_DIR) + "/beech-site-class.orven";
    QCOMPARE(program.desktop->Controller().Run([&](Session& s) { return s.Open(example); }), OpenOutcome::Opened);
    QVERIFY(program.presenter.shown.empty());
    int withSeparator = 0;
    for (const std::string& cell : program.session().Results.Grids[0].Rows.at(0)) {
      QVERIFY2(cell.find(danish ? '.' : ',') == std::string::npos, cell.c_str());
      if (cell.find(danish ? ',' : '.') != std::string::npos) ++withSeparator;
    }
    QVERIFY(withSeparator > 0);

    const std::string saved = program.folder.Path("saved.orven").toStdString();
    program.desktop->Controller().Run([&](Session& s) { s.Save(saved); });
    QVERIFY(program.presenter.shown.empty());
    QVERIFY(!program.folder.Read("saved.orven").contains(" 1,000000"));
    QCOMPARE(program.desktop->Controller().Run([&](Session& s) { return s.Open(saved); }), OpenOutcome::Opened);
    QVERIFY(program.presenter.shown.empty());
  }
};

}  // namespace orven::testing

QTEST_MAIN(orven::testing::LocaleTest)
#include "LocaleTest.moc"
