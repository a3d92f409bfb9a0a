// The update index is a text that the server writes.
#include "platform/base/panic.h"
#include "update/net/index_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace foyer;
  // The view carries the size because the input has no terminating zero.
  const auto summary = ParseIndex(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!summary) return 0;
  Require(summary->releases > 0 && summary->releases <= kMaxIndexReleases, "the releases were miscounted");
  Require(!summary->newest.name.empty(), "the newest release has no name");
  // One character is counted besides the two strings: a path of 10 and a name of 5 need a limit of
  // at least 16.
  Require(summary->newest.path.size() + 1 + summary->newest.name.size() <= kMaxDownloadPath,
          "the download path is too long");
  return 0;
}
