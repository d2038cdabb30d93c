/*
 * Checks when a TimerEvent signals, finishes and switches itself off. All but the last test drive
 * it through a manual timer whose time moves only by Advance, so a case can stop one millisecond
 * short of the interval without waiting. The last test uses the default timer and a running event
 * loop.
 */
#include <QSignalSpy>
#include <QTest>

#include "installer/timer_event.h"
#include "tests/installer/manual_interval_timer.h"

using installer::TimerEvent;
using installer_test::ManualIntervalTimer;

namespace {

struct Rig {
  Rig() {
    auto owned = std::make_unique<ManualIntervalTimer>();
    // Taken before the move, which leaves owned empty; the pointer is how tests advance time after
    // the event has received the timer.
    timer = owned.get();
    event = std::make_unique<TimerEvent>(std::move(owned));
    event->SetInterval(1000);
  }
  ManualIntervalTimer* timer;
  std::unique_ptr<TimerEvent> event;
};

}  // namespace

class TestTimerEvent : public QObject {
  Q_OBJECT
 private slots:
  void Firing_data() {
    QTest::addColumn<bool>("cycled");
    QTest::addColumn<int>("repeat_count");
    QTest::addColumn<int>("elapsed_ms");
    QTest::addColumn<int>("timer_signals");
    QTest::addColumn<int>("finished_signals");
    QTest::addColumn<bool>("still_enabled");
    QTest::newRow("not yet due") << false << 3 << 999 << 0 << 0 << true;
    // At 1000 ms an interval, 2500 ms covers the firings at 1000 and 2000; the third is still due,
    // so nothing has finished.
    QTest::newRow("single event counts its repeats") << false << 3 << 2500 << 2 << 0 << true;
    // The third firing, at 3000 ms, finishes the event, and the remaining 7000 ms add no signals.
    QTest::newRow("single event finishes after the last repeat")
        << false << 3 << 10000 << 3 << 1 << false;
    QTest::newRow("repeat count of zero fires once") << false << 0 << 5000 << 1 << 1 << false;
    QTest::newRow("cycled event ignores the repeat count") << true << 3 << 10000 << 10 << 0 << true;
  }
  void Firing() {
    QFETCH(bool, cycled);
    QFETCH(int, repeat_count);
    QFETCH(int, elapsed_ms);
    QFETCH(int, timer_signals);
    QFETCH(int, finished_signals);
    QFETCH(bool, still_enabled);
    Rig rig;
    rig.event->SetCycled(cycled);
    rig.event->SetRepeatCount(repeat_count);
    // Both spies are connected before enabling, so no signal can go uncounted.
    QSignalSpy timer_spy(rig.event.get(), &TimerEvent::Timer);
    QSignalSpy finished_spy(rig.event.get(), &TimerEvent::Finished);
    rig.event->SetEnabled(true);
    rig.timer->Advance(elapsed_ms);
    QCOMPARE(timer_spy.count(), timer_signals);
    QCOMPARE(finished_spy.count(), finished_signals);
    QCOMPARE(rig.event->Enabled(), still_enabled);
  }

  void EnablingAnEnabledEventDoesNotRestartIt() {
    Rig rig;
    QSignalSpy spy(rig.event.get(), &TimerEvent::Timer);
    rig.event->SetEnabled(true);
    rig.timer->Advance(600);
    rig.event->SetEnabled(true);
    // 600 + 400 reaches the first interval; a restart at 600 would put the firing at 1600 and
    // leave the count at 0.
    rig.timer->Advance(400);
    QCOMPARE(spy.count(), 1);
  }

  void DisablingStopsAndEnablingStartsOver() {
    Rig rig;
    QSignalSpy spy(rig.event.get(), &TimerEvent::Timer);
    rig.event->SetEnabled(true);
    rig.timer->Advance(600);
    rig.event->SetEnabled(false);
    rig.timer->Advance(5000);
    QCOMPARE(spy.count(), 0);
    rig.event->SetEnabled(true);
    // The 600 ms from before the stop don't count: a full 1000 ms must pass again.
    rig.timer->Advance(999);
    QCOMPARE(spy.count(), 0);
    rig.timer->Advance(1);
    QCOMPARE(spy.count(), 1);
  }

  // The real timer runs off the window thread's event loop.
  void RealTimerFires() {
    TimerEvent event;
    event.SetInterval(10);
    QSignalSpy spy(&event, &TimerEvent::Timer);
    event.SetEnabled(true);
    // Runs the event loop while it waits; more than two firings may arrive between checks.
    QTRY_VERIFY(spy.count() >= 2);
  }
};

QTEST_GUILESS_MAIN(TestTimerEvent)
#include "test_timer_event.moc"
