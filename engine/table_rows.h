#pragma once

#include <cstddef>
#include <functional>
#include <vector>

namespace foyer {

// For each of `ids`, removes the rows whose `id_of` it is and keeps the order of the rest. A row that moves
// into the place of a removed one is passed over, so of two adjacent rows with one id the second stays.
template <typename Row, typename Ids, typename IdOf>
void RemoveTableEntries(std::vector<Row>& rows, const Ids& ids, IdOf id_of) {
  for (const auto& id : ids) {
    for (size_t position = 0; position < rows.size(); ++position) {
      if (std::invoke(id_of, rows[position]) == id)
        rows.erase(rows.begin() + static_cast<std::ptrdiff_t>(position));
    }
  }
}

}  // namespace foyer
