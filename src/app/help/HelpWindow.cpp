/*
 * A viewer for a compiled help file, with a Contents tree and a keyword Index on the left and a
 * text browser with back and forward buttons on the right. ChmBrowser serves each page, style
 * sheet and image the browser asks for out of the open ChmFile, so links and chm: addresses
 * resolve inside the file. ShowContext is the main entry. It sets the stays-on-top flag from the
 * asking window, opens the file for the session's language, maps the context number to a topic
 * path and shows the window. OpenFile drops the old file, history, tree and index before loading,
 * so nothing of a previous file survives a language switch.
 */
#include "app/help/HelpWindow.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "app/SessionController.h"
#include "formats/ChmFile.h"
#include "session/HelpTopics.h"

namespace orven {
namespace {

// The item data role that holds a topic's path in the file; the tree, the list and every handler
// that reads them use this one role.
constexpr int LocalRole = Qt::UserRole;

// Builds a chm: address and gives a path without a leading slash one, so "a/b.htm" and "/a/b.htm"
// give the same address.
QUrl TopicUrl(const std::string& path) {
  QUrl url;
  url.setScheme(QStringLiteral("chm"));
  url.setPath(QString::fromStdString(path.empty() || path[0] != '/' ? "/" + path : path));
  return url;
}

}  // namespace

// Any failure, including having no file, returns an empty QVariant, which the browser treats as a
// missing resource.
QVariant ChmBrowser::loadResource(int type, const QUrl& name) {
  if (!file_) return {};
  QUrl url = name;
  // A name without a scheme is a relative link, resolved against the shown topic: "x.htm" from
  // chm:/dir/page.htm reads /dir/x.htm.
  if (url.scheme().isEmpty()) url = source().resolved(name);
  const std::optional<std::string> bytes = file_->Read(url.path().toStdString());
  if (!bytes) return {};
  const QByteArray data(bytes->data(), static_cast<qsizetype>(bytes->size()));
  // HTML and style sheets go back as UTF-8 text, anything else (such as images) as raw bytes.
  if (type == QTextDocument::HtmlResource || type == QTextDocument::StyleSheetResource)
    return QString::fromUtf8(data);
  return data;
}

HelpWindow::HelpWindow(SessionController& controller, QWidget* parent)
    : QWidget(parent, Qt::Window),
      controller_(controller),
      tabs_(new QTabWidget(this)),
      contents_(new QTreeWidget(this)),
      indexEdit_(new QLineEdit(this)),
      index_(new QListWidget(this)),
      browser_(new ChmBrowser(this)),
      back_(new QToolButton(this)),
      forward_(new QToolButton(this)) {
  setObjectName(QStringLiteral("HelpForm"));
  contents_->setObjectName(QStringLiteral("tvContents"));
  contents_->setHeaderHidden(true);
  indexEdit_->setObjectName(QStringLiteral("edtIndex"));
  index_->setObjectName(QStringLiteral("lbIndex"));
  browser_->setObjectName(QStringLiteral("hbTopic"));
  // Clicked links go through setSource and so through loadResource, and they build the history
  // that back and forward use.
  browser_->setOpenLinks(true);
  back_->setObjectName(QStringLiteral("btnBack"));
  forward_->setObjectName(QStringLiteral("btnForward"));
  back_->setArrowType(Qt::LeftArrow);
  forward_->setArrowType(Qt::RightArrow);
  back_->setEnabled(false);
  forward_->setEnabled(false);

  auto* indexPage = new QWidget(this);
  auto* indexLayout = new QVBoxLayout(indexPage);
  indexLayout->setContentsMargins(2, 2, 2, 2);
  indexLayout->addWidget(indexEdit_);
  indexLayout->addWidget(index_, 1);
  tabs_->addTab(contents_, QString());
  tabs_->addTab(indexPage, QString());

  auto* right = new QWidget(this);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(back_);
  buttons->addWidget(forward_);
  buttons->addStretch(1);
  auto* rightLayout = new QVBoxLayout(right);
  rightLayout->setContentsMargins(0, 0, 0, 0);
  rightLayout->addLayout(buttons);
  rightLayout->addWidget(browser_, 1);

  auto* splitter = new QSplitter(this);
  splitter->addWidget(tabs_);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, 1);
  splitter->setSizes({220, 560});
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(4, 4, 4, 4);
  layout->addWidget(splitter);
  resize(800, 560);

  connect(back_, &QToolButton::clicked, browser_, &QTextBrowser::backward);
  connect(forward_, &QToolButton::clicked, browser_, &QTextBrowser::forward);
  // The buttons follow the history's state from here on; both start disabled.
  connect(browser_, &QTextBrowser::backwardAvailable, back_, &QToolButton::setEnabled);
  connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QToolButton::setEnabled);
  connect(contents_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
    ShowTopic(item->data(0, LocalRole).toString().toStdString());
  });
  connect(index_, &QListWidget::itemActivated, this,
          [this](QListWidgetItem* item) { ShowTopic(item->data(LocalRole).toString().toStdString()); });
  // Both activating an entry (Enter or double-click) and a single click open it.
  connect(index_, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { ShowTopic(item->data(LocalRole).toString().toStdString()); });
  // textEdited fires only for the user's typing, not for setText, so only typing moves the
  // selection.
  connect(indexEdit_, &QLineEdit::textEdited, this, &HelpWindow::FilterIndex);
  connect(indexEdit_, &QLineEdit::returnPressed, this, [this] {
    if (QListWidgetItem* item = index_->currentItem()) ShowTopic(item->data(LocalRole).toString().toStdString());
  });
  // Needs the controls above to exist; with no file open it also sets the default window title.
  WriteTexts();
}

HelpWindow::~HelpWindow() = default;

bool HelpWindow::FileOpen() const { return file_ && file_->IsOpen(); }

QUrl HelpWindow::CurrentTopic() const { return browser_->source(); }

void HelpWindow::SetLanguage() {
  WriteTexts();
  if (!FileOpen()) return;  // the next request looks for the file of the language
  // The shown topic's path is kept before OpenFile clears the browser, and is then shown again
  // from the new file.
  const QString topic = browser_->source().path();
  OpenFile();
  if (!FileOpen())
    ShowMissingFile();
  else if (!topic.isEmpty()) {
    ShowTopic(topic.toStdString());
    browser_->reload();  // the same address, now in the other file
  }
}

void HelpWindow::ShowMissingFile() {
  browser_->setSource(QUrl());
  browser_->setPlainText((controller_.English() ? QStringLiteral("   Error: The help file was not found: ")
                                                : QStringLiteral("   Fejl: Hjælpefilen blev ikke fundet: ")) +
                         fileName_);
}

void HelpWindow::WriteTexts() {
  const bool english = controller_.English();
  tabs_->setTabText(0, english ? QStringLiteral("Contents") : QStringLiteral("Indhold"));
  tabs_->setTabText(1, english ? QStringLiteral("Index") : QStringLiteral("Indeks"));
  back_->setToolTip(english ? QStringLiteral("Back") : QStringLiteral("Tilbage"));
  forward_->setToolTip(english ? QStringLiteral("Forward") : QStringLiteral("Frem"));
  indexEdit_->setPlaceholderText(english ? QStringLiteral("Type a keyword") : QStringLiteral("Skriv et stikord"));
  // With a file open, the title stays the file's own.
  if (!FileOpen()) setWindowTitle(english ? QStringLiteral("ORVEN Help") : QStringLiteral("ORVEN Hjælp"));
}

void HelpWindow::OpenFile() {
  const QString name = QString::fromUtf8(HelpFileName(controller_.session().language()));
  // Same name and still open: nothing reloads, so history, tree and index stay.
  if (name == fileName_ && FileOpen()) return;
  fileName_ = name;
  // The browser lets go of the file before file_ is destroyed, so loadResource never reads a
  // destroyed file.
  browser_->SetFile(nullptr);
  browser_->clearHistory();
  file_.reset();
  contents_->clear();
  index_->clear();
  // chmlib reads a file by path; the bare name is the one in the working folder.
  if (QFileInfo::exists(name)) file_ = std::make_unique<ChmFile>(QFileInfo(name).absoluteFilePath().toStdString());
  WriteTexts();
  // A file that exists but does not open is dropped, leaving the same state as a missing file.
  if (!FileOpen()) {
    file_.reset();
    return;
  }
  browser_->SetFile(file_.get());
  if (!file_->Title().empty()) setWindowTitle(QString::fromStdString(file_->Title()));
  FillContents();
  FillIndex();
}

void HelpWindow::FillContents() {
  const std::optional<std::string> sitemap = file_->Read(file_->ContentsFile());
  if (!sitemap) return;
  std::vector<QTreeWidgetItem*> parents;
  for (const SitemapEntry& entry : ReadSitemap(*sitemap)) {
    // Clamps each level to at most one below the previous entry. For levels 0, 2, 0: the first
    // goes to the top, and 2 becomes min(2,1)=1, a child of the first. The last is cut back to 0
    // and goes to the top again.
    const std::size_t level = std::min<std::size_t>(static_cast<std::size_t>(entry.Level), parents.size());
    parents.resize(level);
    auto* item = parents.empty() ? new QTreeWidgetItem(contents_) : new QTreeWidgetItem(parents.back());
    item->setText(0, QString::fromStdString(entry.Name));
    item->setData(0, LocalRole, QString::fromStdString(entry.Local));
    parents.push_back(item);
  }
  contents_->expandAll();
}

void HelpWindow::FillIndex() {
  const std::optional<std::string> sitemap = file_->Read(file_->IndexFile());
  if (!sitemap) return;
  for (const SitemapEntry& entry : ReadSitemap(*sitemap)) {
    auto* item = new QListWidgetItem(QString::fromStdString(entry.Name), index_);
    item->setData(LocalRole, QString::fromStdString(entry.Local));
  }
}

// Selects the first entry whose name starts with the typed text, ignoring case, and scrolls it to
// the top. No match leaves the selection as it was, and an empty text selects the first row.
void HelpWindow::FilterIndex(const QString& text) {
  for (int row = 0; row < index_->count(); ++row) {
    if (index_->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
      index_->setCurrentRow(row);
      index_->scrollToItem(index_->item(row), QAbstractItemView::PositionAtTop);
      return;
    }
  }
}

void HelpWindow::ShowTopic(const std::string& path) {
  // With no file, or an entry without a path, nothing is shown.
  if (!file_ || path.empty()) return;
  browser_->setSource(TopicUrl(path), QTextDocument::HtmlResource);
}

void HelpWindow::KeepAbove(const QWidget* origin) {
  // The large graph and the tool dialogs stay on top of the main window; help
  // asked for from one of them must come above it, and help from the main
  // window need not stay above everything.
  const bool onTop = origin && origin->window()->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  // Flags change only when the wanted state differs, since setWindowFlag hides the window and it
  // must be shown again.
  if (windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  const bool wasVisible = isVisible();
  setWindowFlag(Qt::WindowStaysOnTopHint, onTop);  // hides the window
  if (wasVisible) show();
}

void HelpWindow::ShowContext(int context, const QWidget* origin) {
  KeepAbove(origin);
  // The request is counted and its context kept even when the file or the topic is missing.
  ++requests_;
  lastContext_ = context;
  OpenFile();
  const bool english = controller_.English();
  if (!FileOpen()) {
    ShowMissingFile();
  } else if (const std::optional<std::string> topic = file_->TopicOf(static_cast<std::uint32_t>(context))) {
    ShowTopic(*topic);
  } else {
    browser_->setSource(QUrl());
    browser_->setPlainText((english ? QStringLiteral("   Error: Topic %1 was not found in %2")
                                    : QStringLiteral("   Fejl: Emne %1 blev ikke fundet i %2"))
                               .arg(context)
                               .arg(fileName_));
  }
  // Every request brings the Contents tab forward; ShowIndex switches away afterwards.
  tabs_->setCurrentIndex(0);
  show();
  raise();
  activateWindow();
}

void HelpWindow::ShowIndex() {
  // Going through ShowContext opens the file, fills the lists and shows the window before the
  // Index tab and its keyword box take over.
  ShowContext(help_topic::Contents);
  tabs_->setCurrentIndex(1);
  indexEdit_->setFocus();
}

}  // namespace orven
