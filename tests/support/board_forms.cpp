/*
 * Loads the generated form packages and setup data into the fake firmware, and reads or writes a
 * board question by its prompt. Both directions go through FindBoardQuestion, which turns the
 * prompt into a slice of storage. The engine's own question functions then work on that slice.
 */
#include "tests/support/board_forms.h"

#include <gtest/gtest.h>

#include "board/forms/forms_driver.h"
#include "engine/model/model.h"
#include "engine/strings/hii_strings.h"
#include "engine/values/question_values.h"
#include "tests/support/firmware/firmware_volume.h"

namespace fake {

void InstallBoardForms() {
  const Bytes packages = ReadGeneratedFile("forms/forms.hii");
  const Status status =
      board::PublishForms(*reinterpret_cast<const efi::HiiPackageListHeader*>(packages.data()));
  Require(!IsError(status), "the board's forms were not published");
  gFirmwareFiles[kDriverFile].push_back(
      {efi::SectionType::FreeformSubtypeGuid, ReadGeneratedFile("setup_data.bin")});
}

QuestionSlice FindBoardQuestion(std::u16string_view prompt) {
  QuestionSlice found;
  // The walk does not stop at a match: the last control with the prompt and a storage wins, and
  // one without storage leaves the earlier find in place.
  ForEachControl([&](const ControlRecord& control) {
    if (HiiText(control.hii_handle, control.prompt) == prompt)
      found = GetControlStorage(control).value_or(found);
  });
  return found;
}

void SetBoardQuestion(std::u16string_view prompt, uint64_t value) {
  const QuestionSlice slice = FindBoardQuestion(prompt);
  ASSERT_EQ(WriteQuestionNumber(slice.variable, slice.offset, slice.width, value), Status::Success);
}

uint64_t BoardQuestionValue(std::u16string_view prompt) {
  const QuestionSlice slice = FindBoardQuestion(prompt);
  return *ReadQuestionNumber(slice.variable, slice.offset, slice.width);
}

}  // namespace fake
