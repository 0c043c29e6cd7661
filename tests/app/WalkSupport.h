#pragma once

// A forester's walk through the ten steps, by mouse and keyboard on the real
// controls, for the widget tests.

#include <QLineEdit>
#include <QLocale>
#include <QRadioButton>
#include <QTableWidget>

#include "DesktopFixture.h"
#include "app/widgets/StepLabel.h"
#include "support/StandardWalk.h"

namespace orven::testing {

inline void ClickItem(Program& program, const char* group, int item) {
  const QString name = QString::fromUtf8(group) + QStringLiteral("_%1").arg(item);
  auto* button = program.Main().findChild<QRadioButton*>(name);
  QVERIFY2(button, qPrintable(name));
  QVERIFY2(button->isEnabled(), qPrintable(name + QStringLiteral(" is disabled")));
  QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

// Focuses an edit, replaces its text by typing and leaves it with Tab.
inline void TypeInto(Program& program, const char* edit, const QString& text, Qt::Key leaveWith = Qt::Key_Tab) {
  auto* field = program.Find<QLineEdit>(edit);
  QVERIFY(field);
  field->setFocus(Qt::TabFocusReason);
  // After a message box the window is active again once the window system says so.
  QTRY_VERIFY(field->hasFocus());
  field->selectAll();
  QTest::keyClicks(field, text);
  QTest::keyClick(field, leaveWith);
}

inline void Focus(Program& program, const char* name) {
  auto* widget = program.Find<QWidget>(name);
  QVERIFY(widget);
  widget->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
}

inline bool IsBlue(Program& program, const char* label) { return program.Find<StepLabel>(label)->Blue(); }

// Types a value into a cell of a small input grid and commits it with Return.
inline void TypeIntoCell(Program& program, const char* grid, int row, int column, const QString& text) {
  auto* table = program.Find<QTableWidget>(grid);
  QVERIFY(table);
  table->setFocus(Qt::TabFocusReason);
  table->setCurrentCell(row, column);
  QTest::keyClicks(table->viewport(), text);
  QApplication::processEvents();
  if (QWidget* editor = table->findChild<QLineEdit*>()) QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
}

// The walk the widget tests take by mouse and keyboard: the standard walk's
// choices, the table to 90 years and one constraint.
inline test::Walk WidgetWalk() {
  test::Walk walk = StandardWalk();
  walk.endAge = "90";
  return walk;
}

// The site page done (steps 1 to 5), by default beech, site class 1.5 at 50
// years, dominant heights, total volume.
inline void WalkThroughTheSitePage(Program& program, const test::Walk& walk = WidgetWalk()) {
  program.Main().GoToPage(PageId::Site);
  const Session& s = program.session();
  for (int item = 0; item < static_cast<int>(s.SpeciesItems().size()); ++item)
    if (SpeciesAtRadioIndex(s.Store(), item) == walk.species) ClickItem(program, "rgSpecies", item);
  ClickItem(program, "rgSiteQuality", walk.method);
  ClickItem(program, "rgHeight", walk.dominantHeight ? 0 : 1);
  // Typed with the system's decimal separator, as a user does.
  const QString point = QLocale::system().decimalPoint();
  switch (walk.method) {
    case StandHeightAtAge: TypeInto(program, "edtStandHeight", QStringLiteral("15")); break;
    case ClassicalYieldClass: TypeInto(program, "edtYieldClass", QStringLiteral("12")); break;
    case ClassicalSiteClass: TypeInto(program, "edtSiteClass", QStringLiteral("1") + point + QStringLiteral("5")); break;
    default: QFAIL("the widget walk types no site grid");
  }
  if (!walk.standAge.empty()) TypeInto(program, "edtStandAge", QString::fromStdString(walk.standAge));
  ClickItem(program, "rgVolume", walk.volume);
}

// The standard regime, the age range to the walk's end age, one constraint,
// the first-year state as computed: steps 6 to 10 and the final step.
inline void WalkThroughTheThinningPage(Program& program, const test::Walk& walk = WidgetWalk()) {
  program.Main().GoToPage(PageId::Thinning);
  QVERIFY2(!walk.firstLastThinning, "the widget walk takes the standard regime");
  ClickItem(program, "rgPreset", 0);
  ClickItem(program, "rgTargetG", 1);
  TypeInto(program, "edtStartAge", QStringLiteral("20"));
  if (!walk.endAge.empty()) TypeInto(program, "edtEndAge", QString::fromStdString(walk.endAge));
  TypeIntoCell(program, "sgConstraints", 1, 1, QStringLiteral("5"));
  Focus(program, "sgInitState");
}

}  // namespace orven::testing
