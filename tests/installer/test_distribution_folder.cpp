#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include "installer/command_line.h"
#include "installer/distribution_folder.h"
#include "tests/support/recording_desktop.h"

class TestDistributionFolder : public QObject {
  Q_OBJECT

 private slots:
  // Started in a distribution (as from a file manager or scripts/run), the installer asks
  // nothing; started elsewhere (as from the menu), it asks until it gets a distribution or the
  // user gives up, and says why it refuses a folder.
  void ChoosesTheFolder_data() {
    QTest::addColumn<bool>("current_is_distribution");
    QTest::addColumn<QStringList>("answers");  // the chooser's answers: "dist", "plain" or ""
    QTest::addColumn<QString>("folder");       // "dist", "current" or "" for none
    QTest::addColumn<int>("asked");
    QTest::addColumn<int>("refusals");

    QTest::newRow("current folder is a distribution")
        << true << QStringList() << QStringLiteral("current") << 0 << 0;
    QTest::newRow("asks when the current folder is none")
        << false << QStringList{"dist"} << QStringLiteral("dist") << 1 << 0;
    QTest::newRow("user gives up") << false << QStringList{""} << QString() << 1 << 0;
    QTest::newRow("refuses a folder without firmware and asks again")
        << false << QStringList{"plain", "dist"} << QStringLiteral("dist") << 2 << 1;
    QTest::newRow("refuses, then the user gives up")
        << false << QStringList{"plain", ""} << QString() << 2 << 1;
  }
  void ChoosesTheFolder() {
    QFETCH(bool, current_is_distribution);
    QFETCH(QStringList, answers);
    QFETCH(QString, folder);
    QFETCH(int, asked);
    QFETCH(int, refusals);

    QTemporaryDir root;
    const QString current = root.filePath(QStringLiteral("current"));
    const QString dist = root.filePath(QStringLiteral("dist"));
    const QString plain = root.filePath(QStringLiteral("plain"));
    QVERIFY(QDir().mkpath(dist + QStringLiteral("/firmware")));
    QVERIFY(QDir().mkpath(plain + QStringLiteral("/doc")));
    QVERIFY(QDir().mkpath(current));
    if (current_is_distribution) QVERIFY(QDir(current).mkdir(QStringLiteral("firmware")));

    test_support::RecordingBoxes boxes;
    int calls = 0;
    const auto chosen = installer::ChooseDistributionFolder(
        current,
        [&] {
          const QString answer = answers.value(calls++);
          return answer.isEmpty() ? QString() : root.filePath(answer);
        },
        boxes);
    QCOMPARE(chosen.value_or(QString()), folder.isEmpty() ? QString() : root.filePath(folder));
    QCOMPARE(calls, asked);
    QCOMPARE(boxes.Messages().size(), refusals);
    if (refusals) QVERIFY(boxes.Messages().first().contains(QStringLiteral("папка firmware")));
  }

  // The windows are handed the folder by the path a program started in it sees as its working
  // directory; what cannot be one is refused.
  void WorkingFolder() {
    QTemporaryDir root;
    const QString dist = QFileInfo(root.path()).canonicalFilePath() + QStringLiteral("/dist");
    QVERIFY(QDir().mkpath(dist));
    QVERIFY(QFile::link(dist, root.filePath(QStringLiteral("link"))));
    QFile file(root.filePath(QStringLiteral("file")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QCOMPARE(installer::WorkingFolder(dist), dist);
    QCOMPARE(installer::WorkingFolder(root.filePath(QStringLiteral("link"))), dist);
    QCOMPARE(installer::WorkingFolder(root.filePath(QStringLiteral("dist/../dist"))), dist);
    QCOMPARE(installer::WorkingFolder(root.filePath(QStringLiteral("missing"))), std::nullopt);
    QCOMPARE(installer::WorkingFolder(root.filePath(QStringLiteral("file"))), std::nullopt);
    QCOMPARE(installer::WorkingFolder(QString()), std::nullopt);
  }

  // The folder can be named on the command line; only one.
  void FolderOnTheCommandLine() {
    const auto named = installer::ReadCommandLine({"fwsetup", "/media/cdrom"});
    QVERIFY(std::holds_alternative<installer::StartOptions>(named));
    QCOMPARE(std::get<installer::StartOptions>(named).folder, QStringLiteral("/media/cdrom"));
    const auto none = installer::ReadCommandLine({"fwsetup"});
    QCOMPARE(std::get<installer::StartOptions>(none).folder, QString());
    const auto two = installer::ReadCommandLine({"fwsetup", "a", "b"});
    QCOMPARE(std::get<platform::ui::CommandLineEnd>(two).status, 2);
  }
};

QTEST_MAIN(TestDistributionFolder)
#include "test_distribution_folder.moc"
