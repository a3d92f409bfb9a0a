// The rows of the Monitor page that show a sensor as the text of their first option.
#pragma once

#include "platform/uefi/types.h"

namespace board {

// Does nothing for a question that is no such row.
void ShowReading(efi::QuestionId question);
void ShowAllReadings();

}  // namespace board
