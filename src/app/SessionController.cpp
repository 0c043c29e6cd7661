/*
 * Carries out the controller's construction and the steps that end each handler run. Finish shows
 * the session's queued messages. Confirm asks a question through the presenter. Changed is emitted
 * only once the outermost run is over.
 */
#include "app/SessionController.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLocale>

namespace orven {
namespace {

// ',' only when the system locale's decimal point is a comma; any other separator gives '.'.
char SystemDecimalSeparator() {
  const QString point = QLocale::system().decimalPoint();
  return point == QStringLiteral(",") ? ',' : '.';
}

}  // namespace

SessionController::SessionController(const ParameterStore& store, MessagePresenter& presenter,
                                     Language language, QObject* parent)
    : QObject(parent), presenter_(&presenter) {
  // Padding of list items is measured in the window's own font.
  const QFont font = QGuiApplication::font();
  // The measuring lambda holds its own copy of the font taken now, so later changes to the
  // application font do not reach it.
  session_ = std::make_unique<Session>(store, language, SystemDecimalSeparator(),
                                       [font](const std::string& text) {
                                         return QFontMetrics(font).horizontalAdvance(QString::fromStdString(text));
                                       });
}

// No question gives true without showing anything.
bool SessionController::Confirm(const std::optional<Message>& question) {
  return !question || presenter_->Show(*question);
}

void SessionController::ShowMessages() {
  for (const Message& message : session_->TakeMessages()) presenter_->Show(message);
}

void SessionController::ShowLater(const Message& message) {
  // The message is copied into the queued call, so it outlives the caller's reference.
  QMetaObject::invokeMethod(this, [this, message] { presenter_->Show(message); }, Qt::QueuedConnection);
}

void SessionController::SetLanguage(Language language) {
  Run([language](Session& s) { s.SetLanguage(language); });
  emit LanguageChanged();
}

void SessionController::Finish() {
  ShowMessages();
  // Messages are shown after every run, nested or not, but Changed is emitted only when depth
  // returns to zero: a run inside a message box's loop takes depth from 2 to 1 and emits nothing.
  if (--depth_ == 0) emit Changed();
}

}  // namespace orven
