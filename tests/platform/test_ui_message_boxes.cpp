#include <QAbstractButton>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"
#include "tests/support/desktop_font.h"
#include "tests/support/recording_desktop.h"

using test_support::RecordingBoxes;

class TestMessageBoxes : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { platform::ui::SetApplicationTitle(QString()); }

  // Each box carries the title in force when it was shown, and the two kinds stay apart.
  void RecordsKindTextAndCaption() {
    RecordingBoxes boxes;
    platform::ui::SetApplicationTitle(QStringLiteral("VYRO"));
    boxes.ShowMessage(QStringLiteral("Пожалуйста перезапустите программу"));
    boxes.ShowError(QStringLiteral("Invalid port number (COM0)"));
    platform::ui::SetApplicationTitle(QStringLiteral("Other"));
    boxes.ShowMessage(QString());
    QCOMPARE(boxes.boxes.size(), 3);
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Kind::kMessage);
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("VYRO"));
    QCOMPARE(boxes.boxes[1].kind, RecordingBoxes::Kind::kError);
    QCOMPARE(boxes.boxes[1].caption, QStringLiteral("VYRO"));
    QCOMPARE(boxes.boxes[2].caption, QStringLiteral("Other"));
    QCOMPARE(boxes.Messages(), QStringList({"Пожалуйста перезапустите программу", QString()}));
    QCOMPARE(boxes.Errors(), QStringList{"Invalid port number (COM0)"});
  }

  // The real question: Russian buttons whatever translation is loaded, and "Нет" the default, so
  // that Enter declines.
  void QuestionDeclinesOnEnter() {
    QStringList buttons;
    QString default_button;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      for (QAbstractButton* button : box->buttons()) buttons << button->text();
      if (box->defaultButton()) default_button = box->defaultButton()->text();
      QTest::keyClick(box, Qt::Key_Return);
    });
    platform::ui::ShownBoxes shown;
    QVERIFY(!shown.AskYesNo(QStringLiteral("Поискать модем?")));
    buttons.sort();
    QCOMPARE(buttons, QStringList({"Да", "Нет"}));
    QCOMPARE(default_button, QStringLiteral("Нет"));
  }

  // A box is in the windows' form font, also where a desktop has set a font of its own for the
  // application and for boxes, labels and buttons.
  void BoxesInTheFormFont() {
    test_support::DesktopFont desktop(QFont(QStringLiteral("Serif"), 14));
    QList<QFont> fonts;
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      QVERIFY(box);
      for (const QWidget* part : box->findChildren<QWidget*>())
        if (qobject_cast<const QLabel*>(part) || qobject_cast<const QAbstractButton*>(part))
          fonts << part->font();
      box->accept();
    });
    platform::ui::ShownBoxes().ShowMessage(QStringLiteral("Пожалуйста перезапустите программу"));
    QVERIFY(!fonts.isEmpty());
    const QFontInfo form(platform::ui::FormFont());
    for (const QFont& font : fonts) {
      QCOMPARE(QFontInfo(font).family(), form.family());
      QCOMPARE(QFontInfo(font).pixelSize(), form.pixelSize());
    }
  }
};

QTEST_MAIN(TestMessageBoxes)
#include "test_ui_message_boxes.moc"
