// SPDX-License-Identifier: MIT
// Why the dictionary could not be loaded, told in Chinese, the window's language: what is wrong
// and the path where data.dat was looked for, never the C library's English text.
#pragma once

#include <QString>

#include "dict/readin.h"

namespace velquor::ui {

// "找不到数据文件 /opt/velquor/data.dat" for a missing file; "无法读取数据文件 PATH：权限不足"
// for one the user may not read; and so on for each DataProblem.
QString failureMessage(const DataFileError& error);

}  // namespace velquor::ui
