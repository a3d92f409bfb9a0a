#include "tools/setup_data/layout.h"

#include <algorithm>
#include <cctype>
#include <deque>
#include <limits>
#include <map>
#include <sstream>
#include <utility>

#include "platform/base/byte_reader.h"
#include "platform/base/text.h"

namespace foyer::setup_data {
namespace {

template <typename Flag>
using FlagNames = std::map<std::string, Flag>;

const FlagNames<VariableFlag> kVariableFlags = {{"never-written", VariableFlag::NeverWritten},
                                                {"never-read", VariableFlag::NeverRead},
                                                {"efi", VariableFlag::EfiStore}};
const FlagNames<SpecialFlag> kSpecialFlags = {{"action", SpecialFlag::HasAction},
                                              {"firmware-file", SpecialFlag::BootFirmwareFile},
                                              {"paths", SpecialFlag::BootPath},
                                              {"notify", SpecialFlag::NotifyOnReplication}};
const FlagNames<PageFlag> kPageFlags = {{"no-tab", PageFlag::NotTopLevel},
                                        {"modal", PageFlag::Modal},
                                        {"default-parent", PageFlag::DefaultParent}};

std::optional<Guid> ParseGuid(std::string_view text) {
  constexpr std::string_view kShape = "00000000-0000-0000-0000-000000000000";
  if (text.size() != kShape.size()) return std::nullopt;
  Bytes bytes;
  for (size_t at = 0; at < text.size(); at += 2) {
    if (kShape[at] == '-' && text[at++] != '-') return std::nullopt;
    const auto byte = ParseUnsigned(text.substr(at, 2), Radix::Hexadecimal);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(*byte));
  }
  ByteReader in(bytes);
  Guid guid{in.BigU32(), in.BigU16(), in.BigU16(), {}};
  std::ranges::copy(in.Rest(), guid.data4);
  return guid;
}

// The words of one line. Each is taken once; Finish complains of those that are left.
class Line {
 public:
  Line(size_t number, std::string_view text) : number_(number) {
    std::string word;
    bool quoted = false;
    for (const char character : text) {
      if (character == '#' && !quoted) break;
      if (character == '"') {
        quoted = !quoted;
      } else if (std::isspace(static_cast<unsigned char>(character)) && !quoted) {
        if (!word.empty()) words_.push_back(std::exchange(word, {}));
      } else {
        word += character;
      }
    }
    if (quoted) Fail("a quote is not closed");
    if (!word.empty()) words_.push_back(word);
  }

  size_t number() const { return number_; }
  bool empty() const { return words_.empty(); }
  [[noreturn]] void Fail(const std::string& message) const { throw InputError(number_, message); }

  std::string Word(const std::string& what) {
    if (empty()) Fail(what + " is missing");
    std::string word = words_.front();
    words_.pop_front();
    return word;
  }

  Guid TakeGuid() {
    const std::string word = Word("a GUID");
    const auto guid = ParseGuid(word);
    if (!guid) Fail("'" + word + "' is not a GUID");
    return *guid;
  }

  template <typename T>
  T ToNumber(const std::string& word, uint64_t most = std::numeric_limits<T>::max()) const {
    const auto number =
        word.starts_with("0x") ? ParseUnsigned(word.substr(2), Radix::Hexadecimal) : ParseUnsigned(word);
    if (!number || *number > most) Fail("'" + word + "' is not a number from 0 to " + std::to_string(most));
    return static_cast<T>(*number);
  }

  std::optional<std::string> Option(const std::string& name) {
    const auto found =
        std::ranges::find_if(words_, [&](const std::string& word) { return word.starts_with(name + '='); });
    if (found == words_.end()) return std::nullopt;
    std::string value = found->substr(name.size() + 1);
    words_.erase(found);
    return value;
  }

  template <typename T>
  T NumberOption(const std::string& name) {
    return ToNumber<T>(Option(name).value_or("0"));
  }

  template <typename Flag>
  Flags<Flag> FlagsOption(const FlagNames<Flag>& names) {
    Flags<Flag> flags;
    std::istringstream list(Option("flags").value_or(""));
    for (std::string name; std::getline(list, name, ',');) {
      if (!names.contains(name)) Fail("there is no flag '" + name + "'");
      flags.Set(names.at(name));
    }
    return flags;
  }

  void Finish() const {
    if (!empty()) Fail("'" + words_.front() + "' is not expected here");
  }

 private:
  size_t number_;
  std::deque<std::string> words_;
};

class LayoutParser {
 public:
  Layout Run(std::string_view text) {
    std::istringstream lines{std::string(text)};
    size_t number = 0;
    for (std::string content; std::getline(lines, content);) {
      Line line(++number, content);
      if (!line.empty()) ReadDirective(line);
      line.Finish();
    }
    return layout_;
  }

 private:
  void ReadDirective(Line& line) {
    const std::string directive = line.Word("a directive");
    if (directive == "root") {
      layout_.root_form_set = line.TakeGuid();
    } else if (directive == "formset") {
      form_set_ = line.TakeGuid();
    } else if (directive == "variable") {
      ReadVariable(line);
    } else if (directive == "special") {
      ReadSpecial(line);
    } else if (directive == "top-level") {
      layout_.pages.push_back({.form = ReadSubject(line), .top_level = true});
    } else if (directive == "page") {
      ReadPage(line);
    } else if (directive == "access") {
      ReadAccess(line);
    } else {
      line.Fail("there is no directive '" + directive + "'");
    }
  }

  Subject ReadSubject(Line& line) const {
    return {line.number(), form_set_, line.ToNumber<uint16_t>(line.Word("an id"))};
  }

  void ReadVariable(Line& line) {
    const auto index = line.ToNumber<VariableIndex>(line.Word("an index"), kMaxVariables - 1);
    VariableRecord record;
    record.guid = line.TakeGuid();
    record.name = ToUtf16(line.Word("a name"));
    record.size = line.NumberOption<uint16_t>("size");
    record.attributes = line.NumberOption<uint32_t>("attributes");
    record.store_id = line.NumberOption<uint16_t>("id");
    record.flags = line.FlagsOption(kVariableFlags);
    for (const FixedVariable& other : layout_.variables) {
      if (other.index == index) line.Fail("line " + std::to_string(other.line) + " has this index already");
    }
    layout_.variables.push_back({line.number(), index, record});
  }

  void ReadSpecial(Line& line) {
    SpecialControlRecord& record = layout_.special_controls.emplace_back();
    record.guid = line.TakeGuid();
    record.flags = line.FlagsOption(kSpecialFlags);
    record.action = SpecialAction{line.NumberOption<uint16_t>("action")};
    record.paths = ToUtf16(line.Option("paths").value_or(""));
  }

  void ReadPage(Line& line) {
    PageSetting page{.form = ReadSubject(line), .flags = line.FlagsOption(kPageFlags)};
    if (const auto parent = line.Option("parent")) page.parent = line.ToNumber<efi::FormId>(*parent);
    layout_.pages.push_back(page);
  }

  void ReadAccess(Line& line) {
    const Subject question = ReadSubject(line);
    const auto level = line.Option("level");
    if (!level) line.Fail("the level is missing");
    const auto access = line.ToNumber<uint8_t>(*level, ToUnderlying(ControlAccess::HiddenFromUser));
    layout_.access_levels.push_back({question, ControlAccess{access}});
  }

  Layout layout_;
  std::optional<Guid> form_set_;
};

}  // namespace

Layout ParseLayout(std::string_view text) { return LayoutParser().Run(text); }

}  // namespace foyer::setup_data
