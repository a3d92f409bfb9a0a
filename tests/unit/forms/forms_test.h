#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/forms/conditions.h"
#include "engine/forms/page_lookup.h"
#include "engine/forms/question_lookup.h"
#include "engine/values/question_values.h"
#include "platform/protocols/post_services.h"
#include "platform/uefi/protocol.h"
#include "tests/support/forms/form_driver.h"
#include "tests/support/forms/ifr_builder.h"

namespace fake::forms {

using efi::IfrType;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

inline constexpr Guid kSetGuid = "11111111-2222-3333-4444-555555555555"_guid;
inline constexpr Guid kOtherGuid = "66666666-7777-8888-9999-AAAAAAAAAAAA"_guid;
inline constexpr uint16_t kBlockSize = 64;

// A form set whose store 1 is the driver's block.
inline Bytes WithStore(const Code& forms, const Guid& guid = kSetGuid) {
  return FormSet(guid, {VarStore(1, guid, "Data", kBlockSize), forms});
}

class FormsTest : public testing::Test {
 protected:
  FormsTest() {
    // The callbacks capture nothing so that they convert to plain function pointers, which is why
    // they reach only static members. The struct is static as well, so the installed pointer
    // outlives each fixture.
    static PostServicesProtocol services = {
        .PostDisplayMessageBox =
            [](const char16_t* title, const char16_t* text, MessageBoxType, uint8_t* button) {
              boxes_.push_back(std::u16string(title) + u": " + text);
              if (button) *button = answer_;
              return Status::Success;
            },
        .PostDisplayInfoBox =
            [](const char16_t* title, const char16_t* text, size_t, efi::Event*) {
              boxes_.push_back(std::u16string(title) + u": " + text);
              return Status::Success;
            }};
    InstallProtocol(services);
  }

  // Starts the engine on a form set whose one form, page 1, has this body.
  void Start(const Code& body, std::map<StringId, std::u16string> texts = {}) {
    driver_.Publish(WithStore(Form(1, body)), std::move(texts));
    StartEngine();
  }

  static const ControlRecord& Q(uint16_t id, PageNumber page = 1) {
    const ControlRecord* question = FindQuestion(id, page);
    // Tested before the dereference, so a wrong id or page is reported with a message.
    Require(question, "the test's question does not exist");
    return *question;
  }
  // The question must have a value, because the result is dereferenced unchecked.
  static uint64_t ValueOf(uint16_t id, PageNumber page = 1) { return *GetQuestionValueById(id, page); }
  // A fatal assertion needs a function that returns void, and it ends only this one; the calling
  // test goes on.
  static void Set(uint16_t id, uint64_t value, PageNumber page = 1) {
    ASSERT_EQ(SetQuestionValueById(id, page, value), Status::Success);
  }

  FormDriver driver_{Bytes(kBlockSize)};
  static inline std::vector<std::u16string> boxes_;
  static inline uint8_t answer_ = 0;
};

}  // namespace fake::forms
