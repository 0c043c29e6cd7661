#pragma once

// What every widget test of the desktop program needs: a working folder of
// its own (the program reads and writes its files there by bare name), a
// message presenter that opens the real boxes and answers them, and lookups
// of the controls by their object names.

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "app/Desktop.h"
#include "app/MessagePresenter.h"
#include "app/SessionController.h"
#include "app/windows/MainWindow.h"
#include "app/windows/WelcomeWindow.h"

namespace orven::testing {

// The preferences file of a returning user in Danish: no welcome window in
// front of the main window.
inline const QByteArray ReturningUser = " 0 1 1 0 1\n";

// Records the messages and answers the questions as told, showing nothing:
// for the few tests that must not open a box.
class RecordingPresenter : public MessagePresenter {
public:
  bool Show(const Message& message) override {
    shown.push_back(message);
    return NextAnswer(message);
  }

  std::vector<Message> shown;
  std::deque<bool> answers;  // Yes (true) or No for the next questions

protected:
  bool NextAnswer(const Message& message) {
    if (message.Kind != MessageKind::Question || answers.empty()) return false;  // "No" is the default
    const bool yes = answers.front();
    answers.pop_front();
    return yes;
  }
};

// Opens the real message box, as the program does, and answers it from a
// timer once it is up: the box takes the focus, open cell editors close and
// the events come in the program's order. Records each message and the text
// the box showed.
class AnsweringPresenter : public RecordingPresenter {
public:
  bool Show(const Message& message) override {
    shown.push_back(message);
    const bool yes = NextAnswer(message);
    QTimer timer;
    timer.setInterval(5);
    QObject::connect(&timer, &QTimer::timeout, [this, &timer, yes] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) return;
      timer.stop();
      boxTexts.push_back(box->text());
      linesWhole.push_back(LinesWhole(*box));
      QStringList others;
      for (QWidget* window : QApplication::topLevelWidgets())
        if (window != box && window->isVisible()) others << window->objectName();
      windowsBesideBox.push_back(others);
      if (inspect) inspect(*box);
      focusedInBox.push_back(box->isAncestorOf(QApplication::focusWidget()) ||
                             QApplication::focusWidget() == box);
      QAbstractButton* button = box->button(QMessageBox::Ok);
      if (!button) button = box->button(yes ? QMessageBox::Yes : QMessageBox::No);
      button->click();
    });
    timer.start();
    return boxes_.Show(message);
  }
  // The boxes' parent, as the program's: the main window.
  void SetParent(QWidget* parent) { boxes_.SetParent(parent); }

  QStringList boxTexts;          // what each box showed, in order
  std::vector<bool> focusedInBox;  // the box held the keyboard focus when answered
  std::vector<bool> linesWhole;    // every line of the text stood on one line of the box
  std::vector<QStringList> windowsBesideBox;  // the other windows shown while the box was up
  std::function<void(QMessageBox&)> inspect;  // looks at each box while it is up

  // The box shows each line of its text whole: the label is as wide as the
  // widest line in the label's font, so it neither wraps nor cuts a line.
  static bool LinesWhole(QMessageBox& box) {
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    if (!label) return false;
    const QFontMetrics metrics(label->font());
    int widest = 0;
    for (const QString& line : box.text().split(QLatin1Char('\n'))) widest = std::max(widest, metrics.horizontalAdvance(line));
    return label->contentsRect().width() >= widest;
  }

private:
  BoxPresenter boxes_{nullptr};
};

// A fresh working folder, with the parameter file unless told otherwise, and
// optionally a preferences file.
class WorkingFolder {
public:
  explicit WorkingFolder(bool withParameterFile = true, const QByteArray& preferences = {})
      : previous_(QDir::currentPath()) {
    if (withParameterFile) QFile::copy(QStringLiteral(ORVEN_PARAMETER_FILE), Path("OrvenPar.drc"));
    if (!preferences.isNull()) {
      QFile file(Path("$OrvStat.tmp"));
      file.open(QIODevice::WriteOnly);
      file.write(preferences);
    }
    QDir::setCurrent(dir_.path());
  }
  ~WorkingFolder() { QDir::setCurrent(previous_); }

  QString Path(const char* name) const { return dir_.filePath(QString::fromUtf8(name)); }
  QByteArray Read(const char* name) const {
    QFile file(Path(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }
  bool Exists(const char* name) const { return QFile::exists(Path(name)); }

private:
  QTemporaryDir dir_;
  QString previous_;
};

// One run of the program in its own folder.
struct Program {
  explicit Program(bool withParameterFile = true, const QByteArray& preferences = {})
      : folder(withParameterFile, preferences), desktop(std::make_unique<Desktop>(&presenter)) {
    presenter.SetParent(&Main());
    desktop->Start();
    QApplication::processEvents();
  }

  MainWindow& Main() { return desktop->Main(); }
  Session& session() { return desktop->Controller().session(); }

  template <class T = QWidget>
  T* Find(const char* name) {
    T* found = Main().template findChild<T*>(QString::fromUtf8(name));
    if (!found) found = desktop->Welcome().template findChild<T*>(QString::fromUtf8(name));
    if (!found) qWarning("no control named %s", name);
    return found;
  }
  QAction* Action(const char* name) { return Main().Action(name); }

  WorkingFolder folder;
  AnsweringPresenter presenter;
  std::unique_ptr<Desktop> desktop;
};

}  // namespace orven::testing
