/*
 * Shows the language's information file in a read-only page browser, reading it again on each
 * language switch; when the file cannot be read, a one-line notice in that language stands in its
 * place.
 */
#include "app/pages/GuidePage.h"

#include <QTextBrowser>

#include "app/SessionController.h"
#include "app/help/RichTextView.h"
#include "session/HelpTopics.h"

namespace orven {

GuidePage::GuidePage(SessionController& controller, QWidget* parent)
    : Page(controller, "TabSheet2", parent), reInfo_(NewPageBrowser("reInfo", this)) {
  Retranslate();
}

void GuidePage::Retranslate() {
  // The information file of the language, read again on every switch.
  const Language language = controller_.session().language();
  reInfo_->clear();
  if (!LoadRichTextFile(*reInfo_->document(), QString::fromUtf8(InformationFileName(language))))
    reInfo_->setPlainText(QString::fromStdString(MissingInformationLine(language)));
}

}  // namespace orven
