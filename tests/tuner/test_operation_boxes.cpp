// ctest label: e2e
// What lies under the window has to say in the middle of an operation is said once the operation
// has returned. A box opened between two commands runs its own event loop there: it would hand the
// port's events to the dispatcher while the answers are still coming, and a parser would read a
// half-built buffer. Real modal boxes here, closed after a while as a user would.
#include <signal.h>
#include <sys/resource.h>

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <chrono>

#include "tests/support/controls.h"
#include "tests/support/modemsim_process.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/app/main_window.h"

using test_support::Control;

namespace {

constexpr int kTimeoutMs = 15000;
constexpr int kBoxOpenMs = 1500;

// Closes every modal box a while after it opened, as a user reads and answers it, and keeps
// its text.
class BoxReader : public QObject {
 public:
  BoxReader() {
    connect(&poll_, &QTimer::timeout, this, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || box == seen_) return;
      seen_ = box;
      texts << box->text();
      QTimer::singleShot(kBoxOpenMs, box, [box] { box->done(QMessageBox::Ok); });
    });
    poll_.start(20);
  }
  QStringList texts;

 private:
  QTimer poll_;
  QMessageBox* seen_ = nullptr;
};

// Lets the trace grow by `bytes` more, then makes every further write fail with EFBIG, as a
// full quota would; undone when it goes.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() { ::setrlimit(RLIMIT_FSIZE, &old_); }

 private:
  rlimit old_{};
};

}  // namespace

class TestOperationBoxes : public QObject {
  Q_OBJECT

 private slots:
  // The trace stops being writable after the read's third command: the one box says so after
  // the read, and the read's answers all reach their boxes.
  void TraceFailingMidReadSaysSoOnceAfterIt() {
    test_support::ModemSim sim;
    QVERIFY2(sim.Started(), sim.ErrorOutput().constData());
    const test_support::TempHive hive(
        test_support::ModemHive(sim.DevicePath(), "\"modem\"=\"KTRV2\"\n\"version\"=\"33a\"\n"));
    QTemporaryDir dir;
    const QString trace = dir.filePath(QStringLiteral("trace.txt"));
    test_support::RecordingDesktop desktop;
    desktop.boxes.on_screen = true;
    tuner::MainWindow form(desktop.Services());
    form.show();
    form.Session().StartTrace(trace);

    // "<ms> send 4 ATE1^M", "... ATS203?^M", "... ATS204?^M" fit; "... ATS205?^M" does not.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now().time_since_epoch());
    const qint64 digits = QByteArray::number(static_cast<qint64>(now.count())).size();
    const FileSizeLimit limit(QFileInfo(trace).size() + 3 * digits + 51);
    BoxReader reader;

    QTest::mouseClick(Control<QAbstractButton>(&form, "SpeedButton4"), Qt::LeftButton);
    const QList<QLineEdit*> edits = {
        Control<QLineEdit>(&form, "Edit2"), Control<QLineEdit>(&form, "Edit3"),
        Control<QLineEdit>(&form, "Edit4"), Control<QLineEdit>(&form, "Edit5"),
        Control<QLineEdit>(&form, "Edit6")};
    QTRY_VERIFY_WITH_TIMEOUT(!edits.last()->text().isEmpty(), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(QApplication::activeModalWidget() == nullptr, kTimeoutMs);
    QTest::qWait(500);

    QCOMPARE(reader.texts.size(), 1);
    QVERIFY2(reader.texts.first().contains(trace), qPrintable(reader.texts.first()));
    QStringList values;
    for (QLineEdit* edit : edits) values << edit->text();
    QCOMPARE(values, QStringList({"040", "070", "030", "045", "004"}));
    QCOMPARE(form.Session().RequestKind(), tuner::request::kNone);
    form.Session().Shutdown();
  }
};

QTEST_MAIN(TestOperationBoxes)
#include "test_operation_boxes.moc"
