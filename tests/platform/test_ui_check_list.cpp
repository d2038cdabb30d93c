#include <QTest>

#include "platform/ui/check_list.h"

using platform::ui::CheckList;

class TestCheckList : public QObject {
  Q_OBJECT

 private slots:
  // Loading replaces every entry and leaves all of them unchecked, without a third state.
  void SetItemsReplaces_data() {
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    const QStringList eight = {"Mute All", "Listen renegs", "Show renegs", "Not used",
                               "Not used", "Not used",      "Not used",    "Not used"};
    QTest::newRow("eight over eight") << QStringList(8, "x") << eight;
    QTest::newRow("fewer over more") << eight << QStringList{"only"};
    QTest::newRow("to empty") << eight << QStringList();
  }
  void SetItemsReplaces() {
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    CheckList list;
    list.SetItems(first);
    for (int i = 0; i < first.size(); ++i) list.SetChecked(i, true);
    list.SetItems(second);
    QCOMPARE(list.Items(), second);
    for (int i = 0; i < second.size(); ++i) {
      QVERIFY(!list.Checked(i));
      QVERIFY(!(list.item(i)->flags() & Qt::ItemIsAutoTristate));
      QVERIFY(list.item(i)->flags() & Qt::ItemIsUserCheckable);
      QCOMPARE(list.item(i)->sizeHint().height(), CheckList::kItemHeight);
    }
  }

  void CheckedRoundTrip() {
    CheckList list;
    list.SetItems({"a", "b", "c"});
    list.SetChecked(1, true);
    QVERIFY(!list.Checked(0));
    QVERIFY(list.Checked(1));
    list.SetChecked(1, false);
    QVERIFY(!list.Checked(1));
  }

  // The user ticks an entry with the space key; ticking again clears it (two states only).
  void UserToggles() {
    CheckList list;
    list.resize(105, 121);
    list.SetItems({"a", "b"});
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    list.setCurrentRow(1);
    QTest::keyClick(&list, Qt::Key_Space);
    QVERIFY(list.Checked(1));
    QVERIFY(!list.Checked(0));
    QTest::keyClick(&list, Qt::Key_Space);
    QCOMPARE(list.item(1)->checkState(), Qt::Unchecked);
  }
};

QTEST_MAIN(TestCheckList)
#include "test_ui_check_list.moc"
