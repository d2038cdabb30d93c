#include <QTest>
#include <algorithm>

#include "tuner/app/program_icon.h"

using IconOf = QIcon (*)();
Q_DECLARE_METATYPE(IconOf)

class TestProgramIcon : public QObject {
  Q_OBJECT

 private slots:
  // The icons come from the program's resources: a resource left out of the link would leave
  // the tray with an empty icon. The tray's has every size of the desktop's theme; the window's
  // those up to 48 pixels, which title bars and task switchers show.
  void HasTheSizesItIsShownIn_data() {
    QTest::addColumn<IconOf>("icon_of");
    QTest::addColumn<QList<int>>("sizes");
    QTest::newRow("program icon: every size of the theme")
        << IconOf(&tuner::ProgramIcon) << QList<int>{16, 22, 24, 32, 48, 64, 128, 256};
    QTest::newRow("window icon: up to 48 pixels")
        << IconOf(&tuner::WindowIcon) << QList<int>{16, 22, 24, 32, 48};
  }
  void HasTheSizesItIsShownIn() {
    QFETCH(IconOf, icon_of);
    QFETCH(QList<int>, sizes);
    const QIcon icon = icon_of();
    QVERIFY(!icon.isNull());
    QList<QSize> expected;
    for (int size : sizes) expected.append(QSize(size, size));
    QList<QSize> available = icon.availableSizes();
    std::sort(available.begin(), available.end(),
              [](QSize a, QSize b) { return a.width() < b.width(); });
    QCOMPARE(available, expected);
    QCOMPARE(icon.pixmap(22, 22).size(), QSize(22, 22));
  }
};

QTEST_MAIN(TestProgramIcon)
#include "test_program_icon.moc"
