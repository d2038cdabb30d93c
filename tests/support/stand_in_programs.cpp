/*
 * Writes one shell script per program name and makes their folder the whole PATH. Each script
 * appends a line per start to a ".calls" file named after it, which is parsed back on request, so
 * the format written and the format read must change together.
 */
#include "tests/support/stand_in_programs.h"

#include <QFile>

namespace test_support {
namespace {

constexpr char kSeparator = '\x1f';

}  // namespace

StandInPrograms::StandInPrograms(const QStringList& names) : previous_path_(qgetenv("PATH")) {
  for (const QString& name : names) {
    QFile script(folder_.filePath(name));
    if (!script.open(QIODevice::WriteOnly))
      qFatal("cannot write %s", qPrintable(script.fileName()));
    // One line per start: the directory, then every argument, each ended by the separator.
    script.write(
        "#!/bin/sh\n{ printf '%s\\037' \"$(pwd -P)\"; for a in \"$@\"; do printf "
        "'%s\\037' \"$a\"; done; echo; } >>'" +
        QFile::encodeName(folder_.filePath(name + QStringLiteral(".calls"))) + "'\n");
    // Closed before anything can start it: Linux refuses to run a file that is still open for
    // writing.
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  qputenv("PATH", QFile::encodeName(folder_.path()));
}

StandInPrograms::~StandInPrograms() { qputenv("PATH", previous_path_); }

QList<StandInPrograms::Call> StandInPrograms::Calls(const QString& name) const {
  QFile record(folder_.filePath(name + QStringLiteral(".calls")));
  QList<Call> calls;
  if (!record.open(QIODevice::ReadOnly)) return calls;
  for (const QByteArray& line : record.readAll().split('\n')) {
    if (line.isEmpty()) continue;
    // A start in /tmp with the argument x gives the fields "/tmp", "x" and an empty one.
    QList<QByteArray> fields = line.split(kSeparator);
    fields.removeLast();  // after the last separator
    Call call{QFile::decodeName(fields.takeFirst()), {}};
    for (const QByteArray& field : fields) call.arguments << QFile::decodeName(field);
    calls << call;
  }
  return calls;
}

}  // namespace test_support
