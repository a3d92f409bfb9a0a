// Apart from the pages, whose headers declare the front end's run state beside the toolkit's.
#include "update/modal_round.h"

#include "platform/base/scope.h"
#include "toolkit/app/application.h"

namespace foyer {

void RunOneModalRound() {
  const ScopedValue once(gModalSingleRound, true);
  GetGuiApplication().RunModalLoop();
}

}  // namespace foyer

namespace foyer {

const KeyRecord& CurrentKeyRecord() { return GetGuiApplication().GetKeyRecord(); }

void RunModalLoopUntilQuit() { GetGuiApplication().RunModalLoop(); }

void QuitCurrentModalLoop() { GetGuiApplication().QuitModalLoop(); }

}  // namespace foyer
