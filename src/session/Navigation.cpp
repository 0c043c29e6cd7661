/*
 * Converts between page identifiers and page-control positions, and works out cyclic neighbours
 * and the pages a go-to command passes through.
 */
#include "session/Navigation.h"

namespace orven {

std::optional<PageId> PageAtIndex(int index) {
  if (index < 0 || index >= PageCount) return std::nullopt;
  return AllPages[static_cast<std::size_t>(index)];
}

PageId NeighbourPage(PageId page, int step) {
  // The % keeps the sign of its left side, so step -1 from Welcome gives -1, which wraps to 6,
  // Description.
  const int next = (PageIndex(page) + step) % PageCount;
  return *PageAtIndex(next < 0 ? next + PageCount : next);
}

std::vector<PageId> PagesOnTheWay(PageId from, PageId to) {
  std::vector<PageId> pages;
  const int step = to < from ? -1 : 1;
  for (int page = PageIndex(from); page != PageIndex(to); page += step) pages.push_back(*PageAtIndex(page + step));
  return pages;
}

}  // namespace orven
