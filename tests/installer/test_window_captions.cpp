// The installer's three windows in the one form font, and no caption cut or covered.
#include <QApplication>
#include <QFontInfo>
#include <QTest>
#include <memory>

#include "platform/ui/application.h"
#include "tests/installer/installer_rig.h"
#include "tests/support/captions.h"

namespace {

QWidget* Window(const QString& name) {
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->objectName() == name) return window;
  return nullptr;
}

}  // namespace

class TestWindowCaptions : public QObject {
  Q_OBJECT
  std::unique_ptr<installer_test::InstallerRig> rig_;

 private slots:
  void init() { rig_ = std::make_unique<installer_test::InstallerRig>(); }
  void cleanup() { rig_.reset(); }

  void Whole_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("wizard") << QStringLiteral("Form1");
    QTest::newRow("licence") << QStringLiteral("Form2");
    QTest::newRow("firmware choice") << QStringLiteral("Form3");
  }
  // The window's font is the form font; controls keep its family (the step markers and step
  // buttons are larger on purpose). Every caption is whole and uncovered.
  void Whole() {
    QFETCH(QString, window);
    QWidget* shown = Window(window);
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QFontInfo form(platform::ui::FormFont());
    QCOMPARE(QFontInfo(shown->font()).family(), form.family());
    QCOMPARE(QFontInfo(shown->font()).pixelSize(), form.pixelSize());
    for (const QWidget* widget : shown->findChildren<QWidget*>())
      QVERIFY2(QFontInfo(widget->font()).family() == form.family(),
               qPrintable(widget->objectName()));
    const QStringList faults = test_support::CaptionFaults(shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }
};

int main(int argc, char** argv) {
  platform::ui::Application app(argc, argv, QStringLiteral("fwsetup"));
  TestWindowCaptions test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_captions.moc"
