/*
 * Both public functions step through the text by sequence length, where 0 means malformed: the
 * check stops there, while the replacement puts in one mark, skips one byte and tries again.
 */
#include "utf8.h"

#include <cstdint>

namespace shell {

namespace {

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
size_t utf8_sequence(std::string_view text) {
  // Reads the first byte unchecked, so the text must not be empty.
  auto c = static_cast<unsigned char>(text[0]);
  size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
  if (length == 0 || length > text.size()) return 0;
  // The mask drops the length bits: 0xc3 keeps 0x03, and with 0xa9 the code becomes 0xe9.
  uint32_t code = length == 1 ? c : c & (0x7f >> length);
  for (size_t j = 1; j < length; ++j) {
    auto next = static_cast<unsigned char>(text[j]);
    if ((next & 0xc0) != 0x80) return 0;
    code = (code << 6) | (next & 0x3f);
  }
  static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, such as 0xc0 0x80, whose code 0 would fit in one byte.
  if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
  return length;
}

}  // namespace

bool is_valid_utf8(std::string_view text) {
  for (size_t i = 0, length; i < text.size(); i += length) {
    if ((length = utf8_sequence(text.substr(i))) == 0) return false;
  }
  return true;
}

std::string utf8_replaced(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    size_t length = utf8_sequence(text.substr(i));
    if (length == 0) {
      out += "\xEF\xBF\xBD";
      ++i;
    } else {
      out.append(text.substr(i, length));
      i += length;
    }
  }
  return out;
}

}  // namespace shell
