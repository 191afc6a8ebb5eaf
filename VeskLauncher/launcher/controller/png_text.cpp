/*
 * Walks a PNG's chunks in file order, collecting keyword and text pairs until the end chunk, a
 * damaged length or too few bytes for another chunk. A keyword that occurs twice keeps its last
 * text.
 */
#include "launcher/controller/png_text.hpp"

#include <cstdint>

namespace vesk {

namespace {

// The caller must make sure that four bytes exist at the position; the cast keeps bytes above 127
// from sign-extending.
std::uint32_t bigEndian(const QByteArray& bytes, qsizetype at) {
  std::uint32_t value = 0;
  for (int i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
  return value;
}

}  // namespace

std::map<std::string, std::string> pngTextEntries(const QByteArray& png) {
  static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
  std::map<std::string, std::string> entries;
  if (!png.startsWith(signature)) return entries;
  qsizetype at = signature.size();
  // Twelve bytes frame each chunk: four of length, four of type and, after the data, four of
  // checksum, which is not verified.
  while (at + 12 <= png.size()) {
    const std::uint32_t length = bigEndian(png, at);
    const QByteArray type = png.mid(at + 4, 4);
    if (length > static_cast<std::uint64_t>(png.size() - at - 12)) break;
    const QByteArray data = png.mid(at + 8, length);
    at += 12 + static_cast<qsizetype>(length);
    if (type == "IEND") break;
    const qsizetype keyEnd = data.indexOf('\0');
    // Skips chunks with no zero byte or with an empty keyword.
    if (keyEnd <= 0) continue;
    const std::string key = data.left(keyEnd).toStdString();
    if (type == "tEXt") {
      entries[key] = data.mid(keyEnd + 1).toStdString();
    } else if (type == "iTXt" && keyEnd + 2 < data.size() && data[keyEnd + 1] == 0) {
      // Uncompressed: flag, method, language tag, translated keyword, then the text.
      const qsizetype language = data.indexOf('\0', keyEnd + 3);
      const qsizetype translated = language < 0 ? -1 : data.indexOf('\0', language + 1);
      if (translated >= 0) entries[key] = data.mid(translated + 1).toStdString();
    }
  }
  return entries;
}

}  // namespace vesk
