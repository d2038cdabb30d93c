// The one exception type of our layers and programs. Operations throw it; the guard around every
// handler shows its message in the standard error box (platform/ui/guard.h).
#pragma once

#include <QString>
#include <stdexcept>

namespace platform {

class Error : public std::runtime_error {
 public:
  explicit Error(const QString& message) : std::runtime_error(message.toStdString()) {}
  QString Message() const { return QString::fromUtf8(what()); }
};

}  // namespace platform
