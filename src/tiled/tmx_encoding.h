// The byte encodings a Tiled map wraps its layer data and our record bytes in: base64,
// zlib, gzip and zstd streams, and comma-separated numbers.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

using BYTES = std::vector<uint8_t>;

std::string base64_encode(const BYTES &bytes);

// Decodes base64 text; white space anywhere is skipped (Tiled breaks and indents it).
// Returns false on any other character, a misplaced '=' or a length that is not whole.
bool base64_decode(const std::string &text, BYTES &bytes);

// A zlib stream of the bytes at the fastest level: a full layer takes a thirtieth of the
// best level's time, for a stream 6 % longer.
BYTES zlib_compress(const BYTES &bytes);

enum STREAM_KIND { STREAM_ZLIB, STREAM_GZIP, STREAM_ZSTD };

// Unpacks one whole zlib or gzip stream, or zstd frames, into exactly `expected` bytes.
// Returns false for a damaged stream, one that ends early, or one that holds more than
// `expected` bytes.
bool decompress_exactly(const BYTES &packed, STREAM_KIND kind, size_t expected, BYTES &bytes);

// Reads comma-separated unsigned 32-bit numbers; white space around each is allowed and
// a trailing comma is not. Returns false on anything else.
bool parse_csv_numbers(const std::string &text, std::vector<uint32_t> &numbers);
