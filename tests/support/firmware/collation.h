// Unicode Collation for English.
#pragma once

namespace fake {

void StartCollation();

}  // namespace fake
