// SPDX-License-Identifier: MIT
// Between the controls' QString and the core's code points.
#pragma once

#include <QString>
#include <string>

namespace velquor::ui {

inline std::u32string toCore(const QString& s) { return s.toStdU32String(); }
inline QString fromCore(const std::u32string& s) { return QString::fromStdU32String(s); }

}  // namespace velquor::ui
