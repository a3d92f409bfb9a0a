// Texts that the frame sets in the strings of a package: one text under one id, in every language that the
// package lists.
#include <algorithm>
#include <string>

#include "engine/hii_protocols.h"
#include "engine/strings/hii_strings.h"
#include "frontend/pages/advanced_frame.h"

namespace foyer {

Status HiiSetStringFormatted(HiiHandle strings, StringId id, std::u16string_view format,
                             FormatArguments arguments) {
  if (const Status status = LocateHiiProtocols(); IsError(status)) return status;
  std::u16string text = FormatList(format, arguments);
  if (text.size() > kMaxFormattedLength) text.resize(kMaxFormattedLength);

  size_t size = 0;
  Status status = gHiiString->GetLanguages(gHiiString, strings, nullptr, &size);
  if (status != Status::BufferTooSmall) return status;
  std::string languages(size, '\0');
  status = gHiiString->GetLanguages(gHiiString, strings, languages.data(), &size);
  if (IsError(status)) return status;
  languages.resize(std::min(languages.size(), std::char_traits<char>::length(languages.c_str())));

  for (size_t start = 0; start < languages.size();) {
    const size_t end = std::min(languages.find(';', start), languages.size());
    const std::string language = languages.substr(start, end - start);
    start = end + 1;
    if (language.empty()) continue;
    status = HiiWriteString(strings, id, language, text);
    if (IsError(status)) return status;
  }
  return Status::Success;
}

}  // namespace foyer
