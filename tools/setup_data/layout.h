// The layout file: what the setup data holds beyond the forms. README.md describes it.
#pragma once

#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "engine/model/records.h"

namespace foyer::setup_data {

// A fault in the input. `line` is that of the layout file, or 0 for a fault in the forms.
struct InputError : std::runtime_error {
  InputError(size_t line, const std::string& message) : std::runtime_error(message), line(line) {}
  size_t line;
};

struct FixedVariable {
  size_t line;
  VariableIndex index;
  VariableRecord record;
};

// A form or a question, by its id.
struct Subject {
  size_t line;
  std::optional<Guid> form_set;  // None for the first package's.
  uint16_t id;
};

struct PageSetting {
  Subject form;
  bool top_level = false;
  std::optional<efi::FormId> parent;
  Flags<PageFlag> flags;
};

struct AccessSetting {
  Subject question;
  ControlAccess access;
};

struct Layout {
  std::optional<Guid> root_form_set;
  std::vector<FixedVariable> variables;
  std::vector<SpecialControlRecord> special_controls;
  std::vector<PageSetting> pages;
  std::vector<AccessSetting> access_levels;
};

// Throws InputError.
Layout ParseLayout(std::string_view text);

}  // namespace foyer::setup_data
