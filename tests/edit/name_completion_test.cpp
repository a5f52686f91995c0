#include "edit/name_completion.h"

#include <gtest/gtest.h>

#include <string>

#include "edit/line_editor.h"
#include "golden_screen.h"
#include "harness.h"
#include "screen/screen_state.h"
#include "screen/text_rules.h"

namespace q::test {
namespace {

// A home folder with files, folders and a hidden file, and a folder elsewhere.
struct Disk {
  MemoryFileSystem mem{"/home/user"};
  Disk() {
    mem.MakeDir("docs", 0755);
    mem.MakeDir("Drafts", 0755);
    mem.MakeDir("/srv", 0755);
    for (const char* name : {"notes.txt", "notebook.md", "docs/a.txt", ".hidden", "/srv/one.txt"}) mem.Put(name, "x");
  }
};

// Types keys into a boxed file-name field of width 50 that starts with text; the text it ends with.
struct NameField {
  Disk disk;
  TestProgram t{disk.mem};
  std::string text;
  Ended ended = Ended::Returned;
  NameField(const std::string& start, const std::string& keys, int files = 0) : text(start) {
    for (int i = 1; i <= files; ++i) disk.mem.Put("g" + std::to_string(i), "x");
    t.proc.homeDir = "/home/user";
    t.Type(keys);
    t.p.con.GotoXY(1, 20);
    ended = t.Run([&](Program& p) {
      const ScopedFlag completes(p.edit.fileNameEntry);
      LineEditor(p, text, 50, true);
    });
  }
};

TEST(NameCompletion, TabCompletesANameFromItsFolder) {
  struct Case {
    const char* typed;
    const char* keys;
    const char* text;
  };
  const Case cases[] = {
      {"notes", "{Tab}", "notes.txt"},     // one match
      {"no", "{Tab}", "note"},             // several: as far as they agree
      {"do", "{Tab}", "docs/"},            // a folder gets its slash
      {"do", "{Tab}{Tab}", "docs/a.txt"},  // and goes on inside
      {"d", "{Tab}", "docs/"},             // capitals differ
      {"x", "{Tab}", "x"},                 // no match: nothing changes
      {"~/do", "{Tab}", "~/docs/"},        // the home folder, kept as typed
      {"~", "{Tab}", "~/"},
      {"/srv/o", "{Tab}", "/srv/one.txt"},
      {".h", "{Tab}", ".hidden"},
      {"note", "{Tab}{Down}{Enter}", "notes.txt"},  // agreeing no further: a menu to pick from
      {"note", "{Tab}{Esc}", "note"},
      {"nota", "{Tab}", "nota"},
  };
  for (const Case& c : cases) {
    NameField f(c.typed, std::string("{End}") + c.keys + "{Enter}");
    EXPECT_EQ(f.ended, Ended::Returned) << c.typed << c.keys << "\n" << f.t.Screen();
    EXPECT_EQ(f.text, c.text) << c.typed << c.keys;
  }
  // The cursor waits after the completed name, and typing goes on there.
  NameField more("do", "{End}{Tab}x{Enter}");
  EXPECT_EQ(more.text, "docs/x");
}

TEST(NameCompletion, SeveralNamesShowAMenuOverTheScreenAndPutItBack) {
  NameField menu("note", "{End}{Tab}");
  EXPECT_EQ(menu.ended, Ended::Waiting);
  ExpectScreen(menu.t, "tests/edit/name_completion_menu.txt");
  NameField back("note", "{End}{Tab}{Esc}");
  EXPECT_EQ(TrimRight(back.t.Row(20)), "[note" + std::string(46, ' ') + "]");
}

TEST(NameCompletion, ManyNamesAreAPlainListAndAFolderIsReadOnlyToABound) {
  Disk d;
  for (int i = 1; i <= 250; ++i) d.mem.Put("f" + std::to_string(1000 + i), "x");
  const NameMatches m = MatchName(d.mem, "f1", "/home/user");
  EXPECT_EQ(m.matches.size(), kMaxNameMatches);
  EXPECT_TRUE(m.more);
  EXPECT_EQ(m.folder, "");
  EXPECT_EQ(m.part, "f1");
  EXPECT_EQ(m.matches.front().name, "f1001");

  // Hidden names, never offered for a plain start, leave the bound to the names that are.
  d.mem.MakeDir("/d", 0755);
  for (int i = 1; i <= 250; ++i) d.mem.Put("/d/." + std::to_string(i), "x");
  for (const char* name : {"/d/alpha", "/d/beta"}) d.mem.Put(name, "x");
  const NameMatches shown = MatchName(d.mem, "/d/", "/home/user");
  ASSERT_EQ(shown.matches.size(), 2u);
  EXPECT_EQ(shown.matches[0].name, "alpha");
  EXPECT_EQ(shown.matches[1].name, "beta");
  EXPECT_FALSE(shown.more);
  EXPECT_EQ(MatchName(d.mem, "/d/.", "/home/user").matches.size(), kMaxNameMatches);

  NameField list("g", "{End}{Tab}", 20);
  EXPECT_EQ(list.ended, Ended::Waiting);
  EXPECT_TRUE(Shows(list.t, 3, 3, "g1 "));
  EXPECT_TRUE(Shows(list.t, 3, 15, "g20"));  // by name
  EXPECT_TRUE(Shows(list.t, 29, 3, "g8 "));
  NameField after("g", "{End}{Tab}x{Enter}", 20);  // a key closes the list; the entry goes on
  EXPECT_EQ(after.text, "g");
  EXPECT_EQ(TrimRight(after.t.Row(3)), "");
}

}  // namespace
}  // namespace q::test
