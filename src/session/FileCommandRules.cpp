/*
 * Builds the File menu's non-dialog parts from the session: the unsaved-changes and replace
 * questions, the dialog titles and filters, the export write and the open steps. Each text follows
 * the session's language, and any language other than English gets the Danish text.
 * WithDefaultExtension and ReplaceQuestion work as a pair: the caller extends the dialog's name,
 * then passes both names to ReplaceQuestion. OpenRecentFile goes through OpenTable, so both open
 * paths clear the LabelBlue flags.
 */
#include "session/FileCommandRules.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "formats/AtomicFile.h"

namespace orven {

std::optional<Message> OpenQuestion(const Session& session) {
  // Without unsaved changes there is no question, and the caller opens straight away.
  if (!session.TableChanged) return std::nullopt;
  const bool english = session.language() == Language::English;
  return Message{MessageKind::Question,
                 english ? "   You have changed the current growth and yield table!   \r\n"
                           "   Do you want to open a new growth and yield table and loose the current one?   "
                         : "   Du har udført ændringer i den aktuelle produktionsoversigt!   \r\n"
                           "   Ønsker du at åbne en ny produktionsoversigt og miste den aktuelle?   ",
                 english ? " Overwrite current growth and yield table?" : " Overskriv den aktuelle produktionsoversigt?"};
}

FileDialogTexts FileDialogTextsOf(Language language) {
  // Both languages list the filters in the same order, because TableFilter and TextFilter are
  // indexes into Filters.
  if (language == Language::English)
    return {" Save the growth and yield table as: ",
            " Open a growth and yield table ",
            " Export the growth and yield table as: ",
            {{"Text files (*.txt)", "*.txt"}, {"Growth and yield tables (*.orven)", "*.orven"}, {"All files (*.*)", "*.*"}}};
  return {" Gem produktionsoversigten som: ",
          " Åbn en eksisterende produktionsoversigt ",
          " Eksporter produktionsoversigten som: ",
          {{"Tekstfiler (*.txt)", "*.txt"}, {"Produktionsoversigter (*.orven)", "*.orven"}, {"Alle filer (*.*)", "*.*"}}};
}

// Only the program's own extension counts: a name such as "rødgran bon2.5"
// has a dot but no extension, and without one the Open dialog does not list it.
std::string WithDefaultExtension(const std::string& path, const std::string& extension) {
  const std::string ending = "." + extension;
  // An empty name stays empty rather than becoming just the extension.
  if (path.empty()) return path;
  // The tail is compared byte by byte without regard to case, so "Plot.ORVEN" with "orven" is kept
  // as it is.
  if (path.size() >= ending.size() &&
      std::equal(ending.begin(), ending.end(), path.end() - static_cast<std::ptrdiff_t>(ending.size()),
                 [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                             std::tolower(static_cast<unsigned char>(b)); }))
    return path;
  return path + ending;
}

std::optional<Message> ReplaceQuestion(const Session& session, const std::string& chosen,
                                       const std::string& path) {
  std::error_code error;
  // Equal names mean no extension was added, so the dialog already asked about this name. For
  // example, chosen "stand" with path "stand.orven" asks only when that file exists. An error from
  // exists counts as no file.
  if (path == chosen || !std::filesystem::exists(path, error)) return std::nullopt;
  const bool english = session.language() == Language::English;
  return Message{MessageKind::Question,
                 (english ? "   The file already exists:   \r\n   " : "   Filen findes allerede:   \r\n   ") + path +
                     (english ? "   \r\n   Do you want to replace it?   " : "   \r\n   Vil du erstatte den?   "),
                 english ? " Replace the file?" : " Erstat filen?"};
}

bool ExportToFile(Session& session, const std::string& path) {
  // The session's TabDelimiter flag chooses between the tab and the semicolon delimiter.
  const std::string text = session.ExportText(session.TabDelimiter ? TabDelimiter : SemicolonDelimiter);
  if (!WriteFileAtomically(path, text)) return true;
  const bool english = session.language() == Language::English;
  session.MessageSink().push_back(
      {MessageKind::Error,
       std::string(english ? "   The file could not be written:   " : "   Filen kunne ikke skrives:   ") + "\r\n   " +
           path + "   ",
       {}});
  return false;
}

OpenOutcome OpenTable(Session& session, const std::string& path) {
  const OpenOutcome outcome = session.Open(path);
  // Only a fully opened table clears the flags; any other outcome leaves the step labels as they
  // were.
  if (outcome == OpenOutcome::Opened) session.Steps.LabelBlue.fill(false);
  return outcome;
}

OpenOutcome OpenRecentFile(Session& session) {
  const std::string path = session.RecentFileName;
  const OpenOutcome outcome = OpenTable(session, path);
  // Only a Missing outcome forgets the name; other failures keep the recent item.
  if (outcome == OpenOutcome::Missing) session.RecentFileName.clear();
  return outcome;
}

}  // namespace orven
