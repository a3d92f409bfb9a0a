#include "engine/model/setup_data.h"

#include <algorithm>

#include "platform/base/byte_reader.h"
#include "platform/base/byte_writer.h"
#include "platform/uefi/log.h"

namespace foyer {
namespace {

struct Header {
  uint8_t unread[20];
  Guid root_form_set;
  uint32_t reserved;
  uint32_t screen;
  uint32_t page_list;
  uint32_t control_area;
  uint32_t variable_list;
  uint32_t build_table;
  uint32_t special_control_list;
  uint32_t page_id_list;
};
static_assert(offsetof(Header, page_list) == 44 && sizeof(Header) == 68);

// Followed by the offsets of the page's controls.
struct PageHead {
  uint64_t hii_handle;
  uint16_t page_id;
  uint16_t form_id;
  uint16_t zero_12;
  StringId title;
  PageNumber number;
  PageNumber parent;
  Flags<PageFlag> flags;
  uint32_t zero_24;
  uint32_t control_count;
};
static_assert(offsetof(PageHead, flags) == 20 && sizeof(PageHead) == 32);

// Followed by the manufacturing default, the standard default and the list of DEFAULT values.
struct ControlHead {
  uint64_t hii_handle;
  VariableIndex variable;
  uint16_t question_id;
  StringId device_path;
  uint8_t default_count;
  uint8_t zero_17;
  uint16_t focus_question;
  uint16_t type;
  PageNumber page;
  PageNumber target_page;
  uint16_t zero_26;
  uint32_t flags;
  StringId help;
  uint16_t zero_34;
  uint16_t key;
  uint16_t second_key;
  uint64_t opcode;    // From the start of the forms package.
  int64_t condition;  // From the opcode; from the start of the package when there is no opcode.
  uint16_t width_copy;
  uint16_t width;
  StringId prompt;
  uint16_t zero_62;
};
static_assert(offsetof(ControlHead, flags) == 28 && offsetof(ControlHead, opcode) == 40);
static_assert(sizeof(ControlHead) == 64);

constexpr size_t kNameField = kMaxVariableNameLength + 1;
constexpr size_t kVariablePadding = 6;
constexpr size_t kRecordAlignment = 8;
constexpr size_t kBuildEntrySize = 8;
constexpr size_t kPageIdSize = 20;
constexpr size_t kMinPageSize = 40;
constexpr int64_t kMaxPackageOffset = 0xFFFFFF;

constexpr uint16_t kTypeMask = 0x0FFF;
constexpr uint32_t kAccessShift = 1;
constexpr uint32_t kAccessMask = 0x3 << kAccessShift;
constexpr uint32_t kRefreshShift = 8;
constexpr uint32_t kRefreshMask = 0xFF << kRefreshShift;

// Offsets may share a record, so a small file could describe an enormous model.
constexpr size_t kMaxExpansion = 16;

// These store "no variable" as 0. For any other control 0 is Setup, and none is stored as all ones.
bool CannotNameStore(ControlType type) {
  return type == ControlType::None || type == ControlType::Text || type == ControlType::Subtitle ||
         type == ControlType::Rule || type == ControlType::Ref || type == ControlType::Submenu;
}

class Parser {
 public:
  explicit Parser(ByteSpan bytes) : bytes_(bytes), budget_(bytes.size() * kMaxExpansion) {}

  std::optional<SetupData> Parse() {
    ByteReader in(bytes_);
    header_ = in.Read<Header>();
    data_.root_form_set = header_.root_form_set;
    const char* fault = !in.ok()                 ? "header"
                        : !ReadVariables()       ? "variable list"
                        : !ReadPageIds()         ? "page-id list"
                        : !ReadSpecialControls() ? "special-control list"
                        : !ReadPages()           ? "page list"
                                                 : nullptr;
    if (!fault) return std::move(data_);
    Log("Foyer: the setup data has a damaged %a", fault);
    return std::nullopt;
  }

 private:
  ByteReader At(size_t offset) const { return ByteReader(bytes_).Seek(offset); }

  bool Spend(size_t bytes) {
    if (bytes > budget_) return false;
    budget_ -= bytes;
    return true;
  }

  // The offsets of the list at `list`; none unless it has from `least` to `most` of them.
  std::optional<std::vector<size_t>> ReadOffsets(uint32_t list, size_t least, size_t most) const {
    ByteReader in = At(list);
    const size_t count = in.U32();
    if (!in.ok() || count < least || count > most || count > in.remaining() / sizeof(uint32_t))
      return std::nullopt;
    std::vector<size_t> offsets(count);
    for (size_t& offset : offsets) offset = in.U32();
    return offsets;
  }

  bool ReadVariables() {
    const auto offsets = ReadOffsets(header_.variable_list, var::kReservedCount, kMaxVariables);
    return offsets && std::ranges::all_of(*offsets, [this](size_t offset) {
             return ReadVariable(At(header_.variable_list + offset));
           });
  }

  bool ReadVariable(ByteReader in) {
    VariableRecord& variable = data_.variables.emplace_back();
    variable.guid = in.Read<Guid>();
    variable.name = in.Utf16Field(kNameField);
    variable.attributes = in.U32();
    variable.store_id = in.U32();
    variable.flags = Flags<VariableFlag>::FromBits(in.U32());
    variable.store_info = in.U16();
    variable.size = in.Skip(sizeof(uint16_t) + sizeof(uint64_t)).U16();
    return in.Skip(kVariablePadding).ok() && variable.name.size() <= kMaxVariableNameLength;
  }

  bool ReadPageIds() {
    const auto offsets = ReadOffsets(header_.page_id_list, 1, UINT16_MAX);
    if (!offsets || header_.special_control_list < header_.build_table) return false;
    ByteReader records = At(header_.page_id_list + offsets->front());
    ByteReader lengths = At(header_.build_table).Sub(header_.special_control_list - header_.build_table);
    for (size_t index = 0; index < offsets->size() && records.ok(); ++index) {
      data_.page_ids.push_back({records.Read<Guid>(), records.U16(), records.U16()});
      data_.package_lengths.push_back(index == 0 ? 0 : lengths.Sub(kBuildEntrySize).U32());
    }
    return records.ok() && lengths.ok();
  }

  bool ReadSpecialControls() {
    const auto offsets = ReadOffsets(header_.special_control_list, 0, UINT16_MAX);
    return offsets && std::ranges::all_of(*offsets, [this](size_t offset) {
             ByteReader in = At(header_.special_control_list + offset);
             data_.special_controls.push_back({in.Read<Guid>(), Flags<SpecialFlag>::FromBits(in.U16()),
                                               in.Read<SpecialAction>(), in.Utf16Z()});
             return in.ok() && Spend(data_.special_controls.back().paths.size());
           });
  }

  bool ReadPages() {
    const auto offsets = ReadOffsets(header_.page_list, 1, kNoPage);
    if (!offsets) return false;
    page_count_ = offsets->size();
    return std::ranges::all_of(*offsets, [this](size_t offset) { return ReadPage(At(offset)); });
  }

  bool ReadPage(ByteReader in) {
    const auto head = in.Read<PageHead>();
    if (head.number != data_.pages.size() || head.parent >= page_count_ ||
        head.page_id >= data_.page_ids.size() || head.control_count > kMaxControlsPerPage)
      return false;

    StoredPage& page = data_.pages.emplace_back();
    page.page_id = head.page_id;
    page.form_id = head.form_id;
    page.title = head.title;
    page.number = head.number;
    page.parent = head.parent;
    page.flags = head.flags;
    for (uint32_t position = 0; position < head.control_count && in.ok(); ++position) {
      auto control = ReadControl(At(size_t{header_.control_area} + in.U32()));
      if (!control) return false;
      page.controls.push_back(std::move(*control));
    }
    return in.ok();
  }

  std::optional<ControlRecord> ReadControl(ByteReader in) {
    const size_t start = in.position();
    const auto head = in.Read<ControlHead>();
    if (!IsSound(head)) return std::nullopt;

    ControlRecord control;
    control.type = static_cast<ControlType>(head.type & kTypeMask);
    control.flags = Flags<ControlFlag>::FromBits(head.flags & ~(kAccessMask | kRefreshMask));
    control.access = static_cast<ControlAccess>((head.flags & kAccessMask) >> kAccessShift);
    control.refresh = static_cast<uint8_t>(head.flags >> kRefreshShift);
    control.variable = head.variable == 0 && CannotNameStore(control.type) ? kNoVariable : head.variable;
    control.question_id = head.question_id;
    control.prompt = head.prompt;
    control.help = head.help;
    control.device_path = head.device_path;
    control.page = head.page;
    control.target_page = head.target_page;
    control.focus_question = head.focus_question;
    control.key = head.key;
    control.second_key = head.second_key;
    control.opcode_offset = static_cast<uint32_t>(head.opcode);
    control.condition_offset = head.condition ? static_cast<uint32_t>(head.opcode + head.condition) : 0;
    control.width = head.width;
    control.manufacturing_default = ToBytes(in.Bytes(head.width));
    control.standard_default = ToBytes(in.Bytes(head.width));
    for (size_t i = 0; i < head.default_count; ++i)
      control.defaults.push_back({in.U16(), ToBytes(in.Bytes(head.width))});
    if (!in.ok() || !Spend(in.position() - start)) return std::nullopt;
    return control;
  }

  bool IsSound(const ControlHead& head) const {
    if (head.opcode > kMaxPackageOffset) return false;
    const auto opcode = static_cast<int64_t>(head.opcode);
    return head.condition >= -opcode && head.condition <= kMaxPackageOffset - opcode &&
           head.page < page_count_ && (head.target_page < page_count_ || head.target_page == kNoPage) &&
           (head.variable < data_.variables.size() || head.variable == kNoVariable);
  }

  ByteSpan bytes_;
  size_t budget_;
  size_t page_count_ = 0;
  Header header_{};
  SetupData data_;
};

// Appends a count, an offset for each record, and the records. The offsets count from `base`.
template <typename Records, typename WriteRecord>
void WriteOffsetList(ByteWriter& out, size_t base, const Records& records, WriteRecord write) {
  size_t slot = out.U32(static_cast<uint32_t>(records.size())).size();
  out.Zeros(records.size() * sizeof(uint32_t)).Align(kRecordAlignment);
  for (const auto& record : records) {
    out.Patch(slot, static_cast<uint32_t>(out.size() - base));
    slot += sizeof(uint32_t);
    write(out, record);
  }
}

void WriteVariable(ByteWriter& out, const VariableRecord& variable, HiiHandle handle) {
  out.Write(variable.guid).Utf16Field(variable.name, kNameField);
  out.U32(variable.attributes)
      .U32(variable.store_id)
      .U32(variable.flags.bits())
      .U16(variable.store_info)
      .U16(0);
  out.U64(reinterpret_cast<uintptr_t>(handle)).U16(variable.size).Zeros(kVariablePadding);
}

void WritePageId(ByteWriter& out, const PageIdRecord& id) {
  static_assert(sizeof(PageIdRecord) == kPageIdSize);
  out.Write(id);
}

void WriteSpecialControl(ByteWriter& out, const SpecialControlRecord& record) {
  out.Write(record.guid)
      .U16(record.flags.bits())
      .Write(record.action)
      .Utf16Z(record.paths)
      .Align(kRecordAlignment);
}

ControlHead HeadOf(const ControlRecord& control) {
  ControlHead head{};
  head.variable = control.variable == kNoVariable && CannotNameStore(control.type) ? 0 : control.variable;
  head.question_id = control.question_id;
  head.device_path = control.device_path;
  head.default_count = static_cast<uint8_t>(control.defaults.size());
  head.focus_question = control.focus_question;
  head.type = ToUnderlying(control.type);
  head.page = control.page;
  head.target_page = control.target_page;
  head.flags = control.flags.bits() | uint32_t{ToUnderlying(control.access)} << kAccessShift |
               uint32_t{control.refresh} << kRefreshShift;
  head.help = control.help;
  head.key = control.key;
  head.second_key = control.second_key;
  head.opcode = control.opcode_offset;
  head.condition = control.condition_offset ? int64_t{control.condition_offset} - control.opcode_offset : 0;
  head.width = head.width_copy = control.width;
  head.prompt = control.prompt;
  return head;
}

void WriteControl(ByteWriter& out, const ControlRecord& control) {
  const auto write_value = [&](Bytes value) {
    value.resize(control.width);
    out.Bytes(value);
  };
  const ControlHead head = HeadOf(control);
  out.Write(head);
  write_value(control.manufacturing_default);
  write_value(control.standard_default);
  for (const DefaultValue& entry : std::span(control.defaults).first(head.default_count)) {
    out.U16(entry.id);
    write_value(entry.value);
  }
  out.Align(kRecordAlignment);
}

void WritePage(ByteWriter& out, const StoredPage& page, ByteWriter& control_area) {
  PageHead head{};
  head.page_id = page.page_id;
  head.form_id = page.form_id;
  head.title = page.title;
  head.number = page.number;
  head.parent = page.parent;
  head.flags = page.flags;
  head.control_count = static_cast<uint32_t>(page.controls.size());
  out.Write(head);
  for (const ControlRecord& control : page.controls) {
    out.U32(static_cast<uint32_t>(control_area.size()));
    WriteControl(control_area, control);
  }
  if (page.controls.empty()) out.Zeros(kMinPageSize - sizeof(head));
  out.Align(kRecordAlignment);
}

}  // namespace

std::optional<SetupData> ParseSetupData(ByteSpan bytes) { return Parser(bytes).Parse(); }

Bytes SerializeSetupData(const SetupData& data) {
  ByteWriter out;
  const auto next_part = [&out] { return static_cast<uint32_t>(out.Align(kRecordAlignment).size()); };
  Header header{};
  header.root_form_set = data.root_form_set;
  out.Write(header);

  ByteWriter control_area;
  header.page_list = next_part();
  WriteOffsetList(out, 0, data.pages,
                  [&](ByteWriter& to, const StoredPage& page) { WritePage(to, page, control_area); });
  header.control_area = next_part();
  out.Bytes(control_area.span());

  header.variable_list = next_part();
  WriteOffsetList(
      out, header.variable_list, data.variables,
      [](ByteWriter& to, const VariableRecord& variable) { WriteVariable(to, variable, nullptr); });

  header.build_table = next_part();
  for (size_t index = 1; index < data.page_ids.size(); ++index)
    out.U32(index < data.package_lengths.size() ? data.package_lengths[index] : 0).U32(0);

  header.special_control_list = next_part();
  WriteOffsetList(out, header.special_control_list, data.special_controls, WriteSpecialControl);
  header.page_id_list = next_part();
  WriteOffsetList(out, header.page_id_list, data.page_ids, WritePageId);

  out.Patch(0, header);
  return out.Take();
}

Bytes SerializeVariableList(const std::deque<VariableRecord>& variables) {
  ByteWriter out;
  WriteOffsetList(out, 0, variables, [](ByteWriter& to, const VariableRecord& variable) {
    WriteVariable(to, variable, variable.hii_handle);
  });
  return out.Take();
}

}  // namespace foyer
