#pragma once
// The text entries (tEXt and uncompressed iTXt chunks) of a PNG file, read straight from its
// chunks: Qt's own reader cuts keys at ":", and the thumbnail cache's keys ("Thumb::URI")
// hold two. Pure; any thread.
#include <map>
#include <string>

#include <QByteArray>

namespace vesk {

// Nothing for bytes that are not a PNG; entries after a damaged chunk are not read.
std::map<std::string, std::string> pngTextEntries(const QByteArray& png);

}  // namespace vesk
