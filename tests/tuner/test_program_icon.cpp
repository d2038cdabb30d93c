#include <QTest>
#include <algorithm>

#include "tuner/app/program_icon.h"

class TestProgramIcon : public QObject {
  Q_OBJECT

 private slots:
  // The icon comes from the program's resources in every size the desktop's theme has: a
  // resource left out of the link would leave the tray with an empty icon.
  void HasEverySizeOfTheTheme() {
    const QIcon icon = tuner::ProgramIcon();
    QVERIFY(!icon.isNull());
    QList<QSize> sizes;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) sizes.append(QSize(size, size));
    QList<QSize> available = icon.availableSizes();
    std::sort(available.begin(), available.end(),
              [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(available, sizes);
    QCOMPARE(icon.pixmap(22, 22).size(), QSize(22, 22));
  }
};

QTEST_MAIN(TestProgramIcon)
#include "test_program_icon.moc"
