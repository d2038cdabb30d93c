// A page built when it is first shown: whichever way its tab is chosen, the page that comes up
// has its controls, built once, while it was still hidden.
#include <QAccessible>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "platform/ui/lazy_page.h"
#include "platform/ui/page_control.h"
#include "tests/support/controls.h"

using platform::ui::LazyPage;
using platform::ui::PageControl;

namespace {

enum class Choice { kProgram, kMouse, kKeyboard, kAccessibility };

QAccessibleInterface* FindByRole(QAccessibleInterface* node, QAccessible::Role role) {
  if (!node) return nullptr;
  if (node->role() == role) return node;
  for (int i = 0; i < node->childCount(); ++i)
    if (QAccessibleInterface* found = FindByRole(node->child(i), role)) return found;
  return nullptr;
}

}  // namespace

Q_DECLARE_METATYPE(Choice)

class TestLazyPage : public QObject {
  Q_OBJECT
  std::unique_ptr<PageControl> tabs_;
  LazyPage* page_ = nullptr;
  int builds_ = 0;
  bool hidden_while_built_ = false;

  // A first page of its own and a second one built when first shown, with an edit box on it.
  void Make() {
    tabs_ = std::make_unique<PageControl>();
    tabs_->resize(345, 200);
    tabs_->addTab(new QWidget, QStringLiteral("Главная"));
    page_ = new LazyPage([this] {
      ++builds_;
      hidden_while_built_ = !page_->isVisible();
      auto* edit = new QLineEdit(page_);
      edit->setObjectName(QStringLiteral("Edit2"));
    });
    tabs_->addTab(page_, QStringLiteral("Скорость"));
  }
  QWidget* Strip() const {
    return test_support::Control(tabs_.get(), QStringLiteral("PageTabStrip"));
  }

 private slots:
  void init() {
    builds_ = 0;
    hidden_while_built_ = false;
  }
  void cleanup() { tabs_.reset(); }

  // A tab chosen while its page is not built yet, before the first paint where that can be,
  // reaches a built page.
  void ChosenTabShowsItsPageBuilt_data() {
    QTest::addColumn<Choice>("choice");
    QTest::newRow("by the program") << Choice::kProgram;
    QTest::newRow("by a click on its tab") << Choice::kMouse;
    QTest::newRow("by Ctrl+Tab") << Choice::kKeyboard;
    QTest::newRow("by an accessibility action") << Choice::kAccessibility;
  }
  void ChosenTabShowsItsPageBuilt() {
    QFETCH(Choice, choice);
    Make();
    tabs_->show();
    QVERIFY(!page_->IsBuilt());
    QVERIFY(!page_->findChild<QLineEdit*>());
    switch (choice) {
      case Choice::kProgram:
        tabs_->setCurrentIndex(1);
        break;
      case Choice::kMouse:
        QTest::mouseClick(Strip(), Qt::LeftButton, {}, tabs_->TabRect(1).center());
        break;
      case Choice::kKeyboard:
        // Keys reach a window once it is active, which it is not before the first paint.
        tabs_->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(tabs_.get()));
        QVERIFY(!page_->IsBuilt());
        QTest::keyClick(Strip(), Qt::Key_Tab, Qt::ControlModifier);
        break;
      case Choice::kAccessibility: {
        QAccessibleInterface* list = FindByRole(QAccessible::queryAccessibleInterface(tabs_.get()),
                                                QAccessible::PageTabList);
        QVERIFY(list);
        list->child(1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        break;
      }
    }
    QCOMPARE(tabs_->currentIndex(), 1);
    QCOMPARE(builds_, 1);
    QVERIFY(hidden_while_built_);
    QVERIFY(test_support::Control<QLineEdit>(page_, QStringLiteral("Edit2"))->isVisible());
  }

  // Built ahead of being shown, and never again: its controls are the same ones afterwards.
  void BuiltOnce() {
    Make();
    page_->Build();
    QVERIFY(page_->IsBuilt());
    QLineEdit* edit = test_support::Control<QLineEdit>(page_, QStringLiteral("Edit2"));
    QVERIFY(!edit->isVisible());
    tabs_->show();
    tabs_->setCurrentIndex(1);
    tabs_->setCurrentIndex(0);
    tabs_->setCurrentIndex(1);
    page_->Build();
    QCOMPARE(builds_, 1);
    QCOMPARE(page_->findChildren<QLineEdit*>(), QList<QLineEdit*>{edit});
    QVERIFY(edit->isVisible());
  }

  // A page that is not current stays unbuilt while the window is shown.
  void HiddenPageNotBuilt() {
    Make();
    tabs_->show();
    QVERIFY(QTest::qWaitForWindowExposed(tabs_.get()));
    QCOMPARE(builds_, 0);
  }
};

QTEST_MAIN(TestLazyPage)
#include "test_ui_lazy_page.moc"
