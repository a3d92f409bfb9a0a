#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/bytes.h"
#include "platform/uefi/guid.h"

namespace foyer {

// Reads an image of variables in the NVAR format, in which a board keeps its default values. Whatever is
// damaged is passed over. The image must outlive the store.
class NvarStore {
 public:
  explicit NvarStore(ByteSpan image);

  // The data of the variable's last sound copy.
  std::optional<ByteSpan> Find(std::u16string_view name, const Guid& guid) const;

 private:
  struct Head {
    std::u16string name;
    Guid guid;
    size_t position;
  };

  ByteSpan image_;
  std::vector<Head> heads_;
};

}  // namespace foyer
