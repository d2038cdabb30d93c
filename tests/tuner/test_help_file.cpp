#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "tests/support/windows_program.h"
#include "tuner/app/help_file.h"

namespace {

// A file at `path`; a Windows program where the name ends in "!program".
void Touch(QString path) {
  const bool program = path.endsWith(QLatin1String("!program"));
  if (program) path.chop(8);
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  if (program) file.write(test_support::WindowsProgramBytes());
}

}  // namespace

class TestHelpFile : public QObject {
  Q_OBJECT

 private slots:
  // A help file of the current folder comes first, as the program always opened it; else the
  // guide of an install beside the program (PREFIX/bin and PREFIX/share); else nothing.
  void ChoosesTheFile_data() {
    QTest::addColumn<QStringList>("current_files");  // under the current folder
    QTest::addColumn<QStringList>("prefix_files");   // under the program's prefix
    QTest::addColumn<QString>("opened");             // under the root; empty: nothing
    const QString guide = QStringLiteral("share/help/ru/vyro/index.html");
    QTest::newRow("help file in the current folder")
        << QStringList{"vyro520.hlp"} << QStringList{guide} << "current/vyro520.hlp";
    QTest::newRow("no help file: the guide")
        << QStringList{"readme.txt"} << QStringList{guide} << "prefix/" + guide;
    QTest::newRow("a Windows program named as the help file: the guide")
        << QStringList{"vyro520.hlp!program"} << QStringList{guide} << "prefix/" + guide;
    QTest::newRow("a folder named as the help file: the guide")
        << QStringList{"vyro520.hlp/x"} << QStringList{guide} << "prefix/" + guide;
    QTest::newRow("a guide named so but a folder: nothing")
        << QStringList{} << QStringList{guide + "/x"} << QString();
    QTest::newRow("neither: nothing") << QStringList{} << QStringList{} << QString();
  }
  void ChoosesTheFile() {
    QFETCH(QStringList, current_files);
    QFETCH(QStringList, prefix_files);
    QFETCH(QString, opened);
    QTemporaryDir root;
    const QDir dir(root.path());
    QVERIFY(dir.mkpath(QStringLiteral("current")) && dir.mkpath(QStringLiteral("prefix/bin")));
    for (const QString& file : current_files) Touch(dir.filePath("current/" + file));
    for (const QString& file : prefix_files) Touch(dir.filePath("prefix/" + file));
    QCOMPARE(tuner::HelpFile(dir.filePath("current"), dir.filePath("prefix/bin")),
             opened.isEmpty() ? QString() : dir.filePath(opened));
  }
};

QTEST_GUILESS_MAIN(TestHelpFile)
#include "test_help_file.moc"
