// SPDX-License-Identifier: MIT
#include "failure_message.h"

#include <QFile>
#include <cerrno>

namespace velquor::ui {

namespace {

// The system's reasons a user can act on, in Chinese; the number for the rest, which a helper
// can look up.
QString systemReason(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return QStringLiteral("权限不足");
    case EIO:
      return QStringLiteral("读写磁盘时出错");
    case ELOOP:
      return QStringLiteral("符号链接层数太多");
    case ENAMETOOLONG:
      return QStringLiteral("路径太长");
    case EMFILE:
    case ENFILE:
      return QStringLiteral("打开的文件太多");
    case ENOMEM:
      return QStringLiteral("内存不足");
    default:
      return QStringLiteral("系统错误 %1").arg(error);
  }
}

}  // namespace

QString failureMessage(const DataFileError& error) {
  const QString path = QFile::decodeName(QByteArray::fromStdString(error.path()));
  switch (error.problem()) {
    case DataProblem::Unopenable:
      // A folder on the way that is missing or is a file leaves the data file just as missing.
      if (error.error_number() == ENOENT || error.error_number() == ENOTDIR)
        return QStringLiteral("找不到数据文件 %1").arg(path);
      return QStringLiteral("无法打开数据文件 %1：%2").arg(path, systemReason(error.error_number()));
    case DataProblem::Unreadable:
      return QStringLiteral("无法读取数据文件 %1：%2").arg(path, systemReason(error.error_number()));
    case DataProblem::Directory:
      return QStringLiteral("%1 是文件夹，不是数据文件").arg(path);
    case DataProblem::Empty:
      return QStringLiteral("数据文件 %1 是空的").arg(path);
    case DataProblem::TooShort:
      return QStringLiteral("数据文件 %1 太短：只有 %2 个字符，至少要 %3 个")
          .arg(path)
          .arg(error.length())
          .arg(kInterleavedEnd);
    case DataProblem::Other:
      break;
  }
  return QStringLiteral("数据文件 %1 已损坏").arg(path);
}

}  // namespace velquor::ui
