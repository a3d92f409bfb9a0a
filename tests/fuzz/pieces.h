// Inputs that feed several readers at once: a run of pieces, each a 16-bit length and the bytes.
#pragma once

#include <span>
#include <vector>

#include "platform/base/byte_reader.h"

namespace fuzz {

// The whole pieces; a piece cut short ends the run.
inline std::vector<foyer::ByteSpan> Pieces(foyer::ByteReader in) {
  std::vector<foyer::ByteSpan> pieces;
  while (!in.empty()) {
    const foyer::ByteSpan piece = in.Bytes(in.U16());
    if (!in.ok()) break;
    pieces.push_back(piece);
  }
  return pieces;
}

// Empty past the last piece.
inline foyer::ByteSpan Piece(std::span<const foyer::ByteSpan> pieces, size_t index) {
  return index < pieces.size() ? pieces[index] : foyer::ByteSpan();
}

}  // namespace fuzz
