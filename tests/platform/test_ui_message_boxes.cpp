#include <QTest>

#include "platform/ui/application.h"
#include "platform/ui/message_boxes.h"

using platform::ui::RecordingBoxes;

class TestMessageBoxes : public QObject {
  Q_OBJECT

 private slots:
  void cleanup() { platform::ui::SetApplicationTitle(QString()); }

  // Each box carries the title in force when it was shown, and the two kinds stay apart.
  void RecordsKindTextAndCaption() {
    RecordingBoxes boxes;
    platform::ui::ScopedBoxes scoped(boxes);
    platform::ui::SetApplicationTitle(QStringLiteral("VYRO"));
    platform::ui::Boxes().ShowMessage(QStringLiteral("Пожалуйста перезапустите программу"));
    platform::ui::Boxes().ShowError(QStringLiteral("Invalid port number (COM0)"));
    platform::ui::SetApplicationTitle(QStringLiteral("Other"));
    platform::ui::Boxes().ShowMessage(QString());
    QCOMPARE(boxes.boxes.size(), 3);
    QCOMPARE(boxes.boxes[0].kind, RecordingBoxes::Kind::kMessage);
    QCOMPARE(boxes.boxes[0].caption, QStringLiteral("VYRO"));
    QCOMPARE(boxes.boxes[1].kind, RecordingBoxes::Kind::kError);
    QCOMPARE(boxes.boxes[1].caption, QStringLiteral("VYRO"));
    QCOMPARE(boxes.boxes[2].caption, QStringLiteral("Other"));
    QCOMPARE(boxes.Messages(), QStringList({"Пожалуйста перезапустите программу", QString()}));
    QCOMPARE(boxes.Errors(), QStringList{"Invalid port number (COM0)"});
  }

  // Scopes nest: leaving the inner one puts the outer recorder back in force.
  void ScopesNest() {
    RecordingBoxes outer;
    RecordingBoxes inner;
    platform::ui::ScopedBoxes outer_scope(outer);
    {
      platform::ui::ScopedBoxes inner_scope(inner);
      QCOMPARE(&platform::ui::Boxes(), static_cast<platform::ui::MessageBoxes*>(&inner));
      platform::ui::Boxes().ShowError(QStringLiteral("inner"));
    }
    QCOMPARE(&platform::ui::Boxes(), static_cast<platform::ui::MessageBoxes*>(&outer));
    platform::ui::Boxes().ShowError(QStringLiteral("outer"));
    QCOMPARE(inner.Errors(), QStringList{"inner"});
    QCOMPARE(outer.Errors(), QStringList{"outer"});
  }
};

QTEST_GUILESS_MAIN(TestMessageBoxes)
#include "test_ui_message_boxes.moc"
