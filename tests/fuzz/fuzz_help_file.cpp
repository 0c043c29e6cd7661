// A damaged compiled help file: opened, every context's topic looked up and
// read, the contents and the index read and every page they name read, as the
// help window does. Bytes that do not open as a help file go to the sitemap
// reader directly, as a damaged contents or index would.

#include <string>

#include "FuzzSupport.h"
#include "formats/ChmFile.h"

using namespace orven;

namespace {

void CheckSitemap(std::string_view html) {
  for (const SitemapEntry& entry : ReadSitemap(html)) {
    fuzz::Expect(!entry.Name.empty(), "a sitemap entry without a name");
    fuzz::Expect(entry.Level >= 0, "a sitemap entry above the top");
    fuzz::Expect(entry.Name.size() <= 4 * html.size() && entry.Local.size() <= 4 * html.size(),
                 "a sitemap entry longer than its text can hold");
  }
}

void ReadPage(const ChmFile& file, const std::string& path) {
  if (const std::optional<std::string> page = file.Read(path)) fuzz::Expect(page->size() <= 64u << 20, "a page over the limit");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fuzz::ScratchFile scratch(".chm");
  const ChmFile file(scratch.Write(data, size));
  if (!file.IsOpen()) {
    CheckSitemap(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
  }
  for (const auto& [context, path] : file.ContextMap()) {
    const std::optional<std::string> topic = file.TopicOf(context);
    fuzz::Expect(topic && *topic == path, "a context of the map has no topic");
    fuzz::Expect(!path.empty() && path[0] == '/', "a topic that is not a stored path");
    ReadPage(file, path);
  }
  // The default page and contexts the map may not hold.
  for (std::uint32_t context : {0u, 1u, 10u, 1000u, 0xFFFFFFFFu})
    if (const std::optional<std::string> topic = file.TopicOf(context)) ReadPage(file, *topic);
  for (const std::string* sitemapName : {&file.ContentsFile(), &file.IndexFile()}) {
    const std::optional<std::string> sitemap = file.Read(*sitemapName);
    if (!sitemap) continue;
    CheckSitemap(*sitemap);
    for (const SitemapEntry& entry : ReadSitemap(*sitemap))
      if (!entry.Local.empty()) ReadPage(file, entry.Local);
  }
  return 0;
}
