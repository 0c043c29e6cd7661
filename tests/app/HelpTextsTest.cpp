// The help keeps to the program: the captions a topic quotes are the
// program's own texts in that language, the variable symbols it names are in
// the catalogue, every topic is reached from the contents, and the numeric
// contexts the program opens stay where they were.
//
// A topic marks what it quotes: <span class="ui">Files | Save table</span> for
// a caption or a menu path ("…" at the end: the beginning of a caption), and
// <span class="sym">G3</span> for a variable symbol. Symbols written without
// the mark are found by their shape.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextDocumentFragment>

#include "DesktopFixture.h"
#include "catalogue/VariableCatalogue.h"

using namespace orven;
using namespace orven::testing;

namespace {

const QString HelpSources = QStringLiteral(ORVEN_HELP_SOURCE_DIR);

struct HelpLanguage {
  const char* folder;
  const char* project;  // the .hhp, .hhc and .hhk share this name
  Language language;
};
constexpr HelpLanguage Languages[] = {{"en", "FenloHlpUK", Language::English},
                                      {"da", "FenloHlpDK", Language::Danish}};

// The contexts the program opens and their topics: these numbers are in the
// program, so a topic keeps its number.
const QMap<int, QString> ContextMap = {
    {0, "index.htm"},          {1, "intro1.htm"},       {2, "intro2.htm"},         {3, "quick-guide.htm"},
    {4, "species.htm"},        {5, "site-method.htm"},  {6, "site-quality.htm"},   {7, "height.htm"},
    {8, "inventory.htm"},      {9, "site-index.htm"},   {10, "soil.htm"},          {11, "growth-parameter.htm"},
    {12, "volume.htm"},        {13, "preset.htm"},      {14, "first-last.htm"},    {15, "age-range.htm"},
    {16, "constraints.htm"},   {17, "initial-state.htm"}, {18, "thinning-interval.htm"}, {19, "show-years.htm"},
    {20, "before-thinning.htm"}, {21, "thinning.htm"},  {22, "remaining.htm"},     {23, "graphs.htm"},
    {25, "columns.htm"},       {26, "axis.htm"},        {28, "description.htm"}};

QString ReadText(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(file.readAll());
}

// A caption as the reader sees it: no mnemonic, no padding, no colon.
QString Normalised(QString text) {
  text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
  text = text.simplified();
  if (text.endsWith(QLatin1Char(':'))) text.chop(1);
  return text.trimmed();
}

// The plain text of a piece of HTML, entities decoded.
QString PlainText(const QString& html) { return QTextDocumentFragment::fromHtml(html).toPlainText().simplified(); }

QStringList Marked(const QString& html, const char* cssClass) {
  QStringList found;
  const QRegularExpression span(QStringLiteral("<span class=\"%1\">(.*?)</span>").arg(QLatin1String(cssClass)),
                                QRegularExpression::DotMatchesEverythingOption);
  for (auto it = span.globalMatch(html); it.hasNext();) found << PlainText(it.next().captured(1));
  return found;
}

QStringList Topics(const char* folder) {
  QStringList names = QDir(HelpSources + "/" + QString::fromUtf8(folder)).entryList({"*.htm"}, QDir::Files);
  names.sort();
  return names;
}

// The Local targets of a sitemap (.hhc or .hhk).
QStringList SitemapTargets(const QString& path) {
  QStringList targets;
  const QRegularExpression local(QStringLiteral("<param name=\"Local\" value=\"([^\"]+)\">"));
  for (auto it = local.globalMatch(ReadText(path)); it.hasNext();) targets << it.next().captured(1);
  return targets;
}

// Every text the program shows in its windows, and its menu paths
// ("Files | Save table").
struct ProgramTexts {
  QSet<QString> captions;
  QSet<QString> menuPaths;

  void Add(const QString& raw) {
    if (raw.trimmed().isEmpty()) return;
    captions.insert(Normalised(raw));
    // Items padded into columns ("Light thinning      (35 m2/ha)") are quoted by their first column.
    const QStringList columns = raw.trimmed().split(QRegularExpression(QStringLiteral("\\s{2,}")));
    if (columns.size() > 1) captions.insert(Normalised(columns.front()));
  }

  void AddModel(const QAbstractItemModel* model) {
    if (!model) return;
    for (int c = 0; c < model->columnCount(); ++c) Add(model->headerData(c, Qt::Horizontal).toString());
    for (int r = 0; r < model->rowCount(); ++r) {
      Add(model->headerData(r, Qt::Vertical).toString());
      for (int c = 0; c < model->columnCount(); ++c) Add(model->index(r, c).data().toString());
    }
  }

  void AddWindow(const QWidget& window) {
    for (const QAction* action : window.findChildren<QAction*>()) Add(action->text());
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) Add(button->text());
    for (const QGroupBox* box : window.findChildren<QGroupBox*>()) Add(box->title());
    for (const QLabel* label : window.findChildren<QLabel*>()) Add(label->text());
    for (const QTabWidget* tabs : window.findChildren<QTabWidget*>())
      for (int i = 0; i < tabs->count(); ++i) Add(tabs->tabText(i));
    for (const QAbstractItemView* view : window.findChildren<QAbstractItemView*>()) AddModel(view->model());
  }

  void AddMenu(const QMenu& menu, const QString& path) {
    for (const QAction* action : menu.actions()) {
      if (action->isSeparator()) continue;
      const QString here = path + QStringLiteral(" | ") + Normalised(action->text());
      menuPaths.insert(here);
      if (action->menu()) AddMenu(*action->menu(), here);
    }
  }

  bool Knows(const QString& quoted) const {
    if (quoted.contains(QStringLiteral(" | "))) return menuPaths.contains(quoted);
    if (quoted.endsWith(QStringLiteral(" …"))) {
      const QString start = quoted.chopped(2);
      for (const QString& caption : captions)
        if (caption.startsWith(start)) return true;
      return false;
    }
    return captions.contains(quoted);
  }
};

ProgramTexts TextsOf(Program& program) {
  ProgramTexts texts;
  MainWindow& main = program.Main();
  // A species builds the standard regimes' items; the last row of the
  // constraints follows the measure of intensity.
  auto collect = [&](const std::function<void(Session&)>& choice) {
    program.desktop->Controller().Run(choice);
    QApplication::processEvents();
    for (QWidget* window : QApplication::topLevelWidgets()) texts.AddWindow(*window);
  };
  collect([](Session& s) {
    s.rgSpeciesClick(0);
    s.rgPresetClick(0);
  });
  collect([](Session& s) {
    s.rgPresetClick(1);
    s.rgMeasureClick(1);
  });
  for (QAction* action : main.menuBar()->actions()) {
    const QString top = Normalised(action->text());
    texts.captions.insert(top);
    if (action->menu()) texts.AddMenu(*action->menu(), top);
  }
  return texts;
}

// What a symbol looks like, with or without the mark: HD1, RS3, RTA2,
// dV/dt, mdHD/dt, D2/D1, dVtot.
const QRegularExpression SymbolShape(
    QStringLiteral("(?<![\\w/])(?:(?:HD|Hg|D|N|G|V|F|RS|RTA)[1-3]|m?d\\w+/dt|d[NGV]tot)(?![\\w])"));

}  // namespace

class HelpTextsTest : public QObject {
  Q_OBJECT

private slots:
  void EveryTopicIsReachedFromTheContentsAndEveryLinkLeadsToATopic() {
    for (const HelpLanguage& help : Languages) {
      const QString folder = HelpSources + "/" + QString::fromUtf8(help.folder) + "/";
      const QString project = folder + QString::fromUtf8(help.project);
      const QStringList topics = Topics(help.folder);
      QVERIFY(topics.size() > 30);
      const QStringList contents = SitemapTargets(project + ".hhc");
      const QStringList index = SitemapTargets(project + ".hhk");
      const QString files = ReadText(project + ".hhp");
      for (const QString& topic : topics) {
        const QString where = QString::fromUtf8(help.folder) + "/" + topic;
        QVERIFY2(contents.contains(topic), qPrintable(where + " is not in the contents"));
        QVERIFY2(files.contains(QRegularExpression("^" + QRegularExpression::escape(topic) + "$",
                                                   QRegularExpression::MultilineOption)),
                 qPrintable(where + " is not in the project's files"));
        const QRegularExpression link(QStringLiteral("href=\"([^\"#]+)"));
        for (auto it = link.globalMatch(ReadText(folder + topic)); it.hasNext();) {
          const QString target = it.next().captured(1);
          if (target.endsWith(QStringLiteral(".css"))) continue;
          QVERIFY2(topics.contains(target), qPrintable(where + " links to the missing " + target));
        }
      }
      for (const QString& target : contents + index)
        QVERIFY2(topics.contains(target), qPrintable(QString::fromUtf8(help.folder) + " sitemap: " + target));
    }
  }

  void TheContextMapIsUnchanged() {
    for (const HelpLanguage& help : Languages) {
      const QString text = ReadText(HelpSources + "/" + help.folder + "/" + help.project + ".hhp");
      QMap<int, QString> aliases;
      const QRegularExpression alias(QStringLiteral("^IDH_(\\d+)=(\\S+)$"), QRegularExpression::MultilineOption);
      for (auto it = alias.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        aliases.insert(match.captured(1).toInt(), match.captured(2));
        QVERIFY(text.contains(QStringLiteral("#define IDH_%1 %2").arg(match.captured(1)).arg(match.captured(1).toInt())));
      }
      QCOMPARE(aliases, ContextMap);
    }
  }

  void EverySymbolATopicNamesIsInTheCatalogue() {
    for (const HelpLanguage& help : Languages) {
      QSet<QString> symbols;
      for (int v = 0; v < VariableCount; ++v) symbols.insert(QString::fromStdString(SymbolOf(v, help.language)));
      for (const QString& topic : Topics(help.folder)) {
        const QString html = ReadText(HelpSources + "/" + help.folder + "/" + topic);
        const QString where = QString::fromUtf8(help.folder) + "/" + topic + ": ";
        for (const QString& symbol : Marked(html, "sym"))
          QVERIFY2(symbols.contains(symbol), qPrintable(where + symbol));
        const QString text = PlainText(html);
        for (auto it = SymbolShape.globalMatch(text); it.hasNext();) {
          const QString symbol = it.next().captured(0);
          QVERIFY2(symbols.contains(symbol), qPrintable(where + symbol));
        }
      }
    }
  }

  void EveryCaptionATopicQuotesIsTheProgramsInThatLanguage() {
    Program program;
    for (const HelpLanguage& help : Languages) {
      program.Action(help.language == Language::English ? "miEnglish" : "miDanish")->trigger();
      QApplication::processEvents();
      const ProgramTexts texts = TextsOf(program);
      QVERIFY(texts.menuPaths.size() > 40);
      int quoted = 0;
      QStringList unknown;
      for (const QString& topic : Topics(help.folder)) {
        const QString html = ReadText(HelpSources + "/" + help.folder + "/" + topic);
        for (const QString& caption : Marked(html, "ui")) {
          ++quoted;
          if (!texts.Knows(Normalised(caption)))
            unknown << QString::fromUtf8(help.folder) + "/" + topic + ": \"" + caption + "\"";
        }
      }
      QVERIFY2(unknown.isEmpty(), qPrintable(unknown.join(QStringLiteral("\n"))));
      QVERIFY(quoted > 100);
    }
  }
};

QTEST_MAIN(HelpTextsTest)
#include "HelpTextsTest.moc"
