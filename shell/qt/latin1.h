#pragma once

#include <QString>
#include <string_view>

// The program's texts are Latin-1, as the Windows build's ANSI calls read them.
inline QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}
