// The update tool's download of the zipped firmware image, over the connection of `NetHttpProtocol`.
#pragma once

#include "platform/protocols/net_http.h"

namespace foyer {

struct NetDownloadProtocol {
  static constexpr Guid kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;

  HttpSession* session;  // Set by the caller once connected.
  // Fetches `path`; with `unzip`, inflates the archive's first member and checks its CRC, and with
  // `copy_to_usb` writes the member (or the archive) to the root of every USB drive. The image stays the
  // session's until the next download. InvalidParameter without a path; `kHttpFailure` when the request
  // cannot be sent or is refused; CrcError or CompromisedData for a broken archive.
  Status (*DownloadFile)(NetDownloadProtocol*, const char* host, const char* path, bool unzip,
                         bool copy_to_usb, uint8_t** image, size_t* image_size);
  // How far the response being received has come. The length is all ones while the server has not said it,
  // and both are 0 between responses. Always succeeds.
  Status (*GetDownloadProgress)(NetDownloadProtocol*, uint64_t* content_length, uint64_t* received);
};

}  // namespace foyer
