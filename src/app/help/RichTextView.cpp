/*
 * Converts the core's parsed rich text into a Qt text document, and loads RTF files by name.
 * FillTextDocument walks the paragraphs and their runs. Each paragraph's twip indents and spacing
 * become a block format, and each run's style, size, font and colour become a character format.
 * ReadRichTextFile reads the file's bytes and hands them to ReadRichText. LoadRichTextFile joins
 * the two and touches the target only when the file opened. NewPageBrowser builds the read-only
 * browser such text is shown in, laid edge to edge into its parent.
 */
#include "app/help/RichTextView.h"

#include <QFile>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

namespace orven {
namespace {

// Twips to the document's pixels at 96 dots per inch.
qreal Pixels(int twips) { return twips / 15.0; }

// Left, and any value the switch does not list, end at the left alignment below.
Qt::Alignment AlignmentOf(RichTextParagraph::Align align) {
  switch (align) {
    case RichTextParagraph::Align::Centre: return Qt::AlignHCenter;
    case RichTextParagraph::Align::Right: return Qt::AlignRight;
    case RichTextParagraph::Align::Justify: return Qt::AlignJustify;
    case RichTextParagraph::Align::Left: break;
  }
  return Qt::AlignLeft;
}

}  // namespace

void FillTextDocument(QTextDocument& target, const RichTextDocument& source) {
  target.clear();
  QTextCursor cursor(&target);
  // After clear() the document already holds one empty block. The first paragraph takes its format
  // there instead of inserting a block, so no blank line leads the text.
  bool first = true;
  for (const RichTextParagraph& paragraph : source.Paragraphs) {
    QTextBlockFormat block;
    block.setAlignment(AlignmentOf(paragraph.Alignment));
    // A negative first indent hangs the first line left of the others.
    block.setLeftMargin(Pixels(paragraph.LeftIndent));
    // Example: LeftIndent 360 and FirstIndent -360 give a 24 px left margin and a -24 px text
    // indent, so the first line starts at 0 and the rest at 24.
    block.setTextIndent(Pixels(paragraph.FirstIndent));
    // The tab after a hanging item's mark goes to the indent, as in RTF.
    if (paragraph.FirstIndent < 0 && paragraph.LeftIndent > 0)
      block.setTabPositions({QTextOption::Tab(Pixels(paragraph.LeftIndent), QTextOption::LeftTab)});
    block.setTopMargin(Pixels(paragraph.SpaceBefore));
    block.setBottomMargin(Pixels(paragraph.SpaceAfter));
    if (first) {
      cursor.setBlockFormat(block);
      first = false;
    } else {
      cursor.insertBlock(block);
    }
    for (const RichTextRun& run : paragraph.Runs) {
      QTextCharFormat format;
      format.setFontWeight(run.Format.Bold ? QFont::Bold : QFont::Normal);
      format.setFontItalic(run.Format.Italic);
      format.setFontUnderline(run.Format.Underline);
      // A size is set only when it differs from a default-constructed format's, so such runs keep
      // the widget's font. Half-points halve to points: 24 gives 12.
      if (run.Format.HalfPoints != RichTextFormat{}.HalfPoints) format.setFontPointSize(run.Format.HalfPoints / 2.0);
      // A font number that is not in the font table leaves the family unset.
      if (const auto font = source.Fonts.find(run.Format.Font); font != source.Fonts.end())
        format.setFontFamilies({QString::fromStdString(font->second)});
      // Index 0 and indices past the colour table are skipped, and so is an automatic entry; all
      // three keep the default text colour.
      if (run.Format.Colour > 0 && run.Format.Colour < static_cast<int>(source.Colours.size())) {
        const RichTextColour& colour = source.Colours[static_cast<std::size_t>(run.Format.Colour)];
        if (!colour.Automatic) format.setForeground(QColor(colour.Red, colour.Green, colour.Blue));
      }
      // A line break inside the paragraph stays inside its block.
      QString text = QString::fromStdString(run.Text);
      text.replace(QLatin1Char('\n'), QChar::LineSeparator);
      cursor.insertText(text, format);
    }
  }
}

RichTextDocument ReadRichTextFile(const QString& fileName, bool* found) {
  QFile file(fileName);
  const bool opened = file.open(QIODevice::ReadOnly);
  // `found` may be null, in which case nothing is reported.
  if (found) *found = opened;
  // A file that cannot be opened gives an empty document.
  if (!opened) return {};
  const QByteArray bytes = file.readAll();
  return ReadRichText(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

bool LoadRichTextFile(QTextDocument& target, const QString& fileName) {
  bool found = false;
  const RichTextDocument document = ReadRichTextFile(fileName, &found);
  // Only a readable file replaces the target's text.
  if (found) FillTextDocument(target, document);
  return found;
}

QTextBrowser* NewPageBrowser(const char* objectName, QWidget* parent) {
  auto* browser = new QTextBrowser(parent);
  browser->setObjectName(QString::fromUtf8(objectName));
  browser->setReadOnly(true);
  browser->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  // The layout is installed on `parent`, so `parent` is expected to have no layout yet.
  auto* layout = new QVBoxLayout(parent);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser);
  return browser;
}

}  // namespace orven
