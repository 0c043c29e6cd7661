/*
 * Runs the file commands of the main window: save, save as, open, open recent, export and the two
 * copy commands. Save as and export get their path from Target. Target asks for a name with
 * Choose, adds the default extension and asks the replace question before returning the path. Open
 * asks its question before showing the dialog. Session work runs through the controller, and only
 * a successful open shows the tables page and refreshes the menus.
 */
#include "app/windows/FileCommands.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>

#include "app/SessionController.h"
#include "app/pages/TablesPage.h"
#include "session/FileCommandRules.h"
#include "app/windows/MainWindow.h"

namespace orven {

FileCommands::FileCommands(SessionController& controller, MainWindow& main)
    : QObject(&main), controller_(controller), main_(main) {}

QString FileCommands::Choose(Dialog dialog) {
  // When a chooser is set, it answers instead of the file dialog; an empty string from it counts
  // as cancel.
  if (chooser_) return chooser_(dialog);
  const FileDialogTexts texts = FileDialogTextsOf(controller_.session().language());
  QStringList filters;
  for (const FileFilter& filter : texts.Filters) filters << QString::fromStdString(filter.Name);
  QFileDialog box(&main_);
  box.setNameFilters(filters);
  // Save and export write any name; Open needs a file that exists.
  struct Kind {
    const std::string* title;
    bool save;
    const char* suffix;
    int filter;
  };
  // Save and open use the table filter and the "orven" suffix; export uses the text filter and
  // "txt".
  const Kind kind = dialog == Dialog::Save   ? Kind{&texts.SaveTitle, true, "orven", FileDialogTexts::TableFilter}
                    : dialog == Dialog::Open ? Kind{&texts.OpenTitle, false, "orven", FileDialogTexts::TableFilter}
                                             : Kind{&texts.ExportTitle, true, "txt", FileDialogTexts::TextFilter};
  box.setWindowTitle(QString::fromStdString(*kind.title));
  box.setAcceptMode(kind.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  box.setFileMode(kind.save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  box.setDefaultSuffix(QString::fromLatin1(kind.suffix));
  // The filter index must match the order of texts.Filters, from which the filters list was built.
  box.selectNameFilter(filters[kind.filter]);
  // Cancelling, or accepting with no file, returns an empty string, which every caller treats as
  // cancelled.
  if (box.exec() != QDialog::Accepted || box.selectedFiles().isEmpty()) return {};
  return box.selectedFiles().first();
}

std::optional<std::string> FileCommands::Target(Dialog dialog, const char* extension) {
  const QString chosen = Choose(dialog);
  if (chosen.isEmpty()) return std::nullopt;
  const std::string path = WithDefaultExtension(chosen.toStdString(), extension);
  // Both the chosen name and the path with its extension go into the question. A refusal returns
  // nullopt, and nothing is written.
  if (!controller_.Confirm(ReplaceQuestion(controller_.session(), chosen.toStdString(), path))) return std::nullopt;
  return path;
}

void FileCommands::Save() {
  // An empty file name means the table has no file yet, so saving asks for a name.
  if (controller_.session().CurrentFileName.empty()) {
    SaveAs();
    return;
  }
  controller_.Run([](Session& s) { s.Save(s.CurrentFileName); });
}

void FileCommands::SaveAs() {
  const std::optional<std::string> path = Target(Dialog::Save, "orven");
  if (!path) return;
  controller_.Run([&](Session& s) { s.SaveAs(*path); });
}

void FileCommands::Open() {
  if (!controller_.Confirm(OpenQuestion(controller_.session()))) return;
  const QString path = Choose(Dialog::Open);
  if (path.isEmpty()) return;
  // The page change and the menu refresh follow only the Opened outcome.
  if (controller_.Run([&](Session& s) { return OpenTable(s, path.toStdString()); }) == OpenOutcome::Opened) Opened();
}

void FileCommands::OpenExisting() {
  if (!controller_.Confirm(controller_.session().NewTableQuestion())) return;
  if (controller_.Run([](Session& s) { return OpenRecentFile(s); }) == OpenOutcome::Opened) Opened();
}

void FileCommands::Opened() {
  main_.ShowPage(PageId::Tables);
  main_.RefreshMenus();
}

void FileCommands::Export() {
  const std::optional<std::string> path = Target(Dialog::Export, "txt");
  if (!path) return;
  controller_.Run([&](Session& s) { ExportToFile(s, *path); });
}

void FileCommands::CopyAllTables() {
  QGuiApplication::clipboard()->setText(QString::fromStdString(controller_.session().CopyAllText()));
}

void FileCommands::CopySelection() {
  // This assumes that the page at PageId::Tables is a TablesPage.
  auto* page = static_cast<TablesPage*>(main_.PageAt(PageId::Tables));
  const std::optional<ResultGrid> grid = page->FocusedGrid();
  // With no focused grid, QRect() gives left 0, right -1, top 0 and bottom -1: an empty block.
  const QRect block = grid ? page->Selection(*grid) : QRect();
  const std::optional<std::string> text = controller_.Run([&](Session& s) {
    return s.CopySelectionText(grid, block.left(), block.right(), block.top(), block.bottom());
  });
  // When no text comes back, the clipboard keeps its old content.
  if (text) QGuiApplication::clipboard()->setText(QString::fromStdString(*text));
}

}  // namespace orven
