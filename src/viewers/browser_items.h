// The folder browser's list of a folder: the order of its entries and how each is shown.
#pragma once

#include <string>
#include <vector>

#include "platform/files.h"

namespace q {

// A folder's entries as the browser lists them: ".." first, then folders, then files, each group
// by name; "." left out.
std::vector<DirEntry> BrowserOrder(std::vector<DirEntry> entries);
// The browser's item for an entry: the name in code page 437, cut to its column with a mark when
// too long, " <DIR>" after a folder, 21 columns.
std::string BrowserItem(const DirEntry& e);

}  // namespace q
