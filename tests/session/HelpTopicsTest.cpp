/*
 * Checks how control names map to help context numbers, and how the help pointer mode behaves.
 * Pressing a page's help button arms the mode. The first click or entry on a control with a topic
 * returns that topic and disarms it. A page change, or a page without a help button, leaves the
 * mode off. Pop-up menu items are checked to pick their topic from whichever attached control is
 * shown. The built-in description template, the missing-information line and the about text are
 * checked per language.
 */
#include "session/HelpTopics.h"

#include <gtest/gtest.h>

#include <set>

namespace orven {
namespace {

TEST(HelpTopics, ControlsOpenTheirTopics) {
  // -1 marks a control that opens no topic; the menu check below treats any value of 0 or more as
  // a topic.
  const std::pair<const char*, int> cases[] = {
      {"reInfo", 3},         {"rgSpecies", 4},       {"gbSiteQuality", 6},  {"lblSC", 6},
      {"sgInventory", 8},    {"lblInventory", 8},    {"edtStandAge", 9},    {"lblSiteClass", 9},
      {"lblSoil", 10},       {"lblGcorrection", 11}, {"lblA0parameter", 11}, {"rgVolume", 12},
      {"lblGunit", 13},      {"tbThinMend", 14},     {"rgMeasure", 14},     {"lblYear2", 15},
      {"lblConstraints", 16}, {"lblInitState", 17},  {"udThinInterval2", 18}, {"lblThinYear", 18},
      {"pnlLabels", 19},     {"lblBeforeThin", 20},  {"sgThinning", 21},    {"TabSheet6", 22},
      {"Chart7", 23},        {"lbAxisVariable", 26}, {"lblDescription", 28}, {"pnlThinYears", -1},
      {"sbtnNext1", -1},     {"TabSheet3", -1},
  };
  // Streaming the control name labels which pair failed, since the loop hides the case.
  for (const auto& [control, context] : cases) EXPECT_EQ(HelpContextOf(control), context) << control;
}

TEST(HelpTopics, PointerOpensTheTopicOfTheFirstQualifyingClickOnly) {
  HelpPointer pointer;
  // Before any Press the pointer is inactive, so even a control with a topic returns nothing.
  EXPECT_EQ(pointer.Click("lblSiteClass"), std::nullopt);  // off: nothing
  // The button name is looked up to its page and dereferenced, so this relies on "sbtnHelpP3"
  // having one.
  pointer.Press(*HelpButtonPage("sbtnHelpP3"));
  EXPECT_EQ(pointer.Page(), PageId::Site);
  // A control without a help handler neither opens a topic nor ends the mode, so the next click
  // still counts.
  EXPECT_EQ(pointer.Click("lblStep21"), std::nullopt);  // no help handler: the mode stays
  EXPECT_TRUE(pointer.Active());
  EXPECT_EQ(pointer.Click("lblSiteClass"), 9);
  EXPECT_FALSE(pointer.Active());
  // The successful click ended the mode, so repeating it returns nothing.
  EXPECT_EQ(pointer.Click("lblSiteClass"), std::nullopt);

  // Labels and panels open the topic of the control they belong to.
  const std::pair<const char*, int> clicks[] = {{"pnlA0parameter", 11}, {"lblYC", 6},       {"edtTargetG", 13},
                                                {"edtThinMstart", 14},  {"lblRemaining", 22}, {"pnlDescrHeader", 28},
                                                {"udThinInterval1", 18}};
  for (const auto& [control, context] : clicks) {
    // Pressed again before each click because every successful click switches the mode off.
    pointer.Press(PageId::Thinning);
    EXPECT_EQ(pointer.Click(control), context) << control;
  }
}

TEST(HelpTopics, TrackBarsAndDescriptionTakeEntryNotClick) {
  HelpPointer pointer;
  pointer.Press(PageId::Thinning);
  // A track bar ignores a click in help mode and answers only to being entered, while an edit
  // answers only to a click.
  EXPECT_EQ(pointer.Click("tbThinIstart"), std::nullopt);
  EXPECT_EQ(pointer.Enter("edtThinStart"), std::nullopt);  // an edit answers to its click
  EXPECT_EQ(pointer.Enter("tbThinIstart"), 14);
  pointer.Press(PageId::Description);
  EXPECT_EQ(pointer.Enter("reDescription"), 28);
  // A successful Enter ends the mode just as a click does.
  EXPECT_FALSE(pointer.Active());
}

TEST(HelpTopics, PageChangeAndPagesWithoutButtonEndTheMode) {
  HelpPointer pointer;
  pointer.Press(PageId::Tables);
  // PageChanged ends the mode even though the tables page has a help button.
  pointer.PageChanged();
  EXPECT_FALSE(pointer.Active());
  pointer.Press(PageId::Graphs);  // the graphs page has no help button
  EXPECT_FALSE(pointer.Active());

  std::set<std::string_view> pages;
  for (PageId page : {PageId::Site, PageId::Thinning, PageId::Tables, PageId::Description}) {
    // The ASSERT guards front() on an empty list; the first control of each of the four pages is a
    // distinct tab sheet.
    ASSERT_FALSE(HelpCursorControls(page).empty());
    pages.insert(HelpCursorControls(page).front());
  }
  EXPECT_EQ(pages, (std::set<std::string_view>{"TabSheet3", "TabSheet4", "TabSheet5", "TabSheet7"}));
}

TEST(HelpTopics, PopUpMenusFollowTheShownOrEnabledControl) {
  // Builds a predicate that reports just one named control as shown, letting each case choose what
  // the menu sees.
  auto only = [](std::string_view shown) { return [shown](std::string_view c) { return c == shown; }; };
  EXPECT_EQ(HelpMenuContext("pmHelp3s4", only("sgSoil")), 10);
  EXPECT_EQ(HelpMenuContext("pmHelp3s4", only("gbSiteIndex")), 9);
  // When none of the menu's controls is shown, no topic is found.
  EXPECT_EQ(HelpMenuContext("pmHelp3s4", only("nothing")), -1);
  EXPECT_EQ(HelpMenuContext("pmHelp5s3", only("edtThinYear")), 18);
  EXPECT_EQ(HelpMenuContext("pmHelp5s3", only("nothing")), -1);
  // These menus give their topic without any predicate at all.
  EXPECT_EQ(HelpMenuContext("pmHelp3s6", {}), 11);
  EXPECT_EQ(HelpMenuContext("pmHelp4s2", {}), 13);
  EXPECT_EQ(HelpMenuContext("pmHelp5s1", {}), 19);
  EXPECT_EQ(HelpMenuContext("pmHelp7s1", {}), 28);
  // Every menu is attached somewhere, and its item opens a topic.
  std::set<std::string_view> menus;
  // Showing only the attached control must yield a topic, so no attachment leaves its menu without
  // a reachable item.
  for (const auto& [control, menu] : HelpMenuAttachments()) {
    menus.insert(menu);
    EXPECT_GE(HelpMenuContext(menu, only(control)), 0) << menu;
  }
  // Counts distinct menus: a menu attached to several controls counts once.
  EXPECT_EQ(menus.size(), 17u);
  EXPECT_EQ(TableHelpContext(ResultGrid::Thinning), 21);
  // With no grid given, a different topic opens than for the thinning grid.
  EXPECT_EQ(TableHelpContext(std::nullopt), 22);
}

TEST(HelpTopics, BuiltInTexts) {
  const std::vector<std::string> english = BuiltInDescriptionTemplate(Language::English);
  ASSERT_EQ(english.size(), 21u);
  EXPECT_EQ(english[2], "Growth and yield table");
  EXPECT_EQ(english[4], "by ");
  EXPECT_EQ(english[18], "Treatment: ");
  EXPECT_EQ(english[19], "");
  EXPECT_EQ(english.back(), "Detailed description: ");
  const std::vector<std::string> danish = BuiltInDescriptionTemplate(Language::Danish);
  ASSERT_EQ(danish.size(), 21u);
  EXPECT_EQ(danish[10], "Træart: ");
  EXPECT_EQ(danish.back(), "Detaljeret beskrivelse: ");
  EXPECT_EQ(MissingInformationLine(Language::English),
            "   Error: The information file was not found: FenloInfUK.rtf");
  EXPECT_EQ(MissingInformationLine(Language::Danish), "   Fejl: Informationsfilen blev ikke fundet: FenloInfDK.rtf");
  EXPECT_EQ(BuiltInAboutText(Language::Danish).Lines().front(), "ORVEN 1.0");
}

}  // namespace
}  // namespace orven
