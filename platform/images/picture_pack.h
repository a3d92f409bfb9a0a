#pragma once

#include "platform/base/bytes.h"

namespace foyer {

// Finds a picture's file in a pack made by tools/resources/pack_pictures.py. Empty when the pack does not
// hold the id, or is damaged.
//
// A pack is "FPIC" and a 32-bit count; then, for each picture, its id, its offset from the start of the pack
// and its size, 32 bits each; then the files.
ByteSpan FindInPicturePack(ByteSpan pack, uint16_t id);

}  // namespace foyer
