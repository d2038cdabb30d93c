#include <QFontInfo>
#include <QRawFont>
#include <QTest>
#include <QTimer>

#include "platform/error.h"
#include "platform/ui/application.h"
#include "platform/ui/font_fit.h"
#include "platform/ui/message_boxes.h"
#include "tests/support/desktop_font.h"
#include "tests/support/recording_desktop.h"

namespace {

// An object whose event handler lets an exception escape, as a handler connected without the
// guard would.
class Throwing : public QObject {
 public:
  int handled = 0;
  bool event(QEvent* event) override {
    if (event->type() != QEvent::User) return QObject::event(event);
    ++handled;
    throw platform::Error(QStringLiteral("Failed to set data for 'version'"));
  }
};

}  // namespace

class TestApplication : public QObject {
  Q_OBJECT
  test_support::RecordingBoxes& boxes_;

 public:
  // `boxes`: the ones the application object shows its errors in.
  explicit TestApplication(test_support::RecordingBoxes& boxes) : boxes_(boxes) {}

 private slots:
  void init() { boxes_.boxes.clear(); }

  void TitleAndFont() {
    QCOMPARE(platform::ui::ApplicationTitle(), QStringLiteral("VYRO"));
    QCOMPARE(QApplication::font().family(), platform::ui::FormFont().family());
    QCOMPARE(QApplication::font().pixelSize(), 11);
  }

  // The layout's family is taken at the layout's size without being measured: measured, its
  // letters would give every size of the forms as it is.
  void LayoutFamilyNeedsNoFitting() {
    QFont font(platform::ui::kLayoutFamily);
    font.setPixelSize(11);
    if (QFontInfo(font).family() != platform::ui::kLayoutFamily)
      QSKIP("the layout's family is not installed");
    for (int pixels = 8; pixels <= 40; ++pixels) {
      font.setPixelSize(pixels);
      const QRawFont raw = QRawFont::fromFont(font);
      double advance = 0;
      for (const QPointF& glyph : raw.advancesForGlyphIndexes(
               raw.glyphIndexesForString(platform::ui::kWidthSample), QRawFont::UseDesignMetrics))
        advance += glyph.x();
      QCOMPARE(platform::ui::FittingPixelSize(pixels, advance / pixels), pixels);
    }
    QCOMPARE(platform::ui::FormFont().pixelSize(), 11);
  }

  // A desktop that sets its own font as the application's once the program runs (qt6ct does)
  // leaves the form font in place: Qt's own dialogs keep matching the windows.
  void FontStaysTheFormFont() {
    test_support::DesktopFont desktop(QFont(QStringLiteral("Serif"), 14));
    QCOMPARE(QApplication::font(), platform::ui::FormFont());
  }

  // The last net: an exception escaping an event handler is logged and reaches the error box once
  // the delivery is over, and the program goes on dispatching, whether the event is sent or
  // posted.
  void NotifyCatches_data() {
    QTest::addColumn<bool>("posted");
    QTest::newRow("sent") << false;
    QTest::newRow("posted, through the loop") << true;
  }
  void NotifyCatches() {
    QFETCH(bool, posted);
    Throwing target;
    QTest::ignoreMessage(QtWarningMsg,
                         "An event handler let an error escape: Failed to set data for 'version'");
    if (posted) {
      QCoreApplication::postEvent(&target, new QEvent(QEvent::User));
      QTRY_COMPARE(target.handled, 1);
    } else {
      QEvent event(QEvent::User);
      QCOMPARE(QCoreApplication::sendEvent(&target, &event), false);
      QCOMPARE(target.handled, 1);
      QVERIFY(boxes_.boxes.isEmpty());  // not inside the delivery
    }
    QTRY_COMPARE(boxes_.Errors(), QStringList{"Failed to set data for 'version'"});
    QCOMPARE(boxes_.boxes.first().caption, QStringLiteral("VYRO"));

    // Still running: a timer fires afterwards.
    bool fired = false;
    QTimer::singleShot(0, [&] { fired = true; });
    QTRY_VERIFY(fired);
  }

  void NotifyPassesOrdinaryEvents() {
    Throwing target;
    QEvent event(QEvent::None);
    QCoreApplication::sendEvent(&target, &event);
    QCOMPARE(target.handled, 0);
    QVERIFY(boxes_.boxes.isEmpty());
  }
};

// The application object must be ours for its notify() to be the one in force.
int main(int argc, char** argv) {
  test_support::RecordingBoxes boxes;
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"), boxes);
  TestApplication test(boxes);
  return QTest::qExec(&test, argc, argv);
}

#include "test_ui_application.moc"
