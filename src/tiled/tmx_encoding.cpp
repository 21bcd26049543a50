/*
 * Converts between raw bytes or cell numbers and the text and compressed forms a map file holds.
 * base64_decode yields the bytes that decompress_exactly can unpack, while parse_csv_numbers goes
 * straight from text to numbers. The decoders report bad input by returning false; their output
 * may then be partly filled and must not be used.
 */
#include "tiled/tmx_encoding.h"

#include <zlib.h>
#include <zstd.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>

static const char BASE64_DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

std::string base64_encode(const BYTES &bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    size_t left = bytes.size() - i;
    // Three bytes make 24 bits, read off as four 6-bit digits. A lone last byte 65 leaves the low
    // 16 bits zero and gives "QQ==".
    uint32_t group = bytes[i] << 16;
    if (left > 1) group |= bytes[i + 1] << 8;
    if (left > 2) group |= bytes[i + 2];
    text += BASE64_DIGITS[group >> 18];
    text += BASE64_DIGITS[(group >> 12) & 63];
    text += left > 1 ? BASE64_DIGITS[(group >> 6) & 63] : '=';
    text += left > 2 ? BASE64_DIGITS[group & 63] : '=';
  }
  return text;
}

static int base64_value(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

bool base64_decode(const std::string &text, BYTES &bytes) {
  bytes.clear();
  uint32_t group = 0;
  int digits = 0, padding = 0;
  for (char c : text) {
    if (isspace(static_cast<unsigned char>(c))) continue;
    if (c == '=') {
      padding++;
      continue;
    }
    int value = base64_value(c);
    if (value < 0 || padding > 0) return false;  // digits after the padding
    group = group << 6 | static_cast<uint32_t>(value);
    if (++digits == 4) {
      bytes.push_back(static_cast<uint8_t>(group >> 16));
      bytes.push_back(static_cast<uint8_t>(group >> 8));
      bytes.push_back(static_cast<uint8_t>(group));
      group = 0;
      digits = 0;
    }
  }
  // A last group of two digits is one byte, of three two bytes; its padding is optional.
  if (digits == 1 || padding > 2 || (padding > 0 && digits + padding != 4)) return false;
  // Two digits carry 12 bits, of which the low 4 are filler: "QQ" is 16 and 16, so the group is
  // 1040, and 1040 >> 4 is 65.
  if (digits == 2) bytes.push_back(static_cast<uint8_t>(group >> 4));
  if (digits == 3) {
    // Three digits carry 18 bits, the low 2 of them filler; the casts keep the low 8 bits of each
    // shift.
    bytes.push_back(static_cast<uint8_t>(group >> 10));
    bytes.push_back(static_cast<uint8_t>(group >> 2));
  }
  return true;
}

BYTES zlib_compress(const BYTES &bytes) {
  // The size goes in as the worst-case room and comes back as the length used, so the buffer is
  // cut to it afterwards.
  uLongf size = compressBound(bytes.size());
  BYTES packed(size);
  compress2(packed.data(), &size, bytes.data(), bytes.size(), Z_BEST_SPEED);
  packed.resize(size);
  return packed;
}

// zstd frames into one byte more than expected, which tells a longer stream.
static bool unpack_zstd(const BYTES &packed, size_t expected, BYTES &bytes) {
  bytes.assign(expected + 1, 0);
  size_t got = ZSTD_decompress(bytes.data(), bytes.size(), packed.data(), packed.size());
  bool whole = !ZSTD_isError(got) && got == expected;
  // Drops the spare byte, on failure too, so the size alone does not tell whether unpacking
  // worked.
  bytes.resize(expected);
  return whole;
}

bool decompress_exactly(const BYTES &packed, STREAM_KIND kind, size_t expected, BYTES &bytes) {
  if (kind == STREAM_ZSTD) return unpack_zstd(packed, expected, bytes);
  z_stream stream = {};
  // Adding 16 to the window bits makes zlib expect a gzip header and trailer instead of its own.
  if (inflateInit2(&stream, kind == STREAM_GZIP ? 16 + MAX_WBITS : MAX_WBITS) != Z_OK) return false;
  bytes.assign(expected, 0);
  uint8_t beyond;  // room for one byte past the expected ones, to tell a longer stream
  stream.next_in = const_cast<Bytef *>(packed.data());
  stream.avail_in = static_cast<uInt>(packed.size());
  stream.next_out = bytes.data();
  stream.avail_out = static_cast<uInt>(expected);
  int status = inflate(&stream, Z_FINISH);
  // A full buffer does not prove the stream is over: its end mark and checksum may still be
  // unread. The spare byte lets inflate go on to them, or takes a surplus byte that makes
  // total_out exceed the expected count.
  if (status != Z_STREAM_END && stream.avail_out == 0) {
    stream.next_out = &beyond;
    stream.avail_out = 1;
    status = inflate(&stream, Z_FINISH);
  }
  bool whole = status == Z_STREAM_END && stream.total_out == expected;
  inflateEnd(&stream);
  return whole;
}

bool parse_csv_numbers(const std::string &text, std::vector<uint32_t> &numbers) {
  numbers.clear();
  const char *p = text.c_str();
  for (;;) {
    while (isspace(static_cast<unsigned char>(*p))) p++;
    // Blank text is a valid empty list, but after a comma a digit must follow, so "1," fails. A
    // sign, which strtoul would accept, is refused too.
    if (!isdigit(static_cast<unsigned char>(*p))) return numbers.empty() && *p == '\0';
    char *end;
    errno = 0;
    unsigned long number = strtoul(p, &end, 10);
    // Where unsigned long has 64 bits, 4294967296 parses without ERANGE, so the 32-bit limit needs
    // its own test.
    if (errno == ERANGE || number > UINT32_MAX) return false;
    numbers.push_back(static_cast<uint32_t>(number));
    p = end;
    while (isspace(static_cast<unsigned char>(*p))) p++;
    if (*p == '\0') return true;
    if (*p++ != ',') return false;
  }
}
