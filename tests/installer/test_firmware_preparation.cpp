#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <functional>
#include <limits>

#include "installer/firmware/firmware_preparation.h"
#include "platform/error.h"
#include "tests/installer/firmware_fixture.h"

using installer::EditionChoice;
using installer_test::FailingFileSystem;
using installer_test::ReadFile;
using installer_test::ReferenceMix;
using installer_test::SampleBytes;
using installer_test::WriteFile;
Q_DECLARE_METATYPE(EditionChoice)

namespace {

const QString kWebAddress = QStringLiteral("http://beta.vyro.example.org/");
const QByteArray kEarlierIni = "[General]\r\nFileCnt=2\r\n";

QByteArray ExpectedIni(const EditionChoice& choice) {
  const char* name =
      choice.qirel ? (choice.xandor ? "both" : "qirel") : (choice.xandor ? "xandor" : "none");
  return ReadFile(QStringLiteral(TESTS_SOURCE_DIR "/installer/data/flashcom_%1.ini").arg(name));
}

// A distribution folder: the firmware folder with both scrambled images and the files that come
// with the flashing utility, and folders beside it that the preparation must leave alone.
class Distribution {
 public:
  Distribution(qsizetype qirel_size = 70000, qsizetype xandor_size = 50000)
      : qirel_plain_(SampleBytes(qirel_size, 11)), xandor_plain_(SampleBytes(xandor_size, 22)) {
    QDir(root_.path()).mkpath(QStringLiteral("firmware"));
    QDir(root_.path()).mkpath(QStringLiteral("doc"));
    WriteFile(Firmware("qe_beta35.bin"), ReferenceMix(qirel_plain_, installer::kBuiltInKey));
    WriteFile(Firmware("xe_beta35.bin"), ReferenceMix(xandor_plain_, installer::kBuiltInKey));
    WriteFile(Firmware("F46Aload.S37"), "loader");
    WriteFile(Firmware("acf1088.s37"), "stock");
    WriteFile(root_.filePath(QStringLiteral("doc/readme_qeb35.pdf")), "changes");
    outside_ = Outside();
  }

  QString Root() const { return root_.path(); }
  QString Folder() const { return root_.filePath(QStringLiteral("firmware")); }
  QString Firmware(const char* name) const { return Folder() + '/' + QLatin1String(name); }
  const QByteArray& QirelPlain() const { return qirel_plain_; }
  const QByteArray& XandorPlain() const { return xandor_plain_; }

  // Runs the preparation; returns the error box's text, empty on success.
  QString Prepare(const EditionChoice& choice,
                  installer::FileSystem& files = installer::RealFileSystem()) const {
    try {
      installer::PrepareFirmware(files, {Folder(), choice, installer::kBuiltInKey, kWebAddress});
      return {};
    } catch (const platform::Error& e) {
      return e.Message();
    }
  }

  // Everything but the firmware folder, as it was when the distribution was made.
  bool OutsideUntouched() const { return Outside() == outside_; }

 private:
  QSet<QString> Outside() const {
    QSet<QString> all = installer_test::Snapshot(root_.path());
    QSet<QString> out;
    for (const QString& entry : all)
      if (!entry.startsWith(QLatin1String("firmware"))) out << entry;
    return out;
  }

  QTemporaryDir root_;
  QByteArray qirel_plain_;
  QByteArray xandor_plain_;
  QSet<QString> outside_;
};

// What a failure leaves in a file of the firmware folder.
enum class Left { kAbsent, kComplete, kEmpty, kPartial, kEarlier };
using Setup = std::function<void(Distribution&)>;
struct Fault {
  qint64 budget = -1;  // bytes that may be written before `error`; -1: no limit
  int error = 0;
};

}  // namespace

Q_DECLARE_METATYPE(Left)
Q_DECLARE_METATYPE(Setup)
Q_DECLARE_METATYPE(Fault)

class TestFirmwarePreparation : public QObject {
  Q_OBJECT
 private slots:
  void Outcome_data() {
    QTest::addColumn<EditionChoice>("choice");
    QTest::addColumn<qsizetype>("qirel_size");
    QTest::addColumn<qsizetype>("xandor_size");
    QTest::newRow("no edition") << EditionChoice{false, false} << qsizetype{100} << qsizetype{100};
    QTest::newRow("Qirel only") << EditionChoice{true, false} << qsizetype{70000} << qsizetype{100};
    QTest::newRow("Xandor only") << EditionChoice{false, true} << qsizetype{100}
                                 << qsizetype{50000};
    QTest::newRow("both") << EditionChoice{true, true} << qsizetype{70000} << qsizetype{50000};
    QTest::newRow("zero-byte image") << EditionChoice{true, true} << qsizetype{0} << qsizetype{1};
    QTest::newRow("multi-megabyte images")
        << EditionChoice{true, true} << qsizetype{6 * 1024 * 1024 + 3}
        << qsizetype{4 * 1024 * 1024};
  }
  void Outcome() {
    QFETCH(EditionChoice, choice);
    QFETCH(qsizetype, qirel_size);
    QFETCH(qsizetype, xandor_size);
    Distribution dist(qirel_size, xandor_size);
    QCOMPARE(dist.Prepare(choice), QString());
    QCOMPARE(QFile::exists(dist.Firmware("qe_beta35.s37")), choice.qirel);
    QCOMPARE(QFile::exists(dist.Firmware("xe_beta35.s37")), choice.xandor);
    if (choice.qirel) QCOMPARE(ReadFile(dist.Firmware("qe_beta35.s37")), dist.QirelPlain());
    if (choice.xandor) QCOMPARE(ReadFile(dist.Firmware("xe_beta35.s37")), dist.XandorPlain());
    QCOMPARE(ReadFile(dist.Firmware("Flashcom.ini")), ExpectedIni(choice));
    QCOMPARE(ReadFile(dist.Firmware("F46Aload.S37")), QByteArray("loader"));
    QCOMPARE(ReadFile(dist.Firmware("acf1088.s37")), QByteArray("stock"));
    QVERIFY(dist.OutsideUntouched());
  }

  void SecondRunGivesIdenticalFiles() {
    Distribution dist;
    QCOMPARE(dist.Prepare({true, true}), QString());
    const QSet<QString> first = installer_test::Snapshot(dist.Folder());
    const QByteArray qirel = ReadFile(dist.Firmware("qe_beta35.s37"));
    const QByteArray ini = ReadFile(dist.Firmware("Flashcom.ini"));
    QCOMPARE(dist.Prepare({true, true}), QString());
    QCOMPARE(installer_test::Snapshot(dist.Folder()), first);
    QCOMPARE(ReadFile(dist.Firmware("qe_beta35.s37")), qirel);
    QCOMPARE(ReadFile(dist.Firmware("Flashcom.ini")), ini);
  }

  void Failure_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<EditionChoice>("choice");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    QTest::addColumn<Left>("qirel");
    QTest::addColumn<Left>("xandor");
    QTest::addColumn<Left>("ini");
    const Setup none = [](Distribution&) {};
    const Setup earlier_ini = [](Distribution& d) {
      WriteFile(d.Firmware("Flashcom.ini"), kEarlierIni);
    };
    const EditionChoice both{true, true};
    const qint64 qirel_size = 70000;

    QTest::newRow("missing Qirel image: nothing written")
        << Setup([](Distribution& d) { QFile::remove(d.Firmware("qe_beta35.bin")); }) << both
        << Fault{} << "File not found." << Left::kAbsent << Left::kAbsent << Left::kAbsent;
    QTest::newRow("missing Qirel image: earlier Flashcom.ini stays") << Setup([](Distribution& d) {
      WriteFile(d.Firmware("Flashcom.ini"), kEarlierIni);
      QFile::remove(d.Firmware("qe_beta35.bin"));
    }) << EditionChoice{true, false} << Fault{} << "File not found." << Left::kAbsent
                                                                     << Left::kAbsent
                                                                     << Left::kEarlier;
    QTest::newRow("missing Xandor image after the Qirel image")
        << Setup([](Distribution& d) { QFile::remove(d.Firmware("xe_beta35.bin")); }) << both
        << Fault{} << "File not found." << Left::kComplete << Left::kAbsent << Left::kAbsent;
    QTest::newRow("unreadable image (a folder)") << Setup([](Distribution& d) {
      QFile::remove(d.Firmware("qe_beta35.bin"));
      QDir(d.Folder()).mkdir(QStringLiteral("qe_beta35.bin"));
    }) << both << Fault{} << "I/O error 21." << Left::kEmpty
                                                 << Left::kAbsent << Left::kAbsent;
    QTest::newRow("missing firmware folder, no edition")
        << Setup([](Distribution& d) { QDir(d.Folder()).removeRecursively(); }) << EditionChoice{}
        << Fault{} << "File not found." << Left::kAbsent << Left::kAbsent << Left::kAbsent;
    QTest::newRow("firmware folder is a file") << Setup([](Distribution& d) {
      QDir(d.Folder()).removeRecursively();
      WriteFile(d.Folder(), "not a folder");
    }) << both << Fault{} << "I/O error 20." << Left::kAbsent
                                               << Left::kAbsent << Left::kAbsent;
    QTest::newRow("folder refuses new files")
        << none << both << Fault{-1, EACCES} << "File access denied." << Left::kAbsent
        << Left::kAbsent << Left::kAbsent;
    QTest::newRow("disk full inside the Qirel image")
        << earlier_ini << both << Fault{1000, ENOSPC} << "Disk full." << Left::kPartial
        << Left::kAbsent << Left::kEarlier;
    QTest::newRow("disk full at the Xandor image: Qirel came first")
        << none << both << Fault{qirel_size, ENOSPC} << "Disk full." << Left::kComplete
        << Left::kEmpty << Left::kAbsent;
    QTest::newRow("disk full inside Flashcom.ini")
        << earlier_ini << EditionChoice{true, false} << Fault{qirel_size + 300, ENOSPC}
        << "Disk full." << Left::kComplete << Left::kAbsent << Left::kPartial;
    QTest::newRow("image written to a full device") << Setup([](Distribution& d) {
      QFile::link(QStringLiteral("/dev/full"), d.Firmware("qe_beta35.s37"));
    }) << both << Fault{} << "Disk full." << Left::kAbsent
                                                    << Left::kAbsent << Left::kAbsent;
  }
  void Failure() {
    QFETCH(Setup, setup);
    QFETCH(EditionChoice, choice);
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    QFETCH(Left, qirel);
    QFETCH(Left, xandor);
    QFETCH(Left, ini);
    Distribution dist;
    setup(dist);
    // A refusal without a budget fails creating the first output file.
    FailingFileSystem failing(fault.budget < 0 ? std::numeric_limits<qint64>::max() : fault.budget,
                              fault.error,
                              fault.budget < 0 ? QStringLiteral("qe_beta35.s37") : QString());
    installer::FileSystem& files =
        fault.error ? static_cast<installer::FileSystem&>(failing) : installer::RealFileSystem();
    QCOMPARE(dist.Prepare(choice, files), message);

    const auto check = [&](const char* name, Left left, const QByteArray& complete) {
      const QString path = dist.Firmware(name);
      const QFileInfo info(path);
      switch (left) {
        case Left::kAbsent:
          QVERIFY2(!info.exists() || info.isSymLink(), name);
          break;
        case Left::kComplete:
          QCOMPARE(ReadFile(path), complete);
          break;
        case Left::kEmpty:
          QVERIFY2(info.exists() && info.size() == 0, name);
          break;
        case Left::kPartial: {
          const QByteArray bytes = ReadFile(path);
          QVERIFY2(!bytes.isEmpty() && bytes.size() < complete.size(), name);
          QVERIFY2(complete.startsWith(bytes), name);
          break;
        }
        case Left::kEarlier:
          QCOMPARE(ReadFile(path), kEarlierIni);
          break;
      }
    };
    check("qe_beta35.s37", qirel, dist.QirelPlain());
    check("xe_beta35.s37", xandor, dist.XandorPlain());
    check("Flashcom.ini", ini, ExpectedIni(choice));
    QVERIFY(dist.OutsideUntouched());
  }

  // Permission bits do not bind root, the immutable attribute does; where the sandbox does not
  // allow setting it, the seam rows above stand in.
  void ReadOnly_data() {
    QTest::addColumn<bool>("folder");
    QTest::newRow("read-only firmware folder") << true;
    QTest::newRow("read-only Flashcom.ini") << false;
  }
  void ReadOnly() {
    QFETCH(bool, folder);
    Distribution dist;
    WriteFile(dist.Firmware("Flashcom.ini"), kEarlierIni);
    installer_test::ScopedImmutable immutable(folder ? dist.Folder()
                                                     : dist.Firmware("Flashcom.ini"));
    if (!immutable.Set()) QSKIP("cannot set the immutable attribute here");
    QCOMPARE(dist.Prepare({true, false}), QStringLiteral("File access denied."));
    QCOMPARE(QFile::exists(dist.Firmware("qe_beta35.s37")), !folder);
    if (!folder) QCOMPARE(ReadFile(dist.Firmware("qe_beta35.s37")), dist.QirelPlain());
    QCOMPARE(ReadFile(dist.Firmware("Flashcom.ini")), kEarlierIni);
  }
};

QTEST_GUILESS_MAIN(TestFirmwarePreparation)
#include "test_firmware_preparation.moc"
