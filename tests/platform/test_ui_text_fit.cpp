// Controls sized to their own text follow their font, also a font set after they were laid out,
// and a control on a page not shown is sized as its page comes up.
#include <QCheckBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <memory>

#include "platform/ui/text_fit.h"

class TestTextFit : public QObject {
  Q_OBJECT

 private slots:
  void FollowsTheFont_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("minimum_width");
    QTest::newRow("label") << "label" << 0;
    QTest::newRow("check box") << "check box" << 0;
    QTest::newRow("label with a minimum width wider than its text") << "label" << 400;
  }
  void FollowsTheFont() {
    QFETCH(QString, kind);
    QFETCH(int, minimum_width);
    QWidget window;
    const QString text = QStringLiteral("Версия микропрограммы:");
    std::unique_ptr<QWidget> control;
    if (kind == u"label")
      control = std::make_unique<QLabel>(text, &window);
    else
      control = std::make_unique<QCheckBox>(text, &window);
    control->setMinimumWidth(minimum_width);
    platform::ui::SizeToText(control.get());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(control->size(), control->sizeHint().expandedTo(control->minimumSize()));

    QFont larger = control->font();
    larger.setPixelSize(QFontInfo(larger).pixelSize() * 2);
    window.setFont(larger);  // as a desktop's font reaches it, through its window
    const int text_width = QFontMetrics(larger).horizontalAdvance(text);
    QTRY_VERIFY(control->width() >= std::max(text_width, minimum_width));
    QTRY_VERIFY(control->height() >= QFontMetrics(larger).height());
  }

  // A label on a page not shown is measured when its page comes up, before it is drawn.
  void OnAHiddenPageSizedWhenShown() {
    QStackedWidget pages;
    pages.addWidget(new QWidget);
    auto* hidden_page = new QWidget;
    pages.addWidget(hidden_page);
    auto* label = new QLabel(QStringLiteral("Версия микропрограммы:"), hidden_page);
    platform::ui::SizeToText(label);
    pages.show();
    QVERIFY(QTest::qWaitForWindowExposed(&pages));
    pages.setCurrentIndex(1);
    QCOMPARE(label->size(), label->sizeHint());
  }
};

QTEST_MAIN(TestTextFit)
#include "test_ui_text_fit.moc"
