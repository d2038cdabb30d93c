/*
 * Checks that exceptions thrown by window code end in an error box instead of reaching the caller.
 * RunGuarded is given a callable that throws one kind of exception or none, and Guard wraps a
 * handler connected to a signal. RecordingBoxes stands in for the real boxes and keeps their kind,
 * text and caption for comparison.
 */
#include <QSignalSpy>
#include <QTest>
#include <stdexcept>

#include "platform/error.h"
#include "platform/ui/application.h"
#include "platform/ui/guard.h"
#include "platform/ui/message_boxes.h"
#include "tests/support/recording_desktop.h"

using test_support::RecordingBoxes;

namespace {

enum class Throws { kNothing, kError, kStdException, kNonStandard };

void Raise(Throws what) {
  switch (what) {
    case Throws::kNothing:
      return;
    case Throws::kError:
      throw platform::Error(QStringLiteral("Invalid data type for 'port'"));
    case Throws::kStdException:
      throw std::runtime_error("Недопустимое значение");
    case Throws::kNonStandard:
      // An int has no what() to take a message from, so the box falls back to a fixed text.
      throw 42;
  }
}

class Emitter : public QObject {
  Q_OBJECT
 signals:
  void Fired();
};

}  // namespace

class TestGuard : public QObject {
  Q_OBJECT

 private slots:
  // Set once before the first row, because the captions are compared with this title.
  void initTestCase() { platform::ui::SetApplicationTitle(QStringLiteral("VYRO")); }

  void RunGuarded_data() {
    QTest::addColumn<int>("raise");
    QTest::addColumn<QStringList>("errors");
    QTest::newRow("no exception: no box") << int(Throws::kNothing) << QStringList();
    QTest::newRow("our error: its exact text")
        << int(Throws::kError) << QStringList{"Invalid data type for 'port'"};
    QTest::newRow("standard exception, Cyrillic text")
        << int(Throws::kStdException) << QStringList{"Недопустимое значение"};
    QTest::newRow("not an exception class")
        << int(Throws::kNonStandard) << QStringList{"Unknown error"};
  }
  void RunGuarded() {
    QFETCH(int, raise);
    QFETCH(QStringList, errors);
    RecordingBoxes boxes;
    // Shows that the callable really ran: without it, the row with no exception would also pass if
    // nothing were called.
    bool ran_before_throw = false;
    platform::ui::RunGuarded(boxes, [&] {
      ran_before_throw = true;
      Raise(Throws(raise));
    });
    QVERIFY(ran_before_throw);
    QCOMPARE(boxes.Errors(), errors);
    QVERIFY(boxes.Messages().isEmpty());
    for (const RecordingBoxes::Box& box : boxes.boxes)
      QCOMPARE(box.caption, QStringLiteral("VYRO"));
  }

  // A connected handler that throws shows the box and the sender goes on to its next handler.
  void GuardOnSignal() {
    RecordingBoxes boxes;
    Emitter emitter;
    int calls = 0;
    int after = 0;
    QObject::connect(&emitter, &Emitter::Fired, &emitter, platform::ui::Guard(boxes, [&] {
      ++calls;
      throw platform::Error(QStringLiteral("Can't open device COM3"));
    }));
    // Qt calls handlers in the order they were connected, so this one runs after the throwing one
    // and counts only if the exception was stopped there. The second emit shows that the guarded
    // connection still works after a throw.
    QObject::connect(&emitter, &Emitter::Fired, &emitter, [&] { ++after; });
    emit emitter.Fired();
    emit emitter.Fired();
    QCOMPARE(calls, 2);
    QCOMPARE(after, 2);
    QCOMPARE(boxes.Errors(), QStringList({"Can't open device COM3", "Can't open device COM3"}));
  }
};

QTEST_GUILESS_MAIN(TestGuard)
#include "test_ui_guard.moc"
