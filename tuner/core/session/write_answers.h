// The modem's answers to a write, in the response buffer: each command's echo followed by what the
// modem said to it (ATS215=85ERRORat&w&w0&w1OK). A write has no parser; the settings transfer
// reads these to know when the modem is done with it and whether it refused a command.
#pragma once

#include <QByteArray>
#include <QList>

namespace tuner {

struct WriteAnswers {
  // Every command's echo is there in order, and a final result (OK or ERROR) after the last one.
  bool complete = false;
  // The first command answered ERROR; empty when none was.
  QByteArray refused;
};

WriteAnswers AnswersToWrite(const QByteArray& buffer, const QList<QByteArray>& commands);

}  // namespace tuner
