/*
 * Shows the about text in a tool window. The rich-text browser has no frame, uses the palette's
 * button colour as its background and a 13-pixel font. Its text comes from a file for the session
 * language, or from built-in text when that file does not load. The window is re-centred on the
 * primary screen each time it is shown.
 */
#include "app/windows/AboutWindow.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>

#include "app/SessionController.h"
#include "app/help/RichTextView.h"
#include "session/HelpTopics.h"

namespace orven {

AboutWindow::AboutWindow(SessionController& controller, QWidget* mainWindow)
    : ToolWindow(controller, "InfoForm", " Om ORVEN", " About ORVEN", QSize(492, 371), mainWindow),
      reAbout_(NewPageBrowser("reAbout", this)) {
  setMinimumSize(500, 300);
  reAbout_->setFrameShape(QFrame::NoFrame);
  reAbout_->document()->setDocumentMargin(10);
  QPalette palette = reAbout_->palette();
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  reAbout_->setPalette(palette);
  QFont font = reAbout_->font();
  font.setPixelSize(13);
  reAbout_->setFont(font);
  // The constructor calls SetLanguage itself, after reAbout_ exists, so the text is in place
  // before the first show.
  SetLanguage();
}

void AboutWindow::SetLanguage() {
  ToolWindow::SetLanguage();
  if (!reAbout_) return;  // the base class's constructor comes first
  const Language language = controller_.session().language();
  reAbout_->clear();
  if (!LoadRichTextFile(*reAbout_->document(), QString::fromUtf8(AboutFileName(language))))
    FillTextDocument(*reAbout_->document(), BuiltInAboutText(language));
}

void AboutWindow::showEvent(QShowEvent* event) {
  ToolWindow::showEvent(event);
  // Centred on the desktop each time it is shown.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    // The frame geometry is centred, not the client area, so the title bar counts in the centring.
    QRect frame = frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
}

}  // namespace orven
