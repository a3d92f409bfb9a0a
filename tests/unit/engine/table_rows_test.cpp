#include "engine/table_rows.h"

#include <gmock/gmock.h>

namespace foyer {
namespace {

TEST(TableRows, AreRemovedByIdAndKeepTheirOrder) {
  std::vector rows = {3, 5, 7, 9, 9, 5};
  RemoveTableEntries(rows, std::vector{5, 9, 4}, std::identity());
  EXPECT_THAT(rows, testing::ElementsAre(3, 7, 9));
}

}  // namespace
}  // namespace foyer
