/*
 * Lets the user choose the variable shown on one axis of a chart. Target records the chart and the
 * axis kind, shows the window and selects the variable the axis shows now. Accept hides the window
 * and passes the chart, the kind and the selected row, or none, to ChooseAxisVariable through the
 * controller. OK and activating an item both accept; Escape only hides. The list is refilled with
 * the variable names on each language change.
 */
#include "app/windows/AxisDialog.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/SessionController.h"
#include "session/ChartSeries.h"
#include "catalogue/VariableCatalogue.h"

namespace orven {

AxisDialog::AxisDialog(SessionController& controller, QWidget* mainWindow)
    : ToolWindow(controller, "AxisForm", " Vælg den variabel der skal vises på aksen",
                 " Select the variable to be shown on the axis", QSize(322, 256), mainWindow) {
  setFixedSize(322, 256);  // a dialog border: not resizable
  lbAxisVariable_ = new QListWidget(this);
  lbAxisVariable_->setObjectName(QStringLiteral("lbAxisVariable"));
  lbAxisVariable_->setSelectionMode(QAbstractItemView::SingleSelection);
  btnOK_ = new QPushButton(QStringLiteral("OK"), this);
  btnOK_->setObjectName(QStringLiteral("btnOK"));
  btnOK_->setDefault(true);
  btnOK_->setAutoDefault(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(8, 8, 8, 8);
  layout->addWidget(lbAxisVariable_);
  layout->addWidget(btnOK_, 0, Qt::AlignHCenter);
  connect(btnOK_, &QPushButton::clicked, this, &AxisDialog::Accept);
  // Activating an item (a double click or Enter, depending on the platform) accepts, just as OK
  // does.
  connect(lbAxisVariable_, &QListWidget::itemActivated, this, &AxisDialog::Accept);
  SetVariableStrings();
}

void AxisDialog::Target(int chart, int kind) {
  axisChart_ = chart;
  axisKind_ = kind;
  // The window is shown before the row is set because showEvent leaves nothing selected. A row
  // chosen before show() would be lost.
  show();
  // The variable the clicked axis shows: OK alone changes nothing, and the
  // arrows start from it.
  const int variable = AxisVariable(controller_.session(), chart, kind);
  // A negative variable, or one beyond the list, leaves the list without a selection; OK then
  // passes no item.
  if (variable >= 0 && variable < lbAxisVariable_->count()) {
    lbAxisVariable_->setCurrentRow(variable);
    lbAxisVariable_->scrollToItem(lbAxisVariable_->item(variable), QAbstractItemView::PositionAtCenter);
  }
  raise();
}

void AxisDialog::SetLanguage() {
  ToolWindow::SetLanguage();
  // lbAxisVariable_ is null until the constructor has created it. The constructor fills the list
  // itself.
  if (lbAxisVariable_) SetVariableStrings();
}

void AxisDialog::SetVariableStrings() {
  const Language language = controller_.session().language();
  lbAxisVariable_->clear();
  // The row number is the variable number, 0 to VariableCount-1. Both Target and Accept rely on
  // this.
  for (int v = 0; v < VariableCount; ++v) lbAxisVariable_->addItem(QString::fromStdString(NameOf(v, language)));
}

void AxisDialog::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);  // the caption and the list, with nothing selected
  lbAxisVariable_->setFocus();
}

void AxisDialog::keyPressEvent(QKeyEvent* event) {
  // Escape as the close box: the axis keeps its variable.
  if (event->key() == Qt::Key_Escape)
    hide();
  else
    ToolWindow::keyPressEvent(event);
}

void AxisDialog::Accept() {
  hide();
  const QList<QListWidgetItem*> selected = lbAxisVariable_->selectedItems();
  // An empty selection becomes nullopt, which ChooseAxisVariable receives as no choice.
  const std::optional<int> item =
      selected.isEmpty() ? std::nullopt : std::optional<int>(lbAxisVariable_->row(selected.first()));
  const int chart = axisChart_, kind = axisKind_;
  // Redrawn even when nothing changed.
  controller_.Run([&](Session& s) { ChooseAxisVariable(s, chart, kind, item); });
}

}  // namespace orven
