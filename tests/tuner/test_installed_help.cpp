#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/html_page.h"
#include "tuner/app/help_file.h"

// "Помощь" of a tuner started in an empty folder, as installed under a prefix and as scripts/run
// starts it from the build tree: it finds a guide whose title names the program and whose
// pictures are all there.
class TestInstalledHelp : public QObject {
  Q_OBJECT
  QTemporaryDir prefix_;

 private slots:
  void initTestCase() {
    QProcess install;
    install.start(QStringLiteral(CMAKE_COMMAND_PATH),
                  {QStringLiteral("--install"), QStringLiteral(BUILD_TREE),
                   QStringLiteral("--prefix"), prefix_.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitStatus() == QProcess::NormalExit && install.exitCode() == 0,
             install.readAllStandardError().constData());
  }

  void FindsTheGuide_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("installed under a prefix") << prefix_.filePath(QStringLiteral("bin/dial"));
    QTest::newRow("the build tree") << QStringLiteral(DIAL_PATH);
  }
  void FindsTheGuide() {
    QFETCH(QString, program);
    const QFileInfo dial(program);
    QVERIFY2(dial.isExecutable(), qPrintable(program));
    QTemporaryDir empty;
    const QString guide = tuner::HelpFile(empty.path(), dial.path());
    QVERIFY2(!guide.isEmpty(), qPrintable(program));
    // Beside the program, not the source tree's copy.
    QVERIFY2(guide.startsWith(QFileInfo(dial.path() + QStringLiteral("/..")).canonicalFilePath()),
             qPrintable(guide));
    QVERIFY2(test_support::HtmlTitle(guide).contains(QStringLiteral("Ovrelin")),
             qPrintable(test_support::HtmlTitle(guide)));
    const QStringList images = test_support::HtmlImages(guide);
    QVERIFY(!images.isEmpty());
    for (const QString& image : images) {
      QFile file(QFileInfo(guide).dir().filePath(image));
      QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
      QCOMPARE(file.read(8), QByteArray("\x89PNG\r\n\x1a\n"));
    }
  }
};

QTEST_GUILESS_MAIN(TestInstalledHelp)
#include "test_installed_help.moc"
