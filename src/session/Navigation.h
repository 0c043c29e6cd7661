#pragma once

#include <array>
#include <optional>
#include <vector>

namespace orven {

// The main window's pages, in the order of its page control.
enum class PageId { Welcome, Guide, Site, Thinning, Tables, Graphs, Description };

inline constexpr int PageCount = 7;
inline constexpr std::array<PageId, PageCount> AllPages = {PageId::Welcome, PageId::Guide,  PageId::Site,
                                                           PageId::Thinning, PageId::Tables, PageId::Graphs,
                                                           PageId::Description};

// The page's position in the page control, and the page at a position
// (none outside 0..PageCount-1).
constexpr int PageIndex(PageId page) { return static_cast<int>(page); }
std::optional<PageId> PageAtIndex(int index);

// The previous (step -1) or next (step +1) page, cyclically: previous of the
// welcome page is the description page.
PageId NeighbourPage(PageId page, int step);

// The pages a go-to-page command enters one at a time, so that every page in
// between is entered and left with its events: backwards when the target
// lies before the active page, forwards otherwise, ending with `to`; empty
// when `from` is already the target.
std::vector<PageId> PagesOnTheWay(PageId from, PageId to);

}  // namespace orven
