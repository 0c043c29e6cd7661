#pragma once

#include <functional>

#include "app/delegates/EditReportingDelegate.h"

class QAbstractItemView;

namespace orven {

class ResultGridModel;

// A result grid's cells in the colours of the core's cell rule: the view adds
// only what it alone knows (selected, focused) and maps the system colours to
// the palette. The text stands at the font step's offsets; the editor keeps
// what the user types through the table's repaints.
class ResultGridDelegate : public EditReportingDelegate {
  Q_OBJECT

public:
  ResultGridDelegate(const ResultGridModel& model, QAbstractItemView& view, QObject* parent = nullptr);

  // Whether the grid counts as focused (a menu opened from it keeps it so);
  // without one, the keyboard focus inside the view.
  void SetFocusTest(std::function<bool()> focused) { focused_ = std::move(focused); }
  // The colours of a data cell as paint() uses them.
  Look LookOf(const QModelIndex& index, bool selected) const;

private:
  const ResultGridModel* model_;
  QAbstractItemView* view_;
  std::function<bool()> focused_;
};

}  // namespace orven
