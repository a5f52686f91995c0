#include "lists/address_block.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace q::test {
namespace {

AddressBlock BlockOf(const std::vector<std::string>& names) {
  AddressBlock b;
  for (const std::string& n : names) {
    // Items are numbered from 1, so the count is raised first and then serves as the index of the
    // new item.
    AddressItem& item = b.Item(++b.count);
    item.Name.set(n);
    item.Number.set("#" + n);
    item.Address.set("at " + n);
  }
  return b;
}

std::vector<std::string> Names(const AddressBlock& b) {
  std::vector<std::string> out;
  for (int i = 1; i <= b.count; ++i) out.push_back(b.Item(i).Name.str());
  return out;
}

TEST(AddressBlock, BytesAreTheStoredLayoutAndReadBack) {
  AddressBlock b = BlockOf({"Ann", "bob"});
  const std::string bytes = AddressBlockBytes(b);
  ASSERT_EQ(bytes.size(), kAddressBlockSize);
  EXPECT_EQ(bytes.substr(0, 4), std::string("\x02\0\0\0", 4));
  // Texts are a length byte followed by their characters. An item takes 162 bytes: 41 for the
  // name, 41 for the number and 80 for the address, so item 2 starts at 4 + 162 = 166.
  EXPECT_EQ(bytes.substr(4, 4), std::string("\x03" "Ann", 4));             // name of item 1
  EXPECT_EQ(bytes.substr(4 + 41, 5), std::string("\x04#Ann", 5));           // its number
  EXPECT_EQ(bytes.substr(4 + 82, 7), std::string("\x06" "at Ann", 7));     // its address
  EXPECT_EQ(bytes.substr(4 + 162, 4), std::string("\x03" "bob", 4));       // item 2
  EXPECT_EQ(bytes.find_first_not_of('\0', 4 + 2 * 162), std::string::npos);  // the rest is zero

  AddressBlock back;
  ASSERT_TRUE(ParseAddressBlock(bytes, back));
  EXPECT_EQ(Names(back), (std::vector<std::string>{"Ann", "bob"}));
  EXPECT_EQ(back.Item(2).Address.str(), "at bob");
  EXPECT_EQ(AddressBlockBytes(back), bytes);
}

TEST(AddressBlock, DamagedBlocksAreReadSafely) {
  struct Case {
    const char* what;
    std::string count;
    int expected;
  } cases[] = {
      {"zeros: an empty list", std::string(4, '\0'), 0},
      {"a count above 200", std::string("\xff\x00\x00\x00", 4), 200},
      {"a negative count", std::string("\xff\xff\xff\xff", 4), 0},
  };
  for (const Case& c : cases) {
    // With length bytes of 255 throughout, a reader that believed them would run past the field;
    // the address must come back cut to its 79 characters.
    std::string bytes = c.count + std::string(kAddressBlockSize - 4, '\xff');  // every length byte 255
    AddressBlock b;
    ASSERT_TRUE(ParseAddressBlock(bytes, b)) << c.what;
    EXPECT_EQ(b.count, c.expected) << c.what;
    if (b.count > 0) {
      EXPECT_EQ(b.Item(b.count).Address.size(), 79u) << c.what;
    }
  }
  AddressBlock b = BlockOf({"kept"});
  EXPECT_FALSE(ParseAddressBlock(std::string(kAddressBlockSize - 1, '\0'), b));
  // A block one byte short is refused, and the item held before the call is gone too.
  EXPECT_EQ(b.count, 0);
}

TEST(AddressBlock, SortedByLoweredNameKeepingEqualNamesInOrder) {
  AddressBlock b = BlockOf({"Bob", "anna", "Carl", "ANNA", "Anna"});
  // The changed number marks which of the three equal names came first, which the names alone
  // could not fully prove.
  b.Item(2).Number.set("first anna");
  SortAddresses(b);
  EXPECT_EQ(Names(b), (std::vector<std::string>{"anna", "ANNA", "Anna", "Bob", "Carl"}));
  EXPECT_EQ(b.Item(1).Number.str(), "first anna");
}

TEST(AddressBlock, PrefixAndWholeNameLookups) {
  // Lookups give an item number, or 0 for no match. Both ignore case, but only the whole-name
  // lookup drops outer blanks: "  bob " finds item 3 by name and nothing by prefix.
  const AddressBlock b = BlockOf({"Anna Berg", "Annabel", "Bob"});
  struct Case {
    const char* typed;
    int prefix, whole;
  } cases[] = {
      {"ann", 1, 0}, {"ANNAB", 2, 0}, {"  bob ", 0, 3}, {"BOB", 3, 3}, {"anna berg", 1, 1}, {"zed", 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FindAddressByPrefix(b, c.typed), c.prefix) << c.typed;
    EXPECT_EQ(FindAddressByName(b, c.typed), c.whole) << c.typed;
  }
}

// Items written "name=number".
AddressBlock Numbered(const std::vector<std::string>& items) {
  AddressBlock b;
  for (const std::string& s : items) {
    AddressItem& item = b.Item(++b.count);
    item.Name.set(s.substr(0, s.find('=')));
    item.Number.set(s.substr(s.find('=') + 1));
    item.Address.set("here");
  }
  return b;
}

std::vector<std::string> Numbers(const AddressBlock& b) {
  std::vector<std::string> out;
  for (int i = 1; i <= b.count; ++i) out.push_back(b.Item(i).Name.str() + "=" + b.Item(i).Number.str());
  return out;
}

TEST(AddressBlock, TwoRunsChangesMergeByName) {
  struct Case {
    const char* what;
    std::vector<std::string> base, ours, theirs, merged;
  } cases[] = {
      {"both add", {"Ann=1"}, {"Ann=1", "Cy=3"}, {"Ann=1", "Bob=2"}, {"Ann=1", "Bob=2", "Cy=3"}},
      {"each edits another", {"Ann=1", "Bob=2"}, {"Ann=7", "Bob=2"}, {"Ann=1", "Bob=8"}, {"Ann=7", "Bob=8"}},
      {"both edit one: ours", {"Ann=1"}, {"Ann=7"}, {"Ann=8"}, {"Ann=7"}},
      {"both add one name: ours", {}, {"ann=7"}, {"Ann=8"}, {"ann=7"}},
      {"our deletion stays", {"Ann=1", "Bob=2"}, {"Bob=2"}, {"Ann=1", "Bob=2", "Cy=3"}, {"Bob=2", "Cy=3"}},
      {"their deletion stays", {"Ann=1", "Bob=2"}, {"Ann=1", "Bob=2", "Cy=3"}, {"Bob=2"}, {"Bob=2", "Cy=3"}},
      {"deleted by us, edited by them", {"Ann=1"}, {}, {"Ann=8"}, {"Ann=8"}},
      {"deleted by them, edited by us", {"Ann=1"}, {"Ann=7"}, {}, {"Ann=7"}},
      {"same names pair in order",
       {"Al=1", "Al=2"},
       {"Al=1", "Al=5"},
       {"Al=1", "Al=2", "Al=3"},
       {"Al=1", "Al=5", "Al=3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    AddressBlock out;
    ASSERT_TRUE(MergeAddresses(Numbered(c.base), Numbered(c.ours), Numbered(c.theirs), out));
    EXPECT_EQ(Numbers(out), c.merged);
  }
}

TEST(AddressBlock, AMergePastTwoHundredIsRefused) {
  std::vector<std::string> full;
  for (int i = 0; i < 199; ++i) full.push_back("n" + std::to_string(1000 + i) + "=1");
  std::vector<std::string> ours = full, theirs = full;
  ours.push_back("zz ours=1");
  theirs.push_back("zz theirs=1");
  AddressBlock out = Numbered({"kept=1"});
  EXPECT_FALSE(MergeAddresses(Numbered(full), Numbered(ours), Numbered(theirs), out));
  EXPECT_EQ(Numbers(out), std::vector<std::string>{"kept=1"});
}

TEST(AddressBlock, RemovingMovesTheRestUpAndLeavesNothingBehind) {
  AddressBlock b = BlockOf({"a", "b", "c"});
  RemoveAddress(b, 1);
  EXPECT_EQ(Names(b), (std::vector<std::string>{"b", "c"}));
  // Equal bytes show that the vacated third slot was cleared, since the stored block includes
  // slots beyond the count.
  EXPECT_EQ(AddressBlockBytes(b), AddressBlockBytes(BlockOf({"b", "c"})));
}

}  // namespace
}  // namespace q::test
