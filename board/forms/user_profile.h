// Profiles of the board's settings, as the user-profile tool saves them to a drive and loads them back. A
// profile holds the working values of the forms driver's stores, which carry no password.
#pragma once

#include "platform/base/bytes.h"
#include "platform/protocols/vendor_var_cache.h"

namespace board {

using namespace foyer;

// Opens the user-profile tool; returns when the user leaves it.
void OpenProfileTool();

// The tool's callback: Build gives a profile of the working values, valid until the next call; Apply checks
// a whole profile before it changes a single working value.
ProfileResult ProfileCallback(ProfileMode mode, size_t* size, void** profile);

// The same over bytes, for the tests.
Bytes BuildProfile();
ProfileResult ApplyProfile(ByteSpan profile);

}  // namespace board
