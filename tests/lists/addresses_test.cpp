#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "golden_screen.h"
#include "lists/list_menu.h"
#include "lists_fixture.h"

namespace q::test {
namespace {

constexpr const char* kAddresses = "{Down}{Enter}";  // from the List menu's first item
constexpr const char* kDisplay = "{Enter}";
constexpr const char* kEdit = "{Down}{Enter}";
constexpr const char* kDelete = "{Down}{Down}{Enter}";

std::string Add(const std::string& name, const std::string& number, const std::string& address) {
  return std::string(kEdit) + name + "{Enter}" + number + "{Enter}" + address + "{Enter}";
}

std::string BlockWith(const std::vector<std::string>& names) {
  AddressBlock b;
  for (const std::string& n : names) {
    b.Item(++b.count).Name.set(n);
    b.Item(b.count).Number.set("1");
    b.Item(b.count).Address.set("here");
  }
  return AddressBlockBytes(b);
}

// A data file the user made read-only shows its list, and refuses to change it.
TEST(Addresses, AReadOnlyListIsShownButNotChanged) {
  TestProgram t;
  ReadyWithData(t, DataBytes(BlockWith({"Bob Brown"})));
  chmod(t.Path("q.dat").c_str(), 0400);
  t.Type(std::string(kAddresses) + kDisplay);
  EXPECT_EQ(t.Run(ListMenu), Ended::Waiting);
  EXPECT_EQ(TrimRight(t.Text(1, 2, 40)), "Bob Brown                      1");
  for (const char* keys : {kEdit, kDelete}) {
    TestProgram u;
    ReadyWithData(u, DataBytes(BlockWith({"Bob Brown"})));
    chmod(u.Path("q.dat").c_str(), 0400);
    u.Type(std::string(kAddresses) + keys);
    EXPECT_EQ(u.Run(ListMenu), Ended::Waiting);
    EXPECT_TRUE(MessageShown(u, "Address list is write-protected")) << keys << "\n" << u.Screen();
  }
}

TEST(Addresses, AddEditDeleteAndShowTheSortedList) {
  // The List menu reopens on its last choice, so each further step starts at Addresses.
  const std::string keys = std::string(kAddresses) + Add("Bob", "555 1234", "1 Long Road") + "{Enter}" +
                           Add("anna", "0", "Hill") + "{Enter}" + Add("Carl", "9", "Sea") +
                           // "an" finds anna and shows her name, kept with Enter; the number is changed.
                           "{Enter}" + kEdit + "an{Enter}{Enter}{Del}77{Enter}{Enter}" + "{Enter}" + kDelete +
                           "  CARL {Enter}" + "{Enter}" + kDisplay;
  TestProgram t;
  ReadyWithData(t);
  t.Type(keys);
  EXPECT_EQ(t.Run(ListMenu), Ended::Waiting);
  ExpectScreen(t, "tests/lists/address_list.txt");
  EXPECT_EQ(t.FileBytes("q.dat"), DataBytes());  // nothing written while the menu is open

  // Alt-X in the list stops the program, the list saved first.
  TestProgram u;
  ReadyWithData(u);
  u.Type(keys + "{Alt-X}");
  EXPECT_EQ(u.Run(ListMenu), Ended::Stopped);
  EXPECT_EQ(Names(StoredAddresses(u)), (std::vector<std::string>{"anna", "Bob"}));
}

// First letters find a name and show it whole: the item keeps it, and a name changed there is
// another item's or a new one's.
TEST(Addresses, FirstLettersFindANameWithoutRenamingIt) {
  struct Case {
    const char* what;
    std::string keys;
    std::vector<std::string> names;
    const char* bobsNumber;
  } cases[] = {
      {"bo edits Bob Brown", "bo{Enter}{Enter}{Del}9{Enter}{Enter}", {"Bob Brown", "Carol"}, "9"},
      {"a new Car beside Carol",
       "Car{Enter}{Right}{Right}{Right}{Del}{Del}{Enter}2{Enter}there{Enter}",
       {"Bob Brown", "Car", "Carol"},
       "1"},
      {"a name changed to another's edits that one",
       "ca{Enter}{Del}{Del}{Del}{Del}{Del}bob brown{Enter}{Del}9{Enter}{Enter}",
       {"bob brown", "Carol"},
       "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    ReadyWithData(t, DataBytes(BlockWith({"Bob Brown", "Carol"})));
    t.Type(std::string(kAddresses) + kEdit + c.keys + "{Esc}");
    EXPECT_EQ(t.Run(ListMenu), Ended::Returned);
    const AddressBlock stored = StoredAddresses(t);
    EXPECT_EQ(Names(stored), c.names);
    EXPECT_EQ(stored.Item(1).Number.str(), c.bobsNumber);
    EXPECT_EQ(stored.Item(c.names.size()).Number.str(), "1");  // Carol's
  }
  // The name field shows the whole name found, in a field as long as a name may be.
  TestProgram t;
  ReadyWithData(t, DataBytes(BlockWith({"Bob Brown"})));
  t.Type(std::string(kAddresses) + kEdit + "bo{Enter}");
  EXPECT_EQ(t.Run(ListMenu), Ended::Waiting);
  EXPECT_EQ(TrimRight(t.Row(6)), "[Bob Brown" + std::string(31, ' ') + "]");
}

TEST(Addresses, TheDisplayPagesFiveAtATime) {
  std::vector<std::string> names;
  for (char c = 'a'; c <= 'l'; ++c) names.push_back(std::string(1, c));
  TestProgram t;
  ReadyWithData(t, DataBytes(BlockWith(names)));
  t.Type(std::string(kAddresses) + kDisplay + "{PgDn}{PgDn}{PgDn}");
  EXPECT_EQ(t.Run(ListMenu), Ended::Waiting);
  EXPECT_EQ(t.Text(1, 2, 1), "k");  // the third screen: k and l; no page past the end
  EXPECT_EQ(t.Text(1, 4, 1), "l");
  EXPECT_EQ(TrimRight(t.Row(6)), "");
  t.Type("{PgUp}{PgUp}{PgUp}");
  EXPECT_EQ(t.Run(ListMenu), Ended::Waiting);
}

TEST(Addresses, Refusals) {
  struct Case {
    const char* what;
    std::vector<std::string> stored;
    std::string keys;
    const char* message;
  } cases[] = {
      {"an empty list shown", {}, kDisplay, "No items currently"},
      {"nothing to delete", {}, kDelete, "No names to delete"},
      {"deleting needs the whole name", {"Anna"}, std::string(kDelete) + "ann{Enter}", "Name not found"},
      {"a full list takes no new name", std::vector<std::string>(200, "x"), std::string(kEdit) + "new{Enter}",
       "List is full to 200"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TestProgram t;
    const std::string data = DataBytes(BlockWith(c.stored));
    ReadyWithData(t, data);
    t.Type(kAddresses + c.keys);
    EXPECT_EQ(t.Run(ListMenu), Ended::Waiting);
    EXPECT_TRUE(MessageShown(t, c.message));
    EXPECT_EQ(t.FileBytes("q.dat"), data);
  }
}

TEST(Addresses, ABlankNumberOrAddressAbandonsTheEdit) {
  const char* cases[] = {
      "Bob{Enter}{Del}{Enter}",                         // the number taken away
      "Bob{Enter}{Enter}{Del}{Del}{Del}{Del}{Enter}",   // the address taken away
      "Zed{Enter}   {Enter}",                           // a new name with no number
      "Zed{Enter}1{Enter}{Esc}",                        // Escape on the address
  };
  for (const char* keys : cases) {
    SCOPED_TRACE(keys);
    TestProgram t;
    const std::string data = DataBytes(BlockWith({"Bob"}));
    ReadyWithData(t, data);
    t.Type(std::string(kAddresses) + kEdit + keys + "{Enter}" + kDisplay);
    EXPECT_EQ(t.Run(ListMenu), Ended::Waiting);
    EXPECT_EQ(TrimRight(t.Text(1, 2, 40)), "Bob                            1");
    EXPECT_EQ(TrimRight(t.Row(4)), "");
    EXPECT_EQ(t.FileBytes("q.dat"), data);
  }
}

// A stop signal takes the item's last field as Enter does, and the list is saved on the way out;
// it deletes nothing, and a typed Alt-X stores nothing.
TEST(Addresses, AStopSignalKeepsTheItemBeingTyped) {
  struct Case {
    std::string keys;
    std::vector<std::string> items;  // name, number and address of each
  } cases[] = {
      {std::string(kEdit) + "Zed{Enter}1{Enter}Sea{Signal}", {"Bob 1 here", "Zed 1 Sea"}},
      {std::string(kEdit) + "Zed{Enter}1{Enter}Sea{Alt-X}", {"Bob 1 here"}},
      // In the number field: what is typed there is kept, the address as it was.
      {std::string(kEdit) + "Bob{Enter}77{Signal}", {"Bob 77 here"}},
      {std::string(kEdit) + "Lee{Enter}12{Signal}", {"Bob 1 here", "Lee 12 "}},
      {std::string(kEdit) + "bo{Enter}{Signal}", {"Bob 1 here"}},
      // A name alone, under a signal, neither renames nor adds.
      {std::string(kEdit) + "Bo{Signal}", {"Bob 1 here"}},
      {std::string(kEdit) + "Zed{Signal}", {"Bob 1 here"}},
      {std::string(kDelete) + "Bob{Signal}", {"Bob 1 here"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    TestProgram t;
    ReadyWithData(t, DataBytes(BlockWith({"Bob"})));
    t.Type(kAddresses + c.keys);
    EXPECT_EQ(t.Run(ListMenu), Ended::Stopped);
    EXPECT_EQ(t.keys.Left(), 0u);
    const AddressBlock stored = StoredAddresses(t);
    std::vector<std::string> items;
    for (int i = 1; i <= stored.count; ++i)
      items.push_back(stored.Item(i).Name.str() + " " + stored.Item(i).Number.str() + " " + stored.Item(i).Address.str());
    EXPECT_EQ(items, c.items);
  }
}

}  // namespace
}  // namespace q::test
