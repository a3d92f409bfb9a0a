#pragma once

#include <cstdint>
#include <string_view>

#include "engine/forms/control_values.h"

namespace fake {

// Runs the reference board's own forms driver on the fake firmware, and gives Foyer's file the setup data
// that was made from those forms.
void InstallBoardForms();

// The storage of the board's question with that English prompt; an empty slice when there is none.
foyer::QuestionSlice FindBoardQuestion(std::u16string_view prompt);
// Writes the working value of the question with that prompt, and fails the test when it cannot.
void SetBoardQuestion(std::u16string_view prompt, uint64_t value);
// The working value of the question with that prompt.
uint64_t BoardQuestionValue(std::u16string_view prompt);

}  // namespace fake
