#pragma once

namespace foyer {

// Starts the current lists anew from the setup data. A page whose form set is published as it was built is
// bound to its opcodes; a form set that has changed is parsed in place of its pages; a page whose form set is
// missing stays, without a handle. Parents and links follow the pages to their new numbers.
void BindBuildTimePages();

}  // namespace foyer
