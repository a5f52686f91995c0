// The manual as built into the data file, read through the help that Alt-H opens.
#include <gtest/gtest.h>

#include <string>

#include "harness.h"
#include "program.h"
#include "screen/text_rules.h"
#include "shell/main_loop.h"
#include "shell/run.h"
#include "shell_fixtures.h"

namespace q::test {
namespace {

// The table follows the order of the help's own menu. The counter ties the two together, so a
// section added or moved in the manual needs the same change in the table.
TEST(Manual, EverySectionOpensOnItsOwnPageWithItsHeading) {
  struct Case {
    int page;
    const char* heading;
  } sections[] = {
      {1, "INTRODUCTION"}, {4, "ORGANIZE THE IDEA"}, {7, "MENUS AND HOT KEYS"}, {10, "TEXT EDITING"},
      {16, "FEATURES"},    {19, "TOPICS"},           {25, "LIST MENU"},          {28, "SCRATCHPAD"},
      {29, "TEXTFILES"},   {30, "MENU COLORS"},      {31, "CLOSING OFF SECTIONS \"F5\""},
  };
  int item = 1;
  for (const Case& c : sections) {
    SCOPED_TRACE(c.heading);
    TestProgram t;
    t.proc.dataFilePath = QUORSEL_BUILT_DATA;
    InstallHooks(t.p);
    // A fresh program starts on the first entry, so entry n takes n - 1 presses: MENUS AND HOT
    // KEYS is third, gets two and must open page 7.
    for (int i = 1; i < item; ++i) t.Type("{Down}");
    t.Type("{Enter}");  // the script ends on the section's first page
    EXPECT_EQ(t.Run([](Program& p) { p.hooks.Help(p); }), Ended::Waiting);
    EXPECT_EQ(TrimRight(t.Text(70, 1, 11)), "Page  " + std::to_string(c.page));
    EXPECT_EQ(Trim(t.Row(3)), c.heading) << t.Screen();
    ++item;
  }
}

TEST(Manual, AltHOpensTheHelpFromTheMainBarTheAreaMenuAndTheTopicMenu) {
  for (const char* keys : {"{Alt-H}", "{Enter}{Alt-H}", "{Enter}{Enter}{Alt-H}"}) {
    SCOPED_TRACE(keys);
    TestProgram t;
    t.proc.dataFilePath = QUORSEL_BUILT_DATA;
    IdeaBuilder idea(t, "Kite");
    idea.AddArea(1, {{"Wing", TopicComplete}});
    idea.Open();
    InstallHooks(t.p);
    t.Type(keys);
    // Three presses reach the fourth entry, which the table above places on page 10, so one page
    // further must read 11 whichever menu the help was opened from.
    t.Type("{Down}{Down}{Down}{Enter}{PgDn}");  // Text Editing, its second page
    EXPECT_EQ(t.Run(InnerLoop), Ended::Waiting);
    EXPECT_EQ(TrimRight(t.Text(70, 1, 11)), "Page  11") << t.Screen();
  }
}

}  // namespace
}  // namespace q::test
