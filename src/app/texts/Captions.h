#pragma once

#include <QString>
#include <QStringList>
#include <span>

class QObject;
class QWidget;

namespace orven {

// One control's text in both languages, found by the control's object name.
struct Caption {
  const char* Name;
  const char* Danish;
  const char* English;
};

inline QString Pick(const Caption& caption, bool english) {
  return QString::fromUtf8(english ? caption.English : caption.Danish);
}

// Writes each caption into the object of that name below `root`: the text of
// a label, button or action, the title of a group box or menu, the tab text of
// a page. A name with no control below `root` is a fault of the table: it is
// reported as a warning and returned.
QStringList ApplyCaptions(QObject* root, std::span<const Caption> captions, bool english);

// Writes each text as the accessible name of the widget of that name below
// `root`; names with no widget are reported as ApplyCaptions does.
QStringList ApplyAccessibleNames(QObject* root, std::span<const Caption> names, bool english);

// The text of a caption without its mnemonic, as a screen reader says it.
QString WithoutMnemonic(QString text);

}  // namespace orven
