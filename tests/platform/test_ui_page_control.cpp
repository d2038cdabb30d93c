#include <QSignalSpy>
#include <QTest>

#include "platform/ui/application.h"
#include "platform/ui/page_control.h"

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
      tabs_->addTab(page, caption);
    }
    tabs_->show();
    QVERIFY(QTest::qWaitForWindowExposed(tabs_.get()));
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
    QTest::mouseClick(tabs_.get(), Qt::LeftButton, {}, tabs_->TabRect(index).center());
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
    tabs_->setCurrentIndex(-1);
    tabs_->setCurrentIndex(6);
    QCOMPARE(tabs_->currentIndex(), 3);
    QCOMPARE(changed.count(), 0);
  }

  // A disabled page still shows its tab and can be selected; only its content takes no input.
  void DisabledPageSelectable() {
    Make(345);
    tabs_->widget(2)->setEnabled(false);
    QTest::mouseClick(tabs_.get(), Qt::LeftButton, {}, tabs_->TabRect(2).center());
    QCOMPARE(tabs_->currentIndex(), 2);
    QVERIFY(!tabs_->widget(2)->isEnabled());
  }
};

QTEST_MAIN(TestPageControl)
#include "test_ui_page_control.moc"
