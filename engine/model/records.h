// The engine's flat model of the form sets: one record per form, statement, variable store and form set.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/ifr/opcode.h"
#include "engine/model/variable_index.h"
#include "platform/base/bytes.h"
#include "platform/base/flags.h"
#include "platform/uefi/guid.h"
#include "platform/uefi/types.h"

namespace foyer {

// A page's position in the page list.
using PageNumber = uint16_t;
// Page 0 holds only the links to the top-level pages. As a parent or a link's target it means "none".
inline constexpr PageNumber kRootPage = 0;
// The target of every control that is not a link.
inline constexpr PageNumber kNoPage = 0xFFFF;

inline constexpr size_t kMaxControlsPerPage = 0xFFFD;
inline constexpr size_t kMaxVariables = 299;
inline constexpr size_t kMaxVariableNameLength = 39;

// The values are stored in the setup data.
enum class ControlType : uint16_t {
  None = 0,  // LOCKED, MODAL_TAG and the spacers of the root page.
  Ref = 1,
  Text = 3,
  Date = 4,
  Time = 5,
  OneOf = 6,
  Subtitle = 8,
  InconsistentIf = 9,
  Checkbox = 10,
  Numeric = 11,
  Password = 13,
  OrderedList = 15,
  String = 19,
  NoSubmitIf = 22,
  Action = 27,
  ResetButton = 28,
  Rule = 29,
  Submenu = 30,         // A link that only the setup data can declare.
  TaggedCheckbox = 31,  // A check box whose scope holds the check-box extension opcode.
};

enum class ControlFlag : uint32_t {
  Parsed = 0x1,
  ResetRequired = 0x8,
  ReadOnly = 0x10,
  Callback = 0x20,          // The owning driver hears of changes.
  EvaluatedDefault = 0x40,  // The default comes from an expression.
  RefreshGroup = 0x10000,   // Read again when its event group is signalled.
  MappedValue = 0x20000,    // Its scope holds a MAP, READ or WRITE opcode.
};

// What someone who gave only the user password may do with a control.
enum class ControlAccess : uint8_t { ByCondition = 0, Always = 1, GrayedForUser = 2, HiddenFromUser = 3 };

// One DEFAULT opcode of a question.
struct DefaultValue {
  uint16_t id = 0;
  Bytes value;

  bool operator==(const DefaultValue&) const = default;
};

// One statement, question, rule or check of a form.
struct ControlRecord {
  static constexpr bool IsLinkType(ControlType type) {
    return type == ControlType::Ref || type == ControlType::Submenu;
  }
  bool IsLink() const { return IsLinkType(type); }

  HiiHandle hii_handle = nullptr;  // Null while unbound, and once its package list is gone.
  ControlType type = ControlType::None;
  Flags<ControlFlag> flags;
  ControlAccess access = ControlAccess::ByCondition;
  uint8_t refresh = 0;  // Five per second of the refresh interval; 0 for none.

  VariableIndex variable = kNoVariable;
  uint16_t question_id = 0;  // For a rule, the rule's id.
  StringId prompt = 0;
  StringId help = 0;
  StringId device_path = 0;  // Named by a VARSTORE_DEVICE opcode in the question's scope.

  PageNumber page = kRootPage;
  PageNumber target_page = kNoPage;  // Links only.
  uint16_t focus_question = 0;       // Links only: the question to focus on the target page.

  // Together with the page, these identify the control among favourites and search results.
  uint16_t key = 0;
  uint16_t second_key = 0;

  ifr::Opcode opcode;     // Null for a check.
  ifr::Opcode condition;  // The outermost condition that encloses the control, if any.
  // Where the two lie in the forms package, counted from its header; 0 for none. Binding goes by these.
  uint32_t opcode_offset = 0;
  uint32_t condition_offset = 0;

  uint16_t width = 0;  // Of each default value; 0 when the control has none.
  Bytes manufacturing_default;
  Bytes standard_default;
  std::vector<DefaultValue> defaults;
};

enum class PageFlag : uint32_t {
  NotTopLevel = 0x01,
  Modal = 0x10,
  DefaultParent = 0x20,  // Hangs under the default parent page when it has no parent of its own.
  FormMap = 0x40,
};

// What describes a form, apart from its controls.
struct PageHeader {
  HiiHandle hii_handle = nullptr;  // Null for an unbound or removed page, which every walk passes over.
  bool removed = false;            // Its package list went; the same form may come back into this record.
  uint16_t page_id = 0;            // Index into the page-id list.
  uint16_t form_id = 0;
  StringId title = 0;
  PageNumber number = kRootPage;
  PageNumber parent = kRootPage;
  Flags<PageFlag> flags;
};

// One form.
struct PageRecord : PageHeader {
  std::vector<ControlRecord*> controls;  // In form order; owned by gControlArea.
};

enum class VariableFlag : uint32_t {
  NeverWritten = 0x0002,
  NeverRead = 0x0004,  // The working value is the only copy.
  EfiStore = 0x1000,   // Declared by VARSTORE_EFI.
  NameValue = 0x2000,  // One element of a VARSTORE_NAME_VALUE.
  // The value of one question that names no store, which only the browser keeps: its driver learns of it
  // and sets it through callbacks. Never read or written as well.
  QuestionValue = 0x4000,
};

// One variable store.
struct VariableRecord {
  Guid guid{};
  std::u16string name;
  uint32_t attributes = 0;  // 0 stands for non-volatile with boot-service and runtime access.
  uint32_t store_id = 0;    // Within its form set.
  Flags<VariableFlag> flags;
  uint16_t store_info = 0;         // VarStoreInfo of the last question parsed that uses it.
  HiiHandle hii_handle = nullptr;  // Null until a form set claims it.
  uint16_t size = 0;
  // A name/value element that a string or password question keeps, whatever its width.
  bool holds_text = false;
  // The name under which the store's driver answers, when it refuses the declared one.
  std::u16string answered_name;
};

// The identity of a form set.
struct PageIdRecord {
  Guid guid{};
  uint16_t form_class = 0;
  uint16_t subclass = 0;

  bool operator==(const PageIdRecord&) const = default;
};

enum class SpecialFlag : uint16_t {
  HasAction = 0x1,
  BootFirmwareFile = 0x2,  // Activating it boots the firmware file of the record's GUID.
  BootPath = 0x4,          // Activating it boots one of the record's paths.
  NotifyOnReplication = 0x8,
};

enum class SpecialAction : uint16_t {
  None = 0,
  BootItem = 1,
  BuiltIn = 2,
  NotifyDriver = 3,
  Languages = 5,
  LegacyDevices = 7,
  DriveSecurity = 8,
  DynamicPages = 14,
  DriverHealth = 16,
  ControllerHealth = 17,
  DriverOrder = 18,
};

// Gives a meaning to the controls whose condition tests a variable with this GUID.
struct SpecialControlRecord {
  Guid guid{};
  Flags<SpecialFlag> flags;
  SpecialAction action = SpecialAction::None;
  std::u16string paths;  // Separated by '|'.
};

}  // namespace foyer
