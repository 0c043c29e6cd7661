#include "app/widgets/RadioGroup.h"

#include <QButtonGroup>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orven {

RadioGroup::RadioGroup(const char* objectName, QWidget* parent)
    : QGroupBox(parent), group_(new QButtonGroup(this)), layout_(new QVBoxLayout(this)) {
  setObjectName(QString::fromUtf8(objectName));
  layout_->setSpacing(2);
  // An item becoming chosen is the user's choice however it came: a click,
  // the arrow keys or a screen reader's toggle.
  connect(group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked && !showing_) emit Clicked(id);
  });
  // A click on the item already chosen toggles nothing, yet is a choice too.
  connect(group_, &QButtonGroup::idPressed, this, [this](int id) { pressedWasChosen_ = id == ItemIndex(); });
  connect(group_, &QButtonGroup::idClicked, this, [this](int id) {
    if (pressedWasChosen_ && id == ItemIndex()) emit Clicked(id);
    pressedWasChosen_ = false;
  });
}

void RadioGroup::SetItems(const QStringList& items) {
  // Texts change with the language; buttons are kept so the focus stays put.
  while (static_cast<int>(buttons_.size()) > items.size()) {
    delete buttons_.back();
    buttons_.pop_back();
  }
  for (int i = 0; i < items.size(); ++i) {
    if (i >= static_cast<int>(buttons_.size())) {
      auto* button = new QRadioButton(this);
      button->setObjectName(objectName() + QStringLiteral("_%1").arg(i));
      group_->addButton(button, i);
      layout_->addWidget(button);
      buttons_.push_back(button);
    }
    buttons_[static_cast<std::size_t>(i)]->setText(items[i]);
  }
}

int RadioGroup::ItemIndex() const { return group_->checkedId(); }

void RadioGroup::SetItemIndex(int index) {
  if (index == ItemIndex()) return;
  // Showing the session's choice is no choice of the user's.
  showing_ = true;
  if (index < 0 || index >= Count()) {
    // An exclusive group cannot uncheck its last button.
    group_->setExclusive(false);
    for (QRadioButton* button : buttons_) button->setChecked(false);
    group_->setExclusive(true);
  } else {
    buttons_[static_cast<std::size_t>(index)]->setChecked(true);
  }
  showing_ = false;
}

}  // namespace orven
