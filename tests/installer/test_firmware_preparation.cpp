/*
 * Runs the firmware preparation on temporary distributions and checks its outputs byte by byte,
 * together with everything it must leave alone. A distribution is built by scrambling known plain
 * bytes, so a correct run gives back exactly those bytes. The targets are written in a fixed
 * order, Qirel image, Xandor image, Flashcom.ini, and the failure tables rest on it: targets
 * before the failing one are new, the rest are as they were. Failures come from odd files put in
 * place, from file layers that refuse, run out of room or kill the process, and from the immutable
 * attribute.
 */
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>
#include <QTest>
#include <cerrno>
#include <functional>
#include <limits>
#include <map>

#include "installer/firmware/firmware_preparation.h"
#include "installer/firmware/image_descrambler.h"
#include "platform/error.h"
#include "tests/installer/firmware_fixture.h"
#include "tests/support/hang_guard.h"

using installer::EditionChoice;
using installer_test::FailingFileSystem;
using installer_test::Names;
using installer_test::ReadFile;
using installer_test::ReferenceMix;
using installer_test::SampleBytes;
using installer_test::WriteFile;
// A type used in a test data column needs a meta-type declaration, and the macro has to stand at
// global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(EditionChoice)

namespace {

// Given to every preparation. The stored .ini files are compared whole, so the address in them has
// to be this one.
const QString kWebAddress = QStringLiteral("http://beta.vyro.example.org/");

// Picks the stored file by the pair of editions: {true, false} reads flashcom_qirel.ini.
// ReadFile() gives empty bytes for a file it cannot open, so a missing data file shows as a
// mismatch in Outcome().
QByteArray ExpectedIni(const EditionChoice& choice) {
  const char* name =
      choice.qirel ? (choice.xandor ? "both" : "qirel") : (choice.xandor ? "xandor" : "none");
  return ReadFile(QStringLiteral(TESTS_SOURCE_DIR "/installer/data/flashcom_%1.ini").arg(name));
}

// A distribution folder: the firmware folder with both scrambled images and the files that come
// with the flashing utility, and folders beside it that the preparation must leave alone.
class Distribution {
 public:
  // The seeds 11 and 22 differ so that the two images do too, and an output made from the wrong
  // one is noticed. Failure_data() counts on the default sizes.
  Distribution(qsizetype qirel_size = 70000, qsizetype xandor_size = 50000)
      : qirel_plain_(SampleBytes(qirel_size, 11)), xandor_plain_(SampleBytes(xandor_size, 22)) {
    QDir(root_.path()).mkpath(QStringLiteral("firmware"));
    QDir(root_.path()).mkpath(QStringLiteral("doc"));
    // The mixing is an XOR with a key stream that starts anew for each file, so scrambling and
    // descrambling are the same operation; this is how a scrambled image is made from plain bytes.
    WriteFile(Firmware("qe_beta35.bin"), ReferenceMix(qirel_plain_, installer::kBuiltInKey));
    WriteFile(Firmware("xe_beta35.bin"), ReferenceMix(xandor_plain_, installer::kBuiltInKey));
    WriteFile(Firmware("F46Aload.S37"), "loader");
    WriteFile(Firmware("acf1088.s37"), "stock");
    WriteFile(root_.filePath(QStringLiteral("doc/readme_qeb35.pdf")), "changes");
    // Taken last, when everything outside the firmware folder is in place; OutsideUntouched()
    // compares against it.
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
    // Only platform::Error becomes text. Any other exception passes on to the test, so it cannot
    // be taken for an expected message.
    try {
      installer::PrepareFirmware(files, {Folder(), choice, installer::kBuiltInKey, kWebAddress});
      return {};
    } catch (const platform::Error& e) {
      return e.Message();
    }
  }

  // Everything but the firmware folder, as it was when the distribution was made.
  bool OutsideUntouched() const { return Outside() == outside_; }

  // Outputs of an earlier preparation, each unlike what this run writes.
  void WriteEarlierOutputs() const {
    // Each file holds its own name, such as "earlier Flashcom.ini", so old contents that turn up
    // under another target's name are noticed too.
    for (const char* name : kTargets) WriteFile(Firmware(name), QByteArray("earlier ") + name);
  }

  // A target's complete new contents after a run with `choice`.
  QByteArray Complete(const char* name, const EditionChoice& choice) const {
    // The images come back whatever `choice` says, so ask only for targets that the choice
    // includes; `choice` matters just for Flashcom.ini.
    if (qstrcmp(name, kTargets[0]) == 0) return qirel_plain_;
    if (qstrcmp(name, kTargets[1]) == 0) return xandor_plain_;
    return ExpectedIni(choice);
  }

  // Kept in the order the preparation writes them: Failure_data() walks this array to add up sizes
  // and to list what is already renewed, and Complete() relies on the positions.
  static constexpr const char* kTargets[] = {"qe_beta35.s37", "xe_beta35.s37", "Flashcom.ini"};

 private:
  // Snapshot entries read "name:size", with "folder/" in front for what lies deeper. The prefix
  // test therefore drops "firmware:-1" and all of its contents, and also "firmware:12" when a test
  // puts a file of 12 bytes in the folder's place. Names and sizes are compared, not contents.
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

// What lies at a path, without following a link: compared before and after a run.
QByteArray State(const QString& path) {
  const QFileInfo info(path);
  // Asked first because the other questions follow a link: a link to a file would read as that
  // file, and a dangling one as absent.
  if (info.isSymLink()) return "link to " + QFile::encodeName(info.symLinkTarget());
  if (info.isDir()) return "folder";
  if (!info.exists()) return "absent";
  return "file: " + ReadFile(path);
}

// The real files, except that the process is killed in the middle of the first write.
class KilledWhileWriting : public installer::FileSystem {
 public:
  std::unique_ptr<installer::InputFile> OpenRead(const QString& path) override {
    return installer::RealFileSystem().OpenRead(path);
  }
  std::unique_ptr<installer::OutputFile> CreateReplacement(const QString& path) override {
    return std::make_unique<Writer>(installer::RealFileSystem().CreateReplacement(path));
  }

 private:
  class Writer : public installer::OutputFile {
   public:
    explicit Writer(std::unique_ptr<installer::OutputFile> real) : real_(std::move(real)) {}
    void Write(const char* data, std::size_t size) override {
      // Half of the block reaches the real file first, so the process dies with a partly written
      // new file. SIGKILL cannot be caught, so no destructor gets a chance to tidy up.
      real_->Write(data, size / 2);
      ::raise(SIGKILL);
    }
    void Commit() override { real_->Commit(); }

   private:
    std::unique_ptr<installer::OutputFile> real_;
  };
};

using Setup = std::function<void(Distribution&)>;
// The default is no fault at all: Failure() turns a budget of -1 into the largest qint64, and an
// empty `refuse` refuses nothing.
struct Fault {
  qint64 budget = -1;  // bytes that may be written before `error`; -1: no limit
  int error = 0;
  QString refuse;  // a file whose opening or creating fails with `error` at once
};

}  // namespace

// Declared only here because both types are defined in the namespace just closed, while the macro
// needs global scope.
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
    // The smallest sizes: an image of no bytes must still give an output file, an empty one.
    QTest::newRow("zero-byte image") << EditionChoice{true, true} << qsizetype{0} << qsizetype{1};
    // The 3 extra bytes make the size odd, so reading in blocks of any even size ends with a short
    // block; the other image is a round 4 MiB.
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
    // Checked both ways: an edition that was not chosen must not get an output.
    QCOMPARE(QFile::exists(dist.Firmware("qe_beta35.s37")), choice.qirel);
    QCOMPARE(QFile::exists(dist.Firmware("xe_beta35.s37")), choice.xandor);
    if (choice.qirel) QCOMPARE(ReadFile(dist.Firmware("qe_beta35.s37")), dist.QirelPlain());
    if (choice.xandor) QCOMPARE(ReadFile(dist.Firmware("xe_beta35.s37")), dist.XandorPlain());
    // Written for every choice, including none.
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
    // The snapshot holds only names and sizes. An output mixed a second time would keep its size
    // and be caught only here.
    QCOMPARE(ReadFile(dist.Firmware("qe_beta35.s37")), qirel);
    QCOMPARE(ReadFile(dist.Firmware("Flashcom.ini")), ini);
  }

  // Every target is either as it was before the press or complete and new: the outputs
  // completed before the failure are new, the failing one and those after it untouched, and no
  // file of the run is left behind.
  void Failure_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<EditionChoice>("choice");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("message");
    // The targets that must hold new contents although the run failed.
    QTest::addColumn<QStringList>("renewed");
    const Setup none = [](Distribution&) {};
    const EditionChoice both{true, true};
    const QStringList qirel_done{"qe_beta35.s37"};
    const QStringList images_done{"qe_beta35.s37", "xe_beta35.s37"};

    QTest::newRow("missing Qirel image")
        << Setup([](Distribution& d) { QFile::remove(d.Firmware("qe_beta35.bin")); }) << both
        << Fault{} << "File not found." << QStringList();
    // The Qirel output is finished before the missing Xandor image is noticed: inputs are not
    // checked together beforehand.
    QTest::newRow("missing Xandor image after the Qirel image")
        << Setup([](Distribution& d) { QFile::remove(d.Firmware("xe_beta35.bin")); }) << both
        << Fault{} << "File not found." << qirel_done;
    // With the earlier outputs gone, the targets not reached must stay absent instead of keeping
    // old contents.
    QTest::newRow("missing Xandor image, no earlier outputs") << Setup([](Distribution& d) {
      for (const char* name : Distribution::kTargets) QFile::remove(d.Firmware(name));
      QFile::remove(d.Firmware("xe_beta35.bin"));
    }) << both << Fault{} << "File not found." << qirel_done;
    // Refused as the system refuses to open a folder as a file.
    QTest::newRow("Qirel image is a folder") << Setup([](Distribution& d) {
      QFile::remove(d.Firmware("qe_beta35.bin"));
      QDir(d.Folder()).mkdir(QStringLiteral("qe_beta35.bin"));
    }) << both << Fault{} << "File access denied."
                                             << QStringList();
    // Refused by the file layer, because permission bits would not stop a test that runs as root.
    QTest::newRow("unreadable Xandor image") << none << both << Fault{-1, EACCES, "xe_beta35.bin"}
                                             << "File access denied." << qirel_done;
    // A file cannot take a folder's place; 21 is EISDIR on Linux.
    QTest::newRow("Xandor target is a folder") << Setup([](Distribution& d) {
      QFile::remove(d.Firmware("xe_beta35.s37"));
      QDir(d.Folder()).mkdir(QStringLiteral("xe_beta35.s37"));
    }) << both << Fault{} << "I/O error 21." << qirel_done;
    // Without an edition only Flashcom.ini is left to write, and that still needs the folder,
    // which the run must not create.
    QTest::newRow("missing firmware folder, no edition")
        << Setup([](Distribution& d) { QDir(d.Folder()).removeRecursively(); }) << EditionChoice{}
        << Fault{} << "File not found." << QStringList();
    // 20 is ENOTDIR on Linux: the paths lead through a plain file.
    QTest::newRow("firmware folder is a file") << Setup([](Distribution& d) {
      QDir(d.Folder()).removeRecursively();
      WriteFile(d.Folder(), "not a folder");
    }) << both << Fault{} << "I/O error 20." << QStringList();
    // The refused name is the target's own, as CreateReplacement() is given it, not that of the
    // temporary file behind it.
    QTest::newRow("folder refuses the first new file")
        << none << both << Fault{-1, EACCES, "qe_beta35.s37"} << "File access denied."
        << QStringList();
    QTest::newRow("folder refuses Flashcom.ini after the images")
        << none << both << Fault{-1, EACCES, "Flashcom.ini"} << "File access denied."
        << images_done;

    // No room, for each output in turn: a full disk, an exhausted quota, a file size limit.
    const qint64 sizes[] = {70000, 50000, ExpectedIni(both).size()};
    const std::pair<int, const char*> limits[] = {
        {ENOSPC, "disk full"}, {EDQUOT, "quota exhausted"}, {EFBIG, "file size limit"}};
    // The bytes of all outputs before the current one. A budget of just that much lets those
    // finish and stops the next at its first byte: for the Xandor image the two budgets are 70000
    // and 70000 + 50000 / 2 = 95000.
    qint64 written_before = 0;
    QStringList renewed;
    for (int i = 0; i < 3; ++i) {
      const char* target = Distribution::kTargets[i];
      for (const auto& [error, what] : limits) {
        QTest::addRow("%s at the start of %s", what, target)
            << none << both << Fault{written_before, error, {}} << "Disk full." << renewed;
        QTest::addRow("%s inside %s", what, target)
            << none << both << Fault{written_before + sizes[i] / 2, error, {}} << "Disk full."
            << renewed;
      }
      // Moved on only after this target's rows are added, so `renewed` names the targets before
      // it: none for the first, the Qirel image for the second.
      written_before += sizes[i];
      renewed << QLatin1String(target);
    }
  }
  void Failure() {
    QFETCH(Setup, setup);
    QFETCH(EditionChoice, choice);
    QFETCH(Fault, fault);
    QFETCH(QString, message);
    QFETCH(QStringList, renewed);
    Distribution dist;
    // Written before the setup runs, so that a row can remove an earlier output or put something
    // else in its place.
    dist.WriteEarlierOutputs();
    setup(dist);
    std::map<QString, QByteArray> before;
    // Taken after the setup, so "folder" and "absent" count as states to be kept as well.
    for (const char* name : Distribution::kTargets) before[name] = State(dist.Firmware(name));
    const QStringList names_before = Names(dist.Folder());

    FailingFileSystem failing(fault.budget < 0 ? std::numeric_limits<qint64>::max() : fault.budget,
                              fault.error, fault.refuse);
    QCOMPARE(dist.Prepare(choice, failing), message);

    for (const char* name : Distribution::kTargets) {
      const QString path = dist.Firmware(name);
      if (renewed.contains(QLatin1String(name)))
        QCOMPARE(State(path), "file: " + dist.Complete(name, choice));
      else
        QCOMPARE(State(path), before[name]);
    }
    // A renewed target may be a new name, as in the row without earlier outputs, where
    // qe_beta35.s37 appears. Any further name is a file the run left behind.
    QStringList names_after = names_before;
    for (const QString& name : renewed)
      if (!names_after.contains(name)) names_after << name;
    // Names() returns a sorted list, so names added at the end have to be sorted in.
    names_after.sort();
    QCOMPARE(Names(dist.Folder()), names_after);
    QVERIFY(dist.OutsideUntouched());
  }

  // What is no image is never read, and nothing is written: a FIFO (whose open would wait for a
  // writer for ever), a link to a device that never ends, a file larger than any image.
  void RefusesWhatIsNoImage_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");  // %1: the Xandor image's path
    // Makes a setup that removes the Xandor image and lets `make` put something else at its path.
    // `make` is captured by value, since the setup runs long after this function has returned.
    const auto in_place_of_the_image = [](std::function<void(const QString&)> make) {
      return Setup([make](Distribution& d) {
        QFile::remove(d.Firmware("xe_beta35.bin"));
        make(d.Firmware("xe_beta35.bin"));
      });
    };
    QTest::newRow("a FIFO") << in_place_of_the_image([](const QString& path) {
      // The macro returns only from this lambda on failure, but the failure still counts against
      // the running test.
      QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }) << "File access denied.";
    QTest::newRow("a link to /dev/zero") << in_place_of_the_image([](const QString& path) {
      QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
    }) << "File access denied.";
    QTest::newRow("larger than any image") << in_place_of_the_image([](const QString& path) {
      // One byte over the limit; the limit itself is tested in ImageOfTheLargestSizeIsPrepared().
      WriteFile(path, QByteArray(installer::kMaxImageBytes + 1, 'x'));
    }) << "Файл %1 больше 16 МиБ: это не образ микропрограммы, он не подготовлен.";
  }
  void RefusesWhatIsNoImage() {
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    Distribution dist;
    dist.WriteEarlierOutputs();
    setup(dist);
    // A snapshot asks only for names and sizes. Reading contents here would itself block on the
    // FIFO.
    const QSet<QString> before = installer_test::Snapshot(dist.Folder());
    const QByteArray image = QFile::encodeName(dist.Firmware("xe_beta35.bin"));
    QString shown;
    // The last argument is the way out of a hang: opening the FIFO for writing releases a reader
    // stuck in open(), and closing it gives that reader end of file. O_NONBLOCK keeps this open
    // from waiting in turn; with no reader it fails, and close(-1) has no effect.
    QVERIFY2(test_support::ReturnsWithin(
                 std::chrono::seconds(1),
                 [&] {
                   // Only the Xandor edition is chosen, so no Qirel output can be renewed before
                   // the refusal and the folder must stay exactly the same.
                   shown = dist.Prepare({false, true});
                 },
                 [&] { ::close(::open(image.constData(), O_WRONLY | O_NONBLOCK)); }),
             "the preparation blocked");
    // arg() is called only for a text that has a %1, because Qt prints a warning otherwise.
    QCOMPARE(shown, message.contains("%1") ? message.arg(dist.Firmware("xe_beta35.bin")) : message);
    QCOMPARE(installer_test::Snapshot(dist.Folder()), before);
    QVERIFY(dist.OutsideUntouched());
  }

  void ImageOfTheLargestSizeIsPrepared() {
    // The limit is inclusive. The Xandor image is not chosen, so one byte is enough for it.
    Distribution dist(installer::kMaxImageBytes, 1);
    QCOMPARE(dist.Prepare({true, false}), QString());
    QCOMPARE(ReadFile(dist.Firmware("qe_beta35.s37")), dist.QirelPlain());
  }

  // A run killed while it writes an image leaves its new file behind; the next run removes it
  // (and only what such runs leave) and completes.
  void NextRunRemovesWhatAKilledRunLeft() {
    Distribution dist;
    // Starts like a file of a killed run but lacks the ".new-" part, so the cleaning must spare
    // it.
    WriteFile(dist.Firmware(".qe_beta35.s37.old"), "the user's own");
    // The child works in the parent's folder and must never return from this function: it would
    // destroy its copy of `dist`, remove the folder under the parent, and carry on with the
    // remaining tests.
    const pid_t child = ::fork();
    if (child == 0) {
      KilledWhileWriting killed;
      dist.Prepare({true, true}, killed);
      ::_exit(0);  // not reached
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    // Proves that the child died inside Write() and did not get as far as _exit(0).
    QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    // The names begin with a dot, so QDir::Hidden is needed to list them.
    const auto leftovers = [&] {
      return QDir(dist.Folder())
          .entryList({QStringLiteral(".*.new-*")}, QDir::Files | QDir::Hidden | QDir::System);
    };
    // Just one, because the kill comes with the first block of the first output.
    QCOMPARE(leftovers().size(), qsizetype(1));

    QCOMPARE(dist.Prepare({true, true}), QString());
    QCOMPARE(leftovers(), QStringList());
    QCOMPARE(ReadFile(dist.Firmware("qe_beta35.s37")), dist.QirelPlain());
    QCOMPARE(ReadFile(dist.Firmware(".qe_beta35.s37.old")), QByteArray("the user's own"));
  }

  // A link at a target's name is replaced by the new file; where it pointed stays as it was.
  void LinkAtATargetIsReplaced_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("points_to");
    QTest::newRow("Qirel image linked to a file outside") << "qe_beta35.s37"
                                                          << "outside";
    QTest::newRow("Flashcom.ini linked to a file outside") << "Flashcom.ini"
                                                           << "outside";
    // Every write to /dev/full fails for lack of room, so a run that followed the link could not
    // succeed.
    QTest::newRow("Xandor image linked to a full device") << "xe_beta35.s37"
                                                          << "/dev/full";
    QTest::newRow("dangling link") << "qe_beta35.s37"
                                   << "missing";
  }
  void LinkAtATargetIsReplaced() {
    QFETCH(QString, target);
    QFETCH(QString, points_to);
    Distribution dist;
    QTemporaryDir elsewhere;
    const QString outside = elsewhere.filePath(QStringLiteral("outside"));
    WriteFile(outside, "not to be touched");
    // An absolute path is used as it is; the others lie in `elsewhere`, where "missing" names
    // nothing, which makes the link dangle.
    const QString link = points_to.startsWith('/') ? points_to : elsewhere.filePath(points_to);
    QVERIFY(QFile::link(link, dist.Firmware(qPrintable(target))));
    // Shows a file created through the dangling link, which would appear here as "missing".
    const QSet<QString> elsewhere_before = installer_test::Snapshot(elsewhere.path());

    const EditionChoice both{true, true};
    QCOMPARE(dist.Prepare(both), QString());
    // State() does not follow links, so a target that is still a link reads "link to ..." and
    // fails even if the contents behind it are right.
    for (const char* name : Distribution::kTargets)
      QCOMPARE(State(dist.Firmware(name)), "file: " + dist.Complete(name, both));
    QCOMPARE(ReadFile(outside), QByteArray("not to be touched"));
    QCOMPARE(installer_test::Snapshot(elsewhere.path()), elsewhere_before);
    // The device must still be there and still be no regular file, since a run as root could have
    // removed or replaced it.
    QVERIFY(QFileInfo(QStringLiteral("/dev/full")).exists());
    QVERIFY(!QFileInfo(QStringLiteral("/dev/full")).isFile());
    QVERIFY(dist.OutsideUntouched());
  }

  // Permission bits do not bind root, the immutable attribute does; where the sandbox does not
  // allow setting it, the seam rows above stand in.
  void ReadOnly_data() {
    // An empty name stands for the firmware folder itself.
    QTest::addColumn<QString>("read_only");
    QTest::addColumn<QStringList>("renewed");
    QTest::newRow("read-only firmware folder") << "" << QStringList();
    // The first target already fails, so nothing is renewed; an immutable file cannot be replaced
    // by renaming another over it.
    QTest::newRow("read-only Qirel image") << "qe_beta35.s37" << QStringList();
    QTest::newRow("read-only Flashcom.ini after the images")
        << "Flashcom.ini" << QStringList{"qe_beta35.s37", "xe_beta35.s37"};
  }
  void ReadOnly() {
    QFETCH(QString, read_only);
    QFETCH(QStringList, renewed);
    Distribution dist;
    dist.WriteEarlierOutputs();
    const QStringList names_before = Names(dist.Folder());
    // Declared after `dist`, so it is destroyed first and clears the attribute on every way out of
    // the function; otherwise the temporary folder could not be removed.
    installer_test::ScopedImmutable immutable(
        read_only.isEmpty() ? dist.Folder() : dist.Firmware(qPrintable(read_only)));
    if (!immutable.Set()) QSKIP("cannot set the immutable attribute here");
    const EditionChoice both{true, true};
    QCOMPARE(dist.Prepare(both), QStringLiteral("File access denied."));
    for (const char* name : Distribution::kTargets) {
      const QByteArray expected = renewed.contains(QLatin1String(name))
                                      ? dist.Complete(name, both)
                                      : QByteArray("earlier ") + name;
      // A target that is not renewed must still hold the exact text WriteEarlierOutputs() gave it.
      QCOMPARE(ReadFile(dist.Firmware(name)), expected);
    }
    QCOMPARE(Names(dist.Folder()), names_before);
  }
};

// Nothing here needs a window, so a QCoreApplication is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TestFirmwarePreparation)
#include "test_firmware_preparation.moc"
