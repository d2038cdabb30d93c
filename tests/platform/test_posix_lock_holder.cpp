// Telling who holds a lock on a file, from /proc/locks.
#include <QtTest>

#include "platform/posix/lock_holder.h"

// Gives LockHolderPid sample /proc/locks text and checks that it finds the holder by device and
// inode.
class TestPosixLockHolder : public QObject {
  Q_OBJECT

 private slots:
  void LockHolderFromProcLocks() {
    const QByteArray locks =
        "1: POSIX  ADVISORY  WRITE 900 08:01:5 0 EOF\n"
        "2: FLOCK  ADVISORY  WRITE 1234 00:05:87 0 EOF\n"
        "2: -> FLOCK  ADVISORY  WRITE 4321 00:05:87 0 EOF\n";
    // The arguments are major, minor and inode. The line with the arrow is a process still
    // waiting, so the answer is 1234, not 4321.
    QCOMPARE(platform::posix::LockHolderPid(locks, 0, 5, 87), std::optional<pid_t>(1234));
    QCOMPARE(platform::posix::LockHolderPid(locks, 8, 1, 5), std::optional<pid_t>(900));
    QCOMPARE(platform::posix::LockHolderPid(locks, 0, 5, 88), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(TestPosixLockHolder)
#include "test_posix_lock_holder.moc"
