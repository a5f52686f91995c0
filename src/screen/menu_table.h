// A menu written as a table, one row an item, each with the label of its bar.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace q {

// The rows' labels in order, as BarMenu takes them.
template <typename Rows>
std::vector<std::string> MenuLabels(const Rows& rows) {
  std::vector<std::string> labels;
  for (const auto& row : rows) labels.emplace_back(row.label);
  return labels;
}

// The row BarMenu's choice picked; nullptr for a choice that is no item (a key that left the menu).
template <typename Rows>
const typename Rows::value_type* MenuRow(const Rows& rows, int choice) {
  if (choice < 1 || static_cast<size_t>(choice) > rows.size()) return nullptr;
  return &rows[static_cast<size_t>(choice - 1)];
}

}  // namespace q
