// The Internal Forms Representation: the opcodes of an HII forms package.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/uefi/protocols/hii_config_access.h"

namespace efi {

enum class IfrOp : uint8_t {
  None = 0x00,
  Form = 0x01,
  Subtitle = 0x02,
  Text = 0x03,
  Image = 0x04,
  OneOf = 0x05,
  Checkbox = 0x06,
  Numeric = 0x07,
  Password = 0x08,
  OneOfOption = 0x09,
  SuppressIf = 0x0A,
  Locked = 0x0B,
  Action = 0x0C,
  ResetButton = 0x0D,
  FormSet = 0x0E,
  Ref = 0x0F,
  NoSubmitIf = 0x10,
  InconsistentIf = 0x11,
  EqIdVal = 0x12,
  EqIdId = 0x13,
  EqIdValList = 0x14,
  And = 0x15,
  Or = 0x16,
  Not = 0x17,
  Rule = 0x18,
  GrayOutIf = 0x19,
  Date = 0x1A,
  Time = 0x1B,
  String = 0x1C,
  Refresh = 0x1D,
  DisableIf = 0x1E,
  Animation = 0x1F,
  ToLower = 0x20,
  ToUpper = 0x21,
  Map = 0x22,
  OrderedList = 0x23,
  VarStore = 0x24,
  VarStoreNameValue = 0x25,
  VarStoreEfi = 0x26,
  VarStoreDevice = 0x27,
  Version = 0x28,
  End = 0x29,
  Match = 0x2A,
  Get = 0x2B,
  Set = 0x2C,
  Read = 0x2D,
  Write = 0x2E,
  Equal = 0x2F,
  NotEqual = 0x30,
  GreaterThan = 0x31,
  GreaterEqual = 0x32,
  LessThan = 0x33,
  LessEqual = 0x34,
  BitwiseAnd = 0x35,
  BitwiseOr = 0x36,
  BitwiseNot = 0x37,
  ShiftLeft = 0x38,
  ShiftRight = 0x39,
  Add = 0x3A,
  Subtract = 0x3B,
  Multiply = 0x3C,
  Divide = 0x3D,
  Modulo = 0x3E,
  RuleRef = 0x3F,
  QuestionRef1 = 0x40,
  QuestionRef2 = 0x41,
  Uint8 = 0x42,
  Uint16 = 0x43,
  Uint32 = 0x44,
  Uint64 = 0x45,
  True = 0x46,
  False = 0x47,
  ToUint = 0x48,
  ToString = 0x49,
  ToBoolean = 0x4A,
  Mid = 0x4B,
  Find = 0x4C,
  Token = 0x4D,
  StringRef1 = 0x4E,
  StringRef2 = 0x4F,
  Conditional = 0x50,
  QuestionRef3 = 0x51,
  Zero = 0x52,
  One = 0x53,
  Ones = 0x54,
  Undefined = 0x55,
  Length = 0x56,
  Dup = 0x57,
  This = 0x58,
  Span = 0x59,
  Value = 0x5A,
  Default = 0x5B,
  DefaultStore = 0x5C,
  FormMap = 0x5D,
  Catenate = 0x5E,
  Guid = 0x5F,
  Security = 0x60,
  ModalTag = 0x61,
  RefreshId = 0x62,
  WarningIf = 0x63,
  Match2 = 0x64,
};

inline constexpr uint8_t kIfrLengthMask = 0x7F;
inline constexpr uint8_t kIfrScopeBit = 0x80;

// IfrQuestion::question_flags
inline constexpr uint8_t kIfrFlagReadOnly = 0x01;
inline constexpr uint8_t kIfrFlagCallback = 0x04;
inline constexpr uint8_t kIfrFlagResetRequired = 0x10;

// IfrQuestion::type_flags, by kind of question
inline constexpr uint8_t kIfrNumericSizeMask = 0x03;
inline constexpr uint8_t kIfrDisplayMask = 0x30;
inline constexpr uint8_t kIfrDisplaySigned = 0x00;
inline constexpr uint8_t kIfrDisplayUnsigned = 0x10;
inline constexpr uint8_t kIfrDisplayHex = 0x20;
inline constexpr uint8_t kIfrCheckboxDefault = 0x01;
inline constexpr uint8_t kIfrCheckboxDefaultMfg = 0x02;
inline constexpr uint8_t kIfrClockStorageMask = 0x30;

// IfrOption::flags
inline constexpr uint8_t kIfrOptionDefault = 0x10;
inline constexpr uint8_t kIfrOptionDefaultMfg = 0x20;

// IfrQuestion::varstore_info of a question that stores nothing.
inline constexpr uint16_t kIfrNoVarOffset = 0xFFFF;

// IfrGuidExtension::extension
inline constexpr uint8_t kIfrExtendClass = 3;
inline constexpr uint8_t kIfrExtendSubclass = 4;

inline constexpr Guid kPlatformSetupClassGuid = "93039971-8545-4B04-B45E-32EB8326040E"_guid;
inline constexpr Guid kDriverHealthFormSetGuid = "F22FC20C-8CF4-45EB-8E06-AD4E50B95DD3"_guid;
inline constexpr Guid kUserCredentialFormSetGuid = "337F4407-5AEE-4B83-B2A7-4EADCA3088CD"_guid;
inline constexpr Guid kStandardFormMethodGuid = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;
inline constexpr Guid kIfrExtensionGuid = "0F0B1735-87A0-4193-B266-538C38AF48CE"_guid;

// The fixed part of each opcode. Opcodes lie at any address and many have short forms, so these are only ever
// filled by copying (ifr::Opcode::As); what an opcode lacks reads as zero.
#pragma pack(push, 1)

struct IfrHeader {
  IfrOp op;
  uint8_t length_and_scope;
};

struct IfrFormSet {
  IfrHeader header;
  Guid guid;
  uint16_t title;
  uint16_t help;
  uint8_t class_guid_count;
  Guid first_class_guid;
};

struct IfrForm {
  IfrHeader header;
  uint16_t form_id;
  uint16_t title;
};

// Followed by one or more IfrFormMapMethod.
struct IfrFormMap {
  IfrHeader header;
  uint16_t form_id;
};

struct IfrFormMapMethod {
  uint16_t title;
  Guid method;
};

// How SUBTITLE, TEXT and every question begin.
struct IfrStatement {
  IfrHeader header;
  uint16_t prompt;
  uint16_t help;
};

struct IfrText {
  IfrStatement statement;
  uint16_t second_text;
};

struct IfrQuestion {
  IfrHeader header;
  uint16_t prompt;
  uint16_t help;
  uint16_t question_id;
  uint16_t varstore_id;
  uint16_t varstore_info;  // an offset, or the string id of a name in a name/value store
  uint8_t question_flags;
};

// ONE_OF, NUMERIC, CHECKBOX, DATE and TIME. The first two go on with minimum, maximum and step of the flags'
// size.
struct IfrTypedQuestion {
  IfrQuestion question;
  uint8_t type_flags;
};

struct IfrPassword {
  IfrQuestion question;
  uint16_t min_size;
  uint16_t max_size;
};

struct IfrString {
  IfrQuestion question;
  uint8_t min_size;
  uint8_t max_size;
  uint8_t flags;
};

struct IfrOrderedList {
  IfrQuestion question;
  uint8_t max_containers;
  uint8_t flags;
};

struct IfrAction {
  IfrQuestion question;
  uint16_t config_string;
};

// The longest form of REF. The shorter ones end before one of its fields.
struct IfrRef {
  IfrQuestion question;
  uint16_t form_id;
  uint16_t question_id;
  Guid form_set;
  uint16_t device_path;
};

// Followed by the value.
struct IfrOption {
  IfrHeader header;
  uint16_t text;
  uint8_t flags;
  IfrType type;
};

// Followed by the value.
struct IfrDefault {
  IfrHeader header;
  uint16_t default_id;
  IfrType type;
};

// Followed by the ASCII name.
struct IfrVarStore {
  IfrHeader header;
  Guid guid;
  uint16_t varstore_id;
  uint16_t size;
};

struct IfrVarStoreNameValue {
  IfrHeader header;
  uint16_t varstore_id;
  Guid guid;
};

// Followed by the ASCII name.
struct IfrVarStoreEfi {
  IfrHeader header;
  uint16_t varstore_id;
  Guid guid;
  uint32_t attributes;
  uint16_t size;
};

// GUID and REFRESH_ID.
struct IfrGuid {
  IfrHeader header;
  Guid guid;
};

struct IfrGuidExtension {
  IfrHeader header;
  Guid guid;
  uint8_t extension;
  uint16_t value;
};

// RULE and RULE_REF (the rule id), REFRESH (seconds), TO_STRING and FIND (the format), SPAN (the flags).
struct IfrWithByte {
  IfrHeader header;
  uint8_t operand;
};

// NO_SUBMIT_IF and INCONSISTENT_IF (the error text), VARSTORE_DEVICE and STRING_REF1 (a string id),
// QUESTION_REF1.
struct IfrWithWord {
  IfrHeader header;
  uint16_t operand;
};

// EQ_ID_VAL (a value), EQ_ID_ID (a second question id), EQ_ID_VAL_LIST (the length of the list that follows).
struct IfrEqId {
  IfrHeader header;
  uint16_t question_id;
  uint16_t operand;
};

struct IfrQuestionRef3 {
  IfrHeader header;
  uint16_t device_path;
  Guid form_set;
};

// GET and SET.
struct IfrStorageAccess {
  IfrHeader header;
  uint16_t varstore_id;
  uint16_t varstore_info;
  IfrType type;
};

#pragma pack(pop)

static_assert(sizeof(IfrFormSet) == 39 && offsetof(IfrFormSet, first_class_guid) == 23);
static_assert(sizeof(IfrFormMap) + sizeof(IfrFormMapMethod) == 22);
static_assert(sizeof(IfrQuestion) == 13 && offsetof(IfrQuestion, varstore_info) == 10);
static_assert(sizeof(IfrRef) == 35 && offsetof(IfrRef, form_set) == 17);
static_assert(sizeof(IfrOption) == 6 && sizeof(IfrDefault) == 5);
static_assert(sizeof(IfrVarStore) == 22 && sizeof(IfrVarStoreEfi) == 26);
static_assert(sizeof(IfrGuidExtension) == 21);

}  // namespace efi
