#pragma once

#include "platform/uefi/types.h"

namespace efi {

enum class BrowserAction : size_t {
  Changing,
  Changed,
  Retrieve,
  FormOpen,
  FormClose,
  Submitted,
  DefaultStandard = 0x1000,
  DefaultManufacturing = 0x1001,
};

enum class BrowserActionRequest : size_t {
  None,
  Reset,
  Submit,
  Exit,
  FormSubmitExit,
  FormDiscardExit,
  FormApply,
  FormDiscard,
  Reconnect,
};

enum class IfrType : uint8_t {
  U8,
  U16,
  U32,
  U64,
  Boolean,
  Time,
  Date,
  String,
  Other,
  Undefined,
  Action,
  Buffer,
  Ref
};

struct HiiTime {
  uint8_t hour;
  uint8_t minute;
  uint8_t second;
};

struct HiiDate {
  uint16_t year;
  uint8_t month;
  uint8_t day;
};

struct [[gnu::packed]] HiiRef {
  QuestionId question;
  FormId form;
  Guid form_set;
  StringId device_path;
};

// A value of type Buffer runs on past the union.
union [[gnu::packed]] IfrTypeValue {
  uint8_t u8;
  uint16_t u16;
  uint32_t u32;
  uint64_t u64;
  bool boolean;
  HiiTime time;
  HiiDate date;
  StringId string;
  HiiRef ref;
};
static_assert(sizeof(IfrTypeValue) == 22);

struct HiiConfigAccessProtocol {
  static constexpr Guid kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;
  using Self = HiiConfigAccessProtocol;

  Status (*ExtractConfig)(Self*, const char16_t* request, const char16_t** progress, char16_t** results);
  Status (*RouteConfig)(Self*, const char16_t* configuration, const char16_t** progress);
  Status (*Callback)(Self*, BrowserAction, QuestionId, IfrType, IfrTypeValue* value,
                     BrowserActionRequest* request);
};

}  // namespace efi
