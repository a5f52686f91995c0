#include "lists/address_block.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "screen/text_rules.h"
#include "store/data_layout.h"

namespace q {

namespace {

constexpr size_t kCountSize = 4;
static_assert(kAddressBlockSize == data::kAddressSize);
// The count and the slots fill the block exactly: 4 + 200 * 162 = 32404.
static_assert(kCountSize + sizeof(AddressBlock::items) == kAddressBlockSize);

// Lowest byte first: 44, 1, 0, 0 gives 300, which ParseAddressBlock then limits to 200.
int32_t ReadInt32(std::string_view bytes) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<uint8_t>(bytes[static_cast<size_t>(i)]);
  return static_cast<int32_t>(v);
}

bool SameItem(const AddressItem* a, const AddressItem* b) {
  if (!a || !b) return a == b;
  return a->Name.str() == b->Name.str() && a->Number.str() == b->Number.str() && a->Address.str() == b->Address.str();
}

// Each item under its normalized name and its place among the items of that name.
using ItemsByName = std::map<std::pair<std::string, int>, const AddressItem*>;
ItemsByName ByName(const AddressBlock& block) {
  ItemsByName out;
  std::map<std::string, int> seen;
  for (int i = 1; i <= block.count; ++i) {
    std::string key = block.Item(i).Name.str();
    NormalizeText(key);
    const int nth = ++seen[key];
    out[{key, nth}] = &block.Item(i);
  }
  return out;
}

void ClampItem(AddressItem& item) {
  item.Name.Scrub();
  item.Number.Scrub();
  item.Address.Scrub();
}

}  // namespace

bool ParseAddressBlock(std::string_view bytes, AddressBlock& out) {
  // Emptied before the size check, so a refused block leaves no old items behind.
  out = AddressBlock{};
  if (bytes.size() != kAddressBlockSize) return false;
  out.count = std::clamp<int32_t>(ReadInt32(bytes), 0, kMaxAddresses);
  std::memcpy(static_cast<void*>(out.items), bytes.data() + kCountSize, sizeof(out.items));
  for (int i = 1; i <= kMaxAddresses; ++i) {
    if (i <= out.count)
      ClampItem(out.Item(i));
    else
      out.Item(i) = AddressItem{};
  }
  return true;
}

std::string AddressBlockBytes(const AddressBlock& block) {
  std::string bytes(kAddressBlockSize, '\0');
  const int count = std::clamp(block.count, 0, kMaxAddresses);
  for (int i = 0; i < 4; ++i) bytes[static_cast<size_t>(i)] = static_cast<char>((count >> (8 * i)) & 0xFF);
  for (int i = 1; i <= count; ++i) {
    AddressItem item = block.Item(i);
    ClampItem(item);
    std::memcpy(bytes.data() + kCountSize + sizeof(AddressItem) * static_cast<size_t>(i - 1), &item, sizeof item);
  }
  return bytes;
}

int FindAddressByPrefix(const AddressBlock& block, std::string_view typed) {
  // An empty key is a prefix of any name, so it finds item 1 when the list has one.
  const std::string key = LowerCaseText(typed);
  for (int i = 1; i <= block.count; ++i)
    if (LowerCaseText(block.Item(i).Name.str()).starts_with(key)) return i;
  return 0;
}

int FindAddressByName(const AddressBlock& block, std::string_view typed) {
  std::string key(typed);
  NormalizeText(key);
  for (int i = 1; i <= block.count; ++i) {
    std::string name = block.Item(i).Name.str();
    NormalizeText(name);
    if (name == key) return i;
  }
  return 0;
}

void SortAddresses(AddressBlock& block) {
  std::stable_sort(block.items, block.items + block.count, [](const AddressItem& a, const AddressItem& b) {
    return LowerCaseText(a.Name.str()) < LowerCaseText(b.Name.str());
  });
}

void RemoveAddress(AddressBlock& block, int i) {
  if (i < 1 || i > block.count) return;
  // Since i counts from 1, items + i is the item after it. Removing 2 of 5 moves items 3 to 5 into
  // slots 2 to 4; slot 5 is then cleared while count still points to it.
  std::copy(block.items + i, block.items + block.count, block.items + i - 1);
  block.Item(block.count) = AddressItem{};
  --block.count;
}

bool MergeAddresses(const AddressBlock& base, const AddressBlock& ours, const AddressBlock& theirs, AddressBlock& out) {
  const ItemsByName was = ByName(base), mine = ByName(ours), other = ByName(theirs);
  ItemsByName keys = mine;
  keys.insert(other.begin(), other.end());
  std::vector<const AddressItem*> kept;
  auto at = [](const ItemsByName& m, const ItemsByName::key_type& k) -> const AddressItem* {
    const auto it = m.find(k);
    return it == m.end() ? nullptr : it->second;
  };
  for (const auto& [key, unused] : keys) {
    const AddressItem *b = at(was, key), *o = at(mine, key), *t = at(other, key);
    const AddressItem* keep = SameItem(o, b) ? t : SameItem(t, b) ? o : o ? o : t;
    if (keep) kept.push_back(keep);
  }
  if (kept.size() > static_cast<size_t>(kMaxAddresses)) return false;
  auto merged = std::make_unique<AddressBlock>();
  for (const AddressItem* item : kept) merged->Item(++merged->count) = *item;
  SortAddresses(*merged);
  out = *merged;
  return true;
}

}  // namespace q
