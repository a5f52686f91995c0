#include "viewers/text_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "edit/clipboard.h"
#include "harness.h"
#include "idea_file.h"
#include "program.h"
#include "screen/text_rules.h"
#include "store/idea_store.h"

namespace q {
namespace {

using test::TestProgram;

// An idea whose header is open in memory, with the files menu run over it.
struct FilesFixture : ::testing::Test {
  TestProgram t;
  Program& p = t.p;
  void SetUp() override {
    IdeaRecord h;
    NewHeaderRecord(p, h, "Files");
    h.States[0] = 5;
    test::OpenIdeaFile(t, {h});
  }
  void Menu(const std::string& keys, FileScope scope = FileScope::Idea) {
    t.Type(keys);
    t.Run([scope](Program& q) { FilesMenu(q, scope); });
  }
  std::string Row(int row) const { return t.Row(row); }
};

TEST_F(FilesFixture, TheViewerPagesAFileAndRefusesWhatItCannotShow) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\r\n";
  t.WriteFile("notes.txt", text);
  t.WriteFile("prog.bin", std::string("\0\1\2\3", 4));
  struct Case {
    const char* name;
    const char* keys;  // in the viewer
    int row;
    const char* shows;
  } cases[] = {
      {"notes.txt", "", 3, "line 1"},
      {"notes.txt", "", 24, "line 22"},
      {"notes.txt", "{PgDn}", 3, "line 23"},
      {"notes.txt", "{PgDn}{PgUp}", 3, "line 1"},
      {"missing.txt", "", 11, "Cannot open file: not found"},
      {"prog.bin", "", 11, "Not a text file"},
  };
  for (const Case& c : cases) {
    p.store.HeaderBuffer.FileName.set(t.Path(c.name));
    Menu(std::string("{Enter}") + c.keys);
    EXPECT_NE(Row(c.row).find(c.shows), std::string::npos) << c.name << c.keys << "\n" << t.Screen();
  }
  Menu("{Enter}");
  EXPECT_NE(Row(2).find("FILE: " + t.Path("notes.txt")), std::string::npos);
}

TEST_F(FilesFixture, AltBCopiesPageLinesFromTheCursorRow) {
  std::string text;
  for (int i = 1; i <= 30; ++i) text += "line " + std::to_string(i) + "\n";
  t.WriteFile("notes.txt", text);
  p.store.HeaderBuffer.FileName.set(t.Path("notes.txt"));
  CreateClipboard(p);
  // The cursor on row 5 of the page, then two lines marked: the page's fifth and sixth.
  Menu("{Enter}{Down}{Down}{Down}{Down}{Alt-B}{Down}{Enter}{Esc}{Esc}");
  std::vector<std::string> copied;
  ASSERT_EQ(ReadClipboard(p, 22, copied), ClipboardRead::Ok);
  ASSERT_GE(copied.size(), 2u);
  EXPECT_EQ(TrimRight(copied[0]), "line 5");
  EXPECT_EQ(TrimRight(copied[1]), "line 6");
}

TEST_F(FilesFixture, ALongLineGoesOnInTheNextRowsAndIsCopiedWhole) {
  std::string para;
  for (int i = 1; para.size() < 170; ++i) para += "word" + std::to_string(i) + " ";
  t.WriteFile("notes.txt", "short\n" + para + "\nlast\n");
  p.store.HeaderBuffer.FileName.set(t.Path("notes.txt"));
  CreateClipboard(p);
  // The cursor on the paragraph's first row, its three rows marked.
  Menu("{Enter}{Down}{Alt-B}{Down}{Down}{Enter}");
  const std::string rows =
      "short\n" + para.substr(0, 80) + "\n" + para.substr(80, 80) + "\n" + TrimRight(para.substr(160)) + "\nlast\n";
  EXPECT_EQ(t.Block(1, 3, 5, 80), rows);
  std::vector<std::string> copied;
  ASSERT_EQ(ReadClipboard(p, 22, copied), ClipboardRead::Ok);
  ASSERT_GE(copied.size(), 3u);
  EXPECT_EQ(copied[0] + copied[1] + TrimRight(copied[2]), TrimRight(para));
}

TEST_F(FilesFixture, AFileOfAnySizeOpensAndCtrlPgDnShowsItsEnd) {
  // Over 16 MB: text at the start and the end, a hole of NUL bytes between (a sparse file).
  std::string head;
  for (int i = 1; head.size() < 70000; ++i) head += "line " + std::to_string(i) + "\n";
  std::string tail = "\n";
  for (int i = 1; i <= 20; ++i) tail += "tail " + std::to_string(i) + "\n";
  tail += "last line\n";
  t.WriteFile("big.log", head);
  std::filesystem::resize_file(t.Path("big.log"), (17 << 20) - tail.size());
  std::ofstream(t.Path("big.log"), std::ios::binary | std::ios::app) << tail;
  p.store.HeaderBuffer.FileName.set(t.Path("big.log"));
  struct Case {
    const char* keys;
    int row;
    const char* shows;
  } cases[] = {
      {"", 3, "line 1"},
      {"{Ctrl-PgDn}", 24, "last line"},
      {"{Ctrl-PgDn}", 4, "tail 1"},
      {"{Ctrl-PgDn}{PgDn}", 24, "last line"},
      {"{Ctrl-PgDn}{Ctrl-PgUp}", 3, "line 1"},
      {"{PgDn}{PgDn}{PgUp}", 3, "line 23"},
      {"G", 24, "last line"},  // the keys of other pagers
      {"Gg", 3, "line 1"},
      {"  ", 3, "line 45"},
  };
  for (const Case& c : cases) {
    Menu(std::string("{Enter}") + c.keys);
    EXPECT_EQ(TrimRight(Row(c.row)), c.shows) << c.keys << "\n" << t.Screen();
  }
}

// The message box's text, its rows joined by blanks: a word cut between two rows, or a row
// beginning with a blank, would show.
std::string BoxWords(const TestProgram& t) {
  if (Trim(t.Text(26, 10, 29)).empty()) return Trim(t.Text(26, 11, 29));  // one row
  std::string words;
  for (int row = 10; row <= 13; ++row) {
    const std::string text = TrimRight(t.Text(26, row, 29));
    if (text.empty() || Trim(text) == "Enter to Continue") continue;
    words += (words.empty() ? "" : " ") + text;
  }
  return words;
}

TEST_F(FilesFixture, AFileThatCannotBeViewedSaysWhy) {
  t.WriteFile("notes.txt", "text\n");
  t.WriteFile("prog.bin", std::string("\0\1\2\3", 4));
  std::filesystem::create_directories(t.Path("folder"));
  ASSERT_EQ(mkfifo(t.Path("pipe").c_str(), 0600), 0);
  struct Case {
    const char* name;
    int failAt;  // the file operation that fails (open, size, seek, read), 0 for none
    int result;
    const char* says;
  } cases[] = {
      {"missing.txt", 0, 0, "Cannot open file: not found"},
      {"notes.txt/x", 0, 0, "Cannot open file: not found"},
      {"folder", 0, 0, "Cannot open a folder"},
      {"notes.txt", 1, io::kAccessDenied, "Cannot open file: permission denied"},
      {"pipe", 0, 0, "Cannot open a device or pipe"},
      {"notes.txt", 1, io::kTooManyOpen, "Too many files open"},
      {"prog.bin", 0, 0, "Not a text file"},
      {"notes.txt", 4, io::kGeneralFailure, "Cannot read file"},
      {"notes.txt", 4, io::kReadPastEnd, "Cannot read file: it shrank"},
  };
  for (const Case& c : cases) {
    p.store.HeaderBuffer.FileName.set(t.Path(c.name));
    t.fs->FailAt(c.failAt, c.result);
    Menu("{Enter}");
    EXPECT_EQ(BoxWords(t), c.says) << c.name << "\n" << t.Screen();
  }
}

TEST_F(FilesFixture, AReadErrorWhileViewingEndsTheViewingAndSaysSo) {
  // One line over three pieces: the first and the last are read on opening, the middle one only
  // when Ctrl-PgDn looks back for the line's start.
  t.WriteFile("long.txt", "first\n" + std::string(150000, 'x'));
  p.store.HeaderBuffer.FileName.set(t.Path("long.txt"));
  t.fs->FailAt(8, io::kGeneralFailure);
  Menu("{Enter}{Ctrl-PgDn}");
  EXPECT_EQ(BoxWords(t), "Cannot read file") << t.Screen();
  t.fs->FailAt(8, io::kGeneralFailure);
  Menu("{Enter}{Ctrl-PgDn}{Enter}");
  EXPECT_TRUE(test::Shows(t, 33, 6, "View File")) << t.Screen();
}

TEST_F(FilesFixture, ATypedNameIsKeptOnlyWhenSaved) {
  p.store.HeaderBuffer.FileName.set("old.txt");
  // No: the name serves while the menu is open (the viewer cannot find it), the old one is back after it.
  Menu("{Down}{Enter}New.TXT{Enter}n{Enter}{Esc}");
  EXPECT_EQ(p.store.HeaderBuffer.FileName.str(), "old.txt");
  // Yes: kept as typed, capitals and all, and written.
  Menu("{Down}{Enter}New.TXT{Enter}y{Enter}{Esc}");
  EXPECT_EQ(p.store.HeaderBuffer.FileName.str(), "New.TXT");
  IdeaRecord back;
  ASSERT_EQ(ReadRecord(*p.store.ideaFile, 1, back), 0);
  EXPECT_EQ(back.FileName.str(), "New.TXT");
}

// "~/" is the home folder in a typed file or folder name; a name that grows too long so is refused.
TEST_F(FilesFixture, ATildeNameIsInTheHomeFolder) {
  t.WriteFile("notes.txt", "x\n");
  t.proc.homeDir = t.dir;
  Menu("{Down}{Enter}~/notes.txt{Enter}y{Esc}");
  EXPECT_EQ(p.store.HeaderBuffer.FileName.str(), t.Path("notes.txt"));
  Menu("{Down}{Down}{Enter}~{Enter}");
  EXPECT_NE(t.Row(14).find("Path: " + t.dir), std::string::npos) << t.Screen();
  t.proc.homeDir = "/" + std::string(75, 'h');
  Menu("{Down}{Enter}~/notes.txt{Enter}");
  EXPECT_TRUE(MessageShown(t, "Name too long"));
  EXPECT_EQ(p.store.HeaderBuffer.FileName.str(), t.Path("notes.txt"));
  // A home folder the record's code page cannot hold would be stored as another name.
  t.proc.homeDir = "/home/\xf0\x9f\x98\x80";
  Menu("{Down}{Enter}~/notes.txt{Enter}");
  EXPECT_TRUE(MessageShown(t, "Name cannot be stored"));
  EXPECT_EQ(p.store.HeaderBuffer.FileName.str(), t.Path("notes.txt"));
}

TEST_F(FilesFixture, NoneRemovesATopicsFileAndItsFlag) {
  IdeaRecord area;
  NewAreaRecord(area);
  area.Counts[0] = 1;
  area.FileFlags[1] = 1;
  p.store.AreaBuffer = area;
  p.store.AreaRecordNo = 2;
  p.store.CurrentTopic = 1;
  NewTopicRecord(p.store.TopicBuffer);
  p.store.TopicBuffer.FileName.set("abcd");
  Menu("{Down}{Enter}NONE{Enter}y{Esc}", FileScope::Topic);
  EXPECT_EQ(p.store.TopicBuffer.FileName.str(), "");
  EXPECT_EQ(p.store.AreaBuffer.FileFlags[1], 0);
}

TEST_F(FilesFixture, TheBrowserListsFoldersFirstAndCutsLongNames) {
  namespace fs = std::filesystem;
  fs::create_directories(t.Path("docs/sub folder"));
  fs::create_directories(t.Path("docs/alpha"));
  t.WriteFile("docs/zeta.txt", "z\n");
  t.WriteFile("docs/a very long name of a file.txt", "long\n");
  for (int i = 1; i <= 8; ++i) t.WriteFile("docs/f" + std::to_string(i), "\n");
  Menu("{Down}{Down}{Enter}" + t.Path("docs") + "{Enter}");
  EXPECT_EQ(t.Text(30, 4, 21), ".. <DIR>             ");
  EXPECT_EQ(t.Text(30, 5, 21), "alpha <DIR>          ");
  EXPECT_EQ(t.Text(30, 6, 21), "sub folder <DIR>     ");
  EXPECT_EQ(t.Text(30, 7, 21), "a very long name of\xaf ");
  EXPECT_EQ(t.Text(30, 8, 21), "f1                   ");
  EXPECT_NE(t.Row(14).find("Path: " + t.Path("docs")), std::string::npos);
  // PgDn shows the rest in a shorter frame, nothing left of the taller one.
  Menu("{Down}{Down}{Enter}" + t.Path("docs") + "{Enter}{PgDn}");
  EXPECT_EQ(t.Block(29, 3, 11, 24), "\xc9\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbb\n"
                                    "\xba" "f5                   \xba\n"
                                    "\xba" "f6                   \xba\n\xba" "f7                   \xba\n"
                                    "\xba" "f8                   \xba\n\xba" "zeta.txt             \xba\n"
                                    "\xba" "Cancel               \xba\n"
                                    "\xc8\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xcd\xbc\n\n\n\n")
      << t.Screen();
  // A file chosen there is viewed and its full name kept on Yes.
  Menu("{Down}{Down}{Enter}" + t.Path("docs") + "{Enter}{PgDn}{Down}{Down}{Down}{Down}{Enter}y");
  EXPECT_EQ(p.store.HeaderBuffer.FileName.str(), t.Path("docs/zeta.txt")) << t.Screen();
  // ".." lists the folder above.
  Menu("{Down}{Down}{Enter}" + t.Path("docs") + "{Enter}{Enter}");
  EXPECT_NE(t.Row(14).find("Path: " + t.dir), std::string::npos);
  EXPECT_NE(t.Screen().find("docs <DIR>"), std::string::npos);
}

TEST_F(FilesFixture, ANameTheIdeaCannotHoldIsListedButRefused) {
  const struct {
    std::string name, listed;
  } cases[] = {
      {"bad\xff.txt", "bad?.txt"},                  // not UTF-8
      {"ctl\x01.txt", "ctl?.txt"},                  // a control character
      {"nbsp\xc2\xa0.txt", "nbsp\xff.txt"},         // 255 would come back a plain space
      {"smile\xf0\x9f\x98\x80.txt", "smile?.txt"},  // outside the code page
      {"\xc5\x81odz.txt", "?odz.txt"},              // its nearest form would name another file
  };
  std::filesystem::create_directories(t.Path("odd"));
  for (const auto& c : cases) t.WriteFile("odd/" + c.name, "x\n");
  const std::string list = "{Down}{Down}{Enter}" + t.Path("odd") + "{Enter}";
  Menu(list);
  for (size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(TrimRight(t.Text(30, 5 + static_cast<int>(i), 21)), cases[i].listed);
  std::string down;  // past ".."
  for (const auto& c : cases) {
    SCOPED_TRACE(c.listed);
    down += "{Down}";
    Menu(list + down + "{Enter}");
    EXPECT_TRUE(MessageShown(t, "Name cannot be stored"));
    // After the message the listing is back, and nothing was kept.
    Menu(list + down + "{Enter}{Enter}{Esc}{Esc}");
    EXPECT_EQ(p.store.HeaderBuffer.FileName.str(), "");
  }
}

TEST_F(FilesFixture, APathLongerThanTheRecordHoldsIsRefused) {
  const std::string deep = "d" + std::string(70, 'x');
  std::filesystem::create_directories(t.Path(deep));
  t.WriteFile(deep + "/file.txt", "x\n");
  // An empty entry lists the current folder, which is made current again afterwards.
  ASSERT_EQ(p.fs.ChDir(t.Path(deep)), 0);
  Menu("{Down}{Down}{Enter}{Enter}{Down}{Enter}");
  EXPECT_NE(t.Screen().find("Name too long"), std::string::npos) << t.Screen();
  Menu("{Down}{Down}{Enter}{Enter}{Down}{Enter}{Enter}{Esc}{Esc}");
  EXPECT_EQ(p.store.HeaderBuffer.FileName.str(), "");
  std::string cwd;
  p.fs.GetCwd(cwd);
  EXPECT_EQ(cwd, t.Path(deep));
}

}  // namespace
}  // namespace q
