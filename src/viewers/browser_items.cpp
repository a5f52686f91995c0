#include "viewers/browser_items.h"

#include <algorithm>

#include "platform/cp437.h"

namespace q {

namespace {

constexpr uint8_t kCutMark = 175;  // »

}  // namespace

std::vector<DirEntry> BrowserOrder(std::vector<DirEntry> entries) {
  entries.erase(std::remove_if(entries.begin(), entries.end(), [](const DirEntry& e) { return e.name == "."; }),
                entries.end());
  auto rank = [](const DirEntry& e) { return e.name == ".." ? 0 : e.isDirectory ? 1 : 2; };
  std::sort(entries.begin(), entries.end(), [&](const DirEntry& a, const DirEntry& b) {
    return rank(a) != rank(b) ? rank(a) < rank(b) : a.name < b.name;
  });
  return entries;
}

std::string BrowserItem(const DirEntry& e) {
  const size_t room = e.isDirectory ? 14 : 20;
  std::string name = Utf8ToCp437(e.name);
  if (name.size() > room) name = name.substr(0, room - 1) + static_cast<char>(kCutMark);
  if (e.isDirectory) name += " <DIR>";
  name.resize(21, ' ');
  return name;
}

}  // namespace q
