#include "engine/values/question_values.h"

#include <algorithm>

#include "engine/hooks.h"
#include "engine/model/model.h"
#include "engine/state.h"
#include "engine/strings/languages.h"
#include "engine/upcalls.h"
#include "engine/values/setup_variables.h"

namespace foyer {
namespace {

// Counts, pickers and the like: writing them is no change of the user's.
constexpr VariableRange kBookkeepingVariables[] = {{4, 4}, {9, 15}, {17, 20}, {22, 22}, {24, 30}};

// Copies as much as fits and zeroes the rest, which widens or narrows a little-endian number.
void CopyNumber(ByteSpan from, MutableByteSpan to) {
  std::ranges::fill(to, 0);
  std::copy_n(from.data(), std::min(from.size(), to.size()), to.data());
}

bool PrepareSlice(ValueCache& cache, VariableIndex index, size_t width) {
  if (index >= gVariableList.size() || width == 0 || !cache.exists()) return false;
  cache.Grow(gVariableList.size());
  if (cache.SizeOf(index) == 0) ReloadCacheEntry(cache, index);
  return true;
}

std::optional<uint16_t> FindWorkingLanguage() {
  const std::vector<LanguageEntry>& languages = Languages();
  const auto found =
      std::ranges::find(languages, LanguageCodeOf(gWorkingValues.Get(var::kLanguage)), &LanguageEntry::code);
  if (found == languages.end()) return std::nullopt;
  return static_cast<uint16_t>(found - languages.begin());
}

std::optional<Bytes> StoredFormOfLanguage(size_t index) {
  if (index >= Languages().size()) return std::nullopt;
  Bytes code = ToBytes(BytesOfElements(Languages()[index].code));
  code.push_back(0);
  return code;
}

// The whole new value of a converted variable; none when the edit makes no sense.
std::optional<Bytes> PrepareSpecialVariableWrite(VariableIndex index, size_t offset, ByteSpan value) {
  uint16_t number = 0;
  CopyNumber(value, MutableBytesOf(number));
  switch (index) {
    case var::kLanguage:
      return StoredFormOfLanguage(number);
    case var::kBootOrder:
      return ApplyBootOrderEdit(number, offset);
    case var::kDriverOrder:
      return ApplyDriverOrderEdit(number, offset);
    default:
      return ApplyLegacyDevOrderEdit(number, offset);
  }
}

}  // namespace

bool IsConvertedVariable(VariableIndex index) { return index == var::kLanguage || IsOrderVariable(index); }

Status ReadCacheBytes(ValueCache& cache, VariableIndex index, size_t offset, MutableByteSpan out) {
  if (!PrepareSlice(cache, index, out.size()) || cache.SizeOf(index) == 0) return Status::InvalidParameter;
  cache.Read(index, offset, out);
  return Status::Success;
}

Status WriteCacheBytes(ValueCache& cache, VariableIndex index, size_t offset, ByteSpan bytes) {
  if (!PrepareSlice(cache, index, bytes.size())) return Status::InvalidParameter;
  cache.Write(index, offset, bytes);
  return Status::Success;
}

Status ReadQuestionValue(VariableIndex index, size_t offset, MutableByteSpan out, ValueSource source) {
  const bool working = source == ValueSource::Working && gWorkingValues.exists();
  const Status status = ReadCacheBytes(working ? gWorkingValues : gStdDefaults, index, offset, out);
  if (IsError(status) || index != var::kLanguage) return status;
  if (const auto language = FindWorkingLanguage()) CopyNumber(BytesOf(*language), out);
  return status;
}

Status WriteQuestionValueQuiet(VariableIndex index, size_t offset, ByteSpan value) {
  if (!IsConvertedVariable(index)) return WriteCacheBytes(gWorkingValues, index, offset, value);
  if (!PrepareSlice(gWorkingValues, index, value.size())) return Status::InvalidParameter;
  const auto converted = PrepareSpecialVariableWrite(index, offset, value);
  if (!converted) return Status::InvalidParameter;
  gWorkingValues.Set(index, *converted);
  return Status::Success;
}

Status WriteQuestionValue(VariableIndex index, size_t offset, ByteSpan value) {
  Status status = WriteQuestionValueQuiet(index, offset, value);
  if (IsError(status)) return status;
  if (index == var::kLanguage) status = SetSetupVariable(index, gWorkingValues.Get(index));
  if (!IsInRanges(index, kBookkeepingVariables)) {
    HookQuestionValueChanged();
    gValuesModified = true;
  }
  return status;
}

Result<uint64_t> ReadQuestionNumber(VariableIndex index, size_t offset, size_t width, ValueSource source) {
  uint64_t value = 0;
  if (width > sizeof(value)) return Status::InvalidParameter;
  const Status status = ReadQuestionValue(index, offset, MutableBytesOf(value).first(width), source);
  if (IsError(status)) return status;
  return value;
}

Status WriteQuestionNumber(VariableIndex index, size_t offset, size_t width, uint64_t value) {
  if (width > sizeof(value)) return Status::InvalidParameter;
  return WriteQuestionValue(index, offset, BytesOf(value).first(width));
}

}  // namespace foyer
