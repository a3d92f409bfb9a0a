// The HTTP client of the internet update: the connection, the index and the download of the image.
#pragma once

#include <optional>
#include <string>

#include "platform/protocols/net_download.h"
#include "platform/protocols/net_http.h"
#include "platform/uefi/pool.h"
#include "update/net/index_file.h"

namespace foyer {

// The tables to install; the installer sets the handles of the first and the sessions of both.
NetHttpProtocol& HttpProtocol();
NetDownloadProtocol& DownloadProtocol();

// What the update flow reads of a session once the index was fetched.
const std::optional<IndexSummary>& SessionIndex(const HttpSession& session);

}  // namespace foyer
