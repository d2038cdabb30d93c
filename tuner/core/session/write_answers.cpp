/*
 * Walks the buffer echo by echo, taking what lies between one command's echo and the next as the
 * answer to the first.
 */
#include "tuner/core/session/write_answers.h"

namespace tuner {

WriteAnswers AnswersToWrite(const QByteArray& buffer, const QList<QByteArray>& commands) {
  WriteAnswers answers;
  qsizetype position = 0;
  for (qsizetype i = 0; i < commands.size(); ++i) {
    const qsizetype echo = buffer.indexOf(commands[i], position);
    if (echo < 0) return answers;
    const qsizetype start = echo + commands[i].size();
    const bool last = i + 1 == commands.size();
    const qsizetype end = last ? buffer.size() : buffer.indexOf(commands[i + 1], start);
    // Until the next echo arrives this answer has no known end, so even an ERROR in it is not
    // reported yet.
    if (end < 0) return answers;
    const QByteArray answer = buffer.mid(start, end - start);
    if (answers.refused.isEmpty() && answer.contains("ERROR")) answers.refused = commands[i];
    // An empty command list never gets here and stays incomplete.
    if (last) answers.complete = answer.contains("OK") || answer.contains("ERROR");
    position = end;
  }
  return answers;
}

}  // namespace tuner
