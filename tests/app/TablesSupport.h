#pragma once

// The tables page as the widget tests reach it: the window active, the
// standard walk taken through the session's handlers, and the grids found
// by name.

#include <QTableView>

#include "DesktopFixture.h"
#include "support/StandardWalk.h"

namespace orven::testing {

inline void Activate(Program& program) {
  QApplication::setActiveWindow(&program.Main());
  QVERIFY(QTest::qWaitForWindowActive(&program.Main()));
}

// Beech, site class 1.5, the heavy standard regime, ages 20 to 80: the
// final step reached through the session's handlers, the tables page shown.
inline void ReachTheTables(Program& program) {
  program.desktop->Controller().Run([](Session& s) {
    WalkToTheThinningPage(s);
    FinishTheWalk(s);
  });
  program.Main().ShowPage(PageId::Tables);
  QApplication::processEvents();
}

inline QTableView* GridOf(Program& program, ResultGrid grid) {
  static constexpr const char* names[] = {"sgBeforeThin", "sgThinning", "sgRemaining"};
  return program.Find<QTableView>(names[static_cast<int>(grid)]);
}

// The grid column showing `variable`, -1 when none does.
inline int ColumnOf(Program& program, ResultGrid grid, int variable) {
  const auto columns = program.session().ColumnsOf(grid);
  for (std::size_t c = 0; c < columns.size(); ++c)
    if (columns[c] == variable) return static_cast<int>(c);
  return -1;
}

}  // namespace orven::testing
