// Tests reach a window's controls the way screenshots and the accessibility tree do: by the
// object name the control was built with, never through the window's members, so renaming a
// member touches no test.
#pragma once

#include <QObject>
#include <QString>
#include <QWidget>

namespace test_support {

// The descendant of `root` named `name` and of type T. A missing control ends the test program
// with the name in the message: every later step would only fail less clearly.
template <typename T = QWidget>
T* Control(const QObject* root, const QString& name) {
  T* found = root->findChild<T*>(name);
  if (!found) qFatal("no control named %s of the expected type", qPrintable(name));
  return found;
}

}  // namespace test_support
