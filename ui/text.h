// SPDX-License-Identifier: MIT
// Between the controls' UTF-16 QString and the core's code points. A surrogate that is not part
// of a pair is kept as it is, both ways, so whatever the user pasted is copied through unchanged.
#pragma once

#include <QString>
#include <string>

namespace velquor::ui {

inline std::u32string toCore(const QString& s) {
  std::u32string out;
  out.reserve(static_cast<std::size_t>(s.size()));
  for (qsizetype i = 0; i < s.size(); ++i) {
    const QChar ch = s[i];
    if (ch.isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate()) {
      out.push_back(QChar::surrogateToUcs4(ch, s[++i]));
    } else {
      out.push_back(ch.unicode());
    }
  }
  return out;
}

inline QString fromCore(const std::u32string& s) {
  QString out;
  out.reserve(static_cast<qsizetype>(s.size()));
  for (const char32_t cp : s) {
    if (QChar::requiresSurrogates(cp)) {
      out.append(QChar(QChar::highSurrogate(cp)));
      out.append(QChar(QChar::lowSurrogate(cp)));
    } else {
      out.append(QChar(static_cast<char16_t>(cp)));
    }
  }
  return out;
}

}  // namespace velquor::ui
