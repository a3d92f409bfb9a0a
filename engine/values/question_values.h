// The values of single questions: slices of the working values. Nothing reaches storage before a save, except
// the language.
#pragma once

#include "engine/values/value_cache.h"
#include "platform/uefi/result.h"

namespace foyer {

enum class ValueSource : uint8_t { Working, StandardDefaults };

// Fills `out` from `offset` on, with zeros beyond the variable's end. The language reads as its index in
// gLanguages. The standard defaults stand in while there are no working values.
Status ReadQuestionValue(VariableIndex index, size_t offset, MutableByteSpan out,
                         ValueSource source = ValueSource::Working);

// The edit operation of every question. The language takes an index into gLanguages and is stored at once; an
// order takes one slot and rearranges the rest. Unless the variable is the engine's own bookkeeping, the
// values count as modified and HookQuestionValueChanged is raised.
Status WriteQuestionValue(VariableIndex index, size_t offset, ByteSpan value);

// The same without the hook, the modified flag and the storing of the language.
Status WriteQuestionValueQuiet(VariableIndex index, size_t offset, ByteSpan value);

// For a number that is `width` bytes wide, 8 at most.
Result<uint64_t> ReadQuestionNumber(VariableIndex index, size_t offset, size_t width,
                                    ValueSource source = ValueSource::Working);
Status WriteQuestionNumber(VariableIndex index, size_t offset, size_t width, uint64_t value);

// Whether what questions write to this variable is not what the working values hold.
bool IsConvertedVariable(VariableIndex index);

// Raw slices of any cache. An empty value is first read from storage; a read fails when that gives nothing.
Status ReadCacheBytes(ValueCache& cache, VariableIndex index, size_t offset, MutableByteSpan out);
Status WriteCacheBytes(ValueCache& cache, VariableIndex index, size_t offset, ByteSpan bytes);

}  // namespace foyer
