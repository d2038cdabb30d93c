#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOptionTab>
#include <QTest>

#include "platform/ui/application.h"
#include "platform/ui/page_control.h"
#include "tests/support/controls.h"

using platform::ui::PageControl;

namespace {

const QStringList kCaptions = {"Главная",  "Уровни сигналов", "Регистры +",
                               "Скорость", "Информация",      "Дополнительно"};

}  // namespace

class TestPageControl : public QObject {
  Q_OBJECT
  std::unique_ptr<PageControl> tabs_;

  // The tuner's six tabs at the main window's width, in the windows' font.
  void Make(int width) {
    tabs_ = std::make_unique<PageControl>();
    tabs_->setFont(platform::ui::FormFont());
    tabs_->resize(width, 329);
    for (const QString& caption : kCaptions) {
      auto* page = new QWidget;
      page->setObjectName(caption);
      // Something on each page that takes the focus, as the tuner's pages have.
      auto* edit = new QLineEdit(page);
      edit->setObjectName(caption + QStringLiteral(" edit"));
      tabs_->addTab(page, caption);
    }
    tabs_->show();
    QVERIFY(QTest::qWaitForWindowExposed(tabs_.get()));
  }
  // The tab rows: the widget that takes clicks, keys and the focus on the tabs.
  QWidget* Strip() const {
    return test_support::Control(tabs_.get(), QStringLiteral("PageTabStrip"));
  }
  void Activate() {
    tabs_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(tabs_.get()));
  }
  void Click(int index) {
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, tabs_->TabRect(index).center());
  }
  // The page tabs that accessibility shows under the control, found by role as a screen reader
  // finds them.
  static QAccessibleInterface* FindByRole(QAccessibleInterface* node, QAccessible::Role role) {
    if (!node) return nullptr;
    if (node->role() == role) return node;
    for (int i = 0; i < node->childCount(); ++i)
      if (QAccessibleInterface* found = FindByRole(node->child(i), role)) return found;
    return nullptr;
  }
  QAccessibleInterface* TabList() const {
    return FindByRole(QAccessible::queryAccessibleInterface(tabs_.get()), QAccessible::PageTabList);
  }
  // Bottom edge of the lowest tab row, where the page begins.
  int RowsBottom() const {
    int bottom = 0;
    for (int i = 0; i < tabs_->count(); ++i) bottom = qMax(bottom, tabs_->TabRect(i).bottom());
    return bottom;
  }

 private slots:
  void cleanup() { tabs_.reset(); }

  void CaptionsFitInTwoRows() {
    Make(345);
    QCOMPARE(tabs_->count(), 6);
    QCOMPARE(tabs_->currentIndex(), 0);
    QCOMPARE(tabs_->RowCount(), 2);
    const QFontMetrics metrics(tabs_->font());
    for (int i = 0; i < tabs_->count(); ++i) {
      const QRect r = tabs_->TabRect(i);
      QCOMPARE(tabs_->tabText(i), kCaptions[i]);
      QVERIFY2(r.width() >= metrics.horizontalAdvance(kCaptions[i]), qPrintable(kCaptions[i]));
      QVERIFY2(r.left() >= 0 && r.right() < 345, qPrintable(kCaptions[i]));
      for (int j = 0; j < i; ++j) QVERIFY(!r.intersects(tabs_->TabRect(j)));
    }
    // The page lies below the rows and keeps the rest of the height.
    const QWidget* page = tabs_->widget(0);
    QVERIFY(page->mapTo(tabs_.get(), QPoint(0, 0)).y() >= RowsBottom());
    QVERIFY(page->isVisible());
  }

  // Each tab keeps the style's margins round its caption, as a Qt tab bar does, and the tabs are
  // laid out again when the font changes after they were shown: a larger font takes wider tabs
  // and, where they no longer fit, more rows, with the page below them.
  void TabsFollowFontAndStyle_data() {
    QTest::addColumn<int>("pixels");
    QTest::newRow("the form's font") << 11;
    QTest::newRow("a 14-point desktop font") << 19;
  }
  void TabsFollowFontAndStyle() {
    QFETCH(int, pixels);
    Make(345);
    QFont font = tabs_->font();
    font.setPixelSize(pixels);
    tabs_->setFont(font);
    QStyleOptionTab option;
    option.initFrom(Strip());
    const int margins = tabs_->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, &option, Strip());
    const QFontMetrics metrics(font);
    for (int i = 0; i < tabs_->count(); ++i) {
      const QRect r = tabs_->TabRect(i);
      QVERIFY2(r.width() >= metrics.horizontalAdvance(kCaptions[i]) + margins,
               qPrintable(kCaptions[i]));
      QVERIFY2(r.height() > metrics.height(), qPrintable(kCaptions[i]));
      QVERIFY2(r.right() < 345, qPrintable(kCaptions[i]));
    }
    QVERIFY(tabs_->widget(0)->mapTo(tabs_.get(), QPoint(0, 0)).y() >= RowsBottom());
  }

  void OneRowWhenWideEnough() {
    Make(1000);
    QCOMPARE(tabs_->RowCount(), 1);
    for (int i = 1; i < tabs_->count(); ++i)
      QCOMPARE(tabs_->TabRect(i).top(), tabs_->TabRect(0).top());
  }

  // Clicking a tab selects it, shows its page, and brings its row next to the page.
  void ClickSelects_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < kCaptions.size(); ++i) QTest::newRow(qPrintable(kCaptions[i])) << i;
  }
  void ClickSelects() {
    QFETCH(int, index);
    Make(345);
    QSignalSpy changed(tabs_.get(), &PageControl::currentChanged);
    Click(index);
    QCOMPARE(tabs_->currentIndex(), index);
    QCOMPARE(changed.count(), index == 0 ? 0 : 1);
    QVERIFY(tabs_->widget(index)->isVisible());
    for (int i = 0; i < tabs_->count(); ++i)
      if (i != index) QVERIFY(!tabs_->widget(i)->isVisible());
    QCOMPARE(tabs_->TabRect(index).bottom(), RowsBottom());
    // Still every caption in its own place within the width.
    for (int i = 0; i < tabs_->count(); ++i) QVERIFY(tabs_->TabRect(i).right() < 345);
  }

  void ClickOutsideTabsAndBadIndexChangeNothing() {
    Make(345);
    tabs_->setCurrentIndex(3);
    QSignalSpy changed(tabs_.get(), &PageControl::currentChanged);
    QTest::mouseClick(tabs_.get(), Qt::LeftButton, {}, QPoint(100, RowsBottom() + 50));
    QTest::mouseClick(Strip(), Qt::LeftButton, {}, QPoint(Strip()->width() + 5, 1));
    tabs_->setCurrentIndex(-1);
    tabs_->setCurrentIndex(6);
    QCOMPARE(tabs_->currentIndex(), 3);
    QCOMPARE(changed.count(), 0);
  }

  // A disabled page still shows its tab and can be selected; only its content takes no input.
  void DisabledPageSelectable() {
    Make(345);
    tabs_->widget(2)->setEnabled(false);
    Click(2);
    QCOMPARE(tabs_->currentIndex(), 2);
    QVERIFY(!tabs_->widget(2)->isEnabled());
    tabs_->setCurrentIndex(1);
    QTest::keyClick(Strip(), Qt::Key_Right);
    QCOMPARE(tabs_->currentIndex(), 2);
  }

  // The keys of a Qt tab widget. The Ctrl keys work wherever the focus is inside the control
  // and wrap round; the arrows, Home and End work on the focused tabs and stop at the ends.
  void KeysChangeTab_data() {
    QTest::addColumn<bool>("focus_on_page");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("expected");
    const int ctrl = Qt::ControlModifier;
    const int ctrl_shift = Qt::ControlModifier | Qt::ShiftModifier;
    QTest::newRow("Ctrl+Tab on the tabs") << false << 0 << int(Qt::Key_Tab) << ctrl << 1;
    QTest::newRow("Ctrl+Tab in a page") << true << 2 << int(Qt::Key_Tab) << ctrl << 3;
    QTest::newRow("Ctrl+Tab wraps to the first") << true << 5 << int(Qt::Key_Tab) << ctrl << 0;
    QTest::newRow("Ctrl+Shift+Tab (backtab) in a page")
        << true << 3 << int(Qt::Key_Backtab) << ctrl_shift << 2;
    QTest::newRow("Ctrl+Shift+Tab wraps to the last")
        << false << 0 << int(Qt::Key_Tab) << ctrl_shift << 5;
    QTest::newRow("Ctrl+PageDown in a page") << true << 0 << int(Qt::Key_PageDown) << ctrl << 1;
    QTest::newRow("Ctrl+PageDown wraps") << false << 5 << int(Qt::Key_PageDown) << ctrl << 0;
    QTest::newRow("Ctrl+PageUp in a page") << true << 4 << int(Qt::Key_PageUp) << ctrl << 3;
    QTest::newRow("Ctrl+PageUp wraps") << false << 0 << int(Qt::Key_PageUp) << ctrl << 5;
    QTest::newRow("Right on the tabs") << false << 1 << int(Qt::Key_Right) << 0 << 2;
    QTest::newRow("Left on the tabs") << false << 4 << int(Qt::Key_Left) << 0 << 3;
    QTest::newRow("Left stops at the first") << false << 0 << int(Qt::Key_Left) << 0 << 0;
    QTest::newRow("Right stops at the last") << false << 5 << int(Qt::Key_Right) << 0 << 5;
    QTest::newRow("Home") << false << 4 << int(Qt::Key_Home) << 0 << 0;
    QTest::newRow("End") << false << 1 << int(Qt::Key_End) << 0 << 5;
    QTest::newRow("Right in a page's edit box stays") << true << 1 << int(Qt::Key_Right) << 0 << 1;
  }
  void KeysChangeTab() {
    QFETCH(bool, focus_on_page);
    QFETCH(int, start);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, expected);
    Make(345);
    Activate();
    tabs_->setCurrentIndex(start);
    QWidget* focus = focus_on_page
                         ? test_support::Control(tabs_->widget(start), kCaptions[start] + " edit")
                         : Strip();
    focus->setFocus();
    QCOMPARE(QApplication::focusWidget(), focus);
    QTest::keyClick(focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(tabs_->currentIndex(), expected);
    QVERIFY(tabs_->widget(expected)->isVisible());
    QCOMPARE(tabs_->TabRect(expected).bottom(), RowsBottom());
  }

  // The tabs are in the focus chain as a tab bar is; a click selects without taking the focus.
  void TabsTakeKeyboardFocus() {
    Make(345);
    Activate();
    QWidget* edit = test_support::Control(tabs_->widget(0), kCaptions[0] + " edit");
    edit->setFocus();
    Click(0);
    QCOMPARE(QApplication::focusWidget(), edit);
    Click(3);  // the focus leaves the hidden page, but not for the tabs
    QVERIFY(QApplication::focusWidget() != Strip());
    tabs_->setCurrentIndex(0);
    edit->setFocus();
    QTest::keyClick(edit, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Strip());
    QTest::keyClick(Strip(), Qt::Key_Right);
    QCOMPARE(tabs_->currentIndex(), 1);
  }

  // Accessibility shows one page tab per tab, named by its caption, under a page tab list;
  // its press action selects it.
  void AccessibleTabsNamedAndSelectable_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < kCaptions.size(); ++i) QTest::newRow(qPrintable(kCaptions[i])) << i;
  }
  void AccessibleTabsNamedAndSelectable() {
    QFETCH(int, index);
    Make(345);
    QAccessibleInterface* list = TabList();
    QVERIFY(list);
    QCOMPARE(list->childCount(), kCaptions.size());
    for (int i = 0; i < list->childCount(); ++i) {
      QAccessibleInterface* tab = list->child(i);
      QCOMPARE(tab->role(), QAccessible::PageTab);
      QCOMPARE(tab->text(QAccessible::Name), kCaptions[i]);
      QCOMPARE(tab->parent(), list);
      QCOMPARE(list->indexOfChild(tab), i);
      QCOMPARE(tab->rect(),
               QRect(Strip()->mapToGlobal(tabs_->TabRect(i).topLeft()), tabs_->TabRect(i).size()));
      QVERIFY(tab->state().selectable);
      QCOMPARE(bool(tab->state().selected), i == 0);
    }
    QAccessibleInterface* tab = list->child(index);
    QCOMPARE(list->childAt(tab->rect().center().x(), tab->rect().center().y()), tab);
    QAccessibleActionInterface* actions = tab->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QSignalSpy changed(tabs_.get(), &PageControl::currentChanged);
    actions->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(tabs_->currentIndex(), index);
    QCOMPARE(changed.count(), index == 0 ? 0 : 1);
    QVERIFY(tabs_->widget(index)->isVisible());
    QVERIFY(tab->state().selected);
    for (int i = 0; i < list->childCount(); ++i)
      if (i != index) QVERIFY(!list->child(i)->state().selected);
  }

  void AccessibleSetFocusSelectsAndFocuses() {
    Make(345);
    Activate();
    QAccessibleInterface* tab = TabList()->child(4);
    tab->actionInterface()->doAction(QAccessibleActionInterface::setFocusAction());
    QCOMPARE(tabs_->currentIndex(), 4);
    QCOMPARE(QApplication::focusWidget(), Strip());
    QVERIFY(tab->state().focused);
    QCOMPARE(TabList()->focusChild(), tab);
  }
};

QTEST_MAIN(TestPageControl)
#include "test_ui_page_control.moc"
