/*
 * Supplies the Danish and English texts of the tables page. These are a caption table applied by
 * object name, the hint of the result grids and charts, and the item lists of two radio groups.
 * Each function picks its language from the flag.
 */
#include "app/texts/TablesPageTexts.h"

namespace orven {
namespace {

// Each & marks a mnemonic, so the marked letter may differ between the languages, as in
// lblThinInterval1. The spaces around the group titles are part of the text.
constexpr Caption Captions[] = {
    {"lblBeforeThin", "F&ør tynding", "&Before thinning"},
    {"lblThinning", "&Tynding", "&Thinning"},
    {"lblRemaining", "&Blivende bestand og tilvækst", "&Remaining stand and growth"},
    {"rgShowYears", " Vis i t&abeller ", " &Show in tables "},
    {"rgThinInterval", " Tyndings&interval ", " Thinning &interval "},
    {"lblThinInterval1", "H&ug hvert Nte år; N=", "Thin every Nth &yr; N="},
    {"lblThinInterval2", "Hug hvert alder/N år; &N=", "Thin every age/N yr; &N="},
    {"lblThinYear", "Tyndingsaldr&e (adskilt af komma)", "Thinning &ages (separated by comma)"},
};

}  // namespace

std::span<const Caption> TablesPageCaptions() { return Captions; }

QString PopupMenuHint(bool english) {
  return english ? QStringLiteral("Right-click to see the pop-up menu") : QStringLiteral("Højre-klik for at se pop-up menuen");
}

// The list position is the radio group's item index: 0 is all years, 1 is thinnings only. Both
// languages must keep the same order.
QStringList ShowYearsItems(bool english) {
  return english ? QStringList{QStringLiteral("All years"), QStringLiteral("Thinnings only")}
                 : QStringList{QStringLiteral("Alle år"), QStringLiteral("Kun tyndinger")};
}

// As with ShowYearsItems, the index of each item is the same in both languages: 0 fixed, 1
// proportional, 2 varying.
QStringList ThinIntervalItems(bool english) {
  return english ? QStringList{QStringLiteral("Fixed interval"), QStringLiteral("Proportional to age"),
                               QStringLiteral("Varying (specify)")}
                 : QStringList{QStringLiteral("Fast interval"), QStringLiteral("Proportionalt med alder"),
                               QStringLiteral("Varierende (angiv)")};
}

}  // namespace orven
