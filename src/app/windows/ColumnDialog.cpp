/*
 * Lets the user check which variables appear as table columns, in three lists: before thinning,
 * thinning and remaining stand. The constructor builds each list with a fixed count of unchecked,
 * checkable items and routes itemChanged to ItemChanged. SetVariableStrings writes the names and
 * check marks from the session's ColumnSelection while filling_ is set, so those writes are not
 * sent back. Each check by the user goes to ColumnChecked at once. Closing the window, by the
 * close box or by Escape, runs ColumnDialogClosed.
 */
#include "app/windows/ColumnDialog.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

#include "app/SessionController.h"
#include "session/TablesPageRules.h"
#include "app/texts/Captions.h"

namespace orven {
namespace {

// These three arrays and VariableOfItem are indexed by list number 0 to 2 and must keep the same
// order.
constexpr const char* ListNames[] = {"clbBeforeThin", "clbThinning", "clbRemaining"};
constexpr Caption Labels[] = {
    {"lblBeforeThin", "&Før tynding", "&Before thinning"},
    {"lblThinning", "&Tynding", "&Thinning"},
    {"lblRemaining", "&Efter tynding og tilvækst", "&Remaining stand and growth"},
};
constexpr int ItemCounts[] = {ColumnSelection::BeforeThinItems, ColumnSelection::ThinningItems,
                              ColumnSelection::RemainingItems};

// Turns a position in a list into a variable number. List 0 is before thinning, 1 is thinning, and
// any other number is the remaining stand.
int VariableOfItem(int list, int item) {
  if (list == 0) return BeforeThinItemVariable(item);
  return list == 1 ? ThinningItemVariable(item) : RemainingItemVariable(item);
}


}  // namespace

ColumnDialog::ColumnDialog(SessionController& controller, QWidget* mainWindow)
    : ToolWindow(controller, "VariableForm", " Vælg de variabler der skal vises i oversigten",
                 " Select variables to be shown in the growth and yield table", QSize(760, 520), mainWindow) {
  auto* layout = new QGridLayout(this);
  for (int list = 0; list < 3; ++list) {
    auto* label = new QLabel(this);
    label->setObjectName(QString::fromUtf8(Labels[list].Name));
    auto* box = new QListWidget(this);
    box->setObjectName(QString::fromUtf8(ListNames[list]));
    for (int item = 0; item < ItemCounts[list]; ++item) {
      auto* entry = new QListWidgetItem(box);
      entry->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
      entry->setCheckState(Qt::Unchecked);
    }
    // The buddy lets the label's mnemonic move the focus to the list, and lets ApplyCaptions give
    // the list the label's accessible name.
    label->setBuddy(box);
    layout->addWidget(label, 0, list);
    layout->addWidget(box, 1, list);
    labels_[static_cast<std::size_t>(list)] = label;
    lists_[static_cast<std::size_t>(list)] = box;
    // The list number is captured by value, so each lambda reports its own list.
    connect(box, &QListWidget::itemChanged, this, [this, list](QListWidgetItem* item) { ItemChanged(list, item); });
  }
  SetLanguage();
}

void ColumnDialog::SetLanguage() {
  ToolWindow::SetLanguage();
  ApplyCaptions(this, Labels, controller_.English());
  SetVariableStrings();
}

void ColumnDialog::SetVariableStrings() {
  const Session& s = controller_.session();
  const ColumnSelection& columns = s.Columns;
  const QScreen* screen = parentWidget() ? parentWidget()->screen() : QApplication::primaryScreen();
  // Example: 1980 pixels of available width give (1980 - 60) / 3 = 640, the most width a list will
  // ask for.
  const int widest = (screen->availableGeometry().width() - 60) / 3;
  // setText and setCheckState both emit itemChanged. Without this flag, every refill would be sent
  // to the session as user checks.
  filling_ = true;
  for (int list = 0; list < 3; ++list) {
    QListWidget* box = lists_[static_cast<std::size_t>(list)];
    const auto& checks = ColumnChecks(columns, list);
    for (int item = 0; item < ItemCounts[list]; ++item) {
      QListWidgetItem* entry = box->item(item);
      entry->setText(QString::fromStdString(NameOf(VariableOfItem(list, item), s.language())));
      entry->setCheckState(checks[static_cast<std::size_t>(item)] ? Qt::Checked : Qt::Unchecked);
    }
    // Every name readable without scrolling sideways, in either language,
    // where the screen has room for three such lists.
    box->setMinimumWidth(std::min(box->sizeHintForColumn(0) + 2 * box->frameWidth() + 8, widest));
  }
  filling_ = false;
  // The dialog only widens to its size hint; it never shrinks, and its height is kept.
  if (width() < sizeHint().width()) resize(sizeHint().width(), height());
}

void ColumnDialog::ItemChanged(int list, QListWidgetItem* item) {
  if (filling_) return;
  // The row is taken from the list at the time of the change rather than stored in the item.
  const int row = lists_[static_cast<std::size_t>(list)]->row(item);
  const bool checked = item->checkState() == Qt::Checked;
  // The check marks live in the session; they become columns when the dialog closes.
  controller_.Run([&](Session& s) { ColumnChecked(s, list, row, checked); });
}

void ColumnDialog::keyPressEvent(QKeyEvent* event) {
  // Escape closes it as its close box does, and so applies the choice.
  if (event->key() == Qt::Key_Escape)
    close();
  else
    ToolWindow::keyPressEvent(event);
}

void ColumnDialog::closeEvent(QCloseEvent* event) {
  ToolWindow::closeEvent(event);
  controller_.Run([](Session& s) { ColumnDialogClosed(s); });
}

}  // namespace orven
