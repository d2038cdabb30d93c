// The installer's windows as a screen reader reads them: each announced by its kind, every control
// with a name of its own and none twice side by side, and the step markers telling done from open
// in words, not by colour alone.
#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <memory>

#include "installer/wizard_window.h"
#include "platform/ui/application.h"
#include "tests/installer/installer_rig.h"
#include "tests/support/accessibility.h"
#include "tests/support/recording_desktop.h"

using installer_test::Control;

class TestWindowAccessibility : public QObject {
  Q_OBJECT
  std::unique_ptr<installer_test::InstallerRig> rig_;

  QString MarkerName(const char* marker) {
    return QAccessible::queryAccessibleInterface(Control<QLabel>(&rig_->wizard, marker))
        ->text(QAccessible::Name);
  }

 private slots:
  void init() { rig_ = std::make_unique<installer_test::InstallerRig>(); }
  void cleanup() { rig_.reset(); }

  void EveryWindowReadsWell_data() {
    QTest::addColumn<QString>("window");
    QTest::newRow("wizard") << QStringLiteral("Form1");
    QTest::newRow("licence") << QStringLiteral("Form2");
    QTest::newRow("firmware choice") << QStringLiteral("Form3");
  }
  void EveryWindowReadsWell() {
    QFETCH(QString, window);
    QWidget* shown = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == window) shown = w;
    QVERIFY(shown);
    shown->show();
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList faults = test_support::AccessibilityFaults(shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }

  // Open or done is said in words and shown by a tick, not only by red and green.
  void StepMarkersSayTheirState() {
    QCOMPARE(MarkerName("RxLabel1"), QStringLiteral("Шаг 1 не выполнен"));
    QCOMPARE(MarkerName("RxLabel4"), QStringLiteral("Шаг 4 выполнен"));
    const int open_width = Control<QLabel>(&rig_->wizard, "RxLabel1")->sizeHint().width();
    rig_->AcceptLicence();
    QCOMPARE(MarkerName("RxLabel1"), QStringLiteral("Шаг 1 выполнен"));
    QVERIFY(Control<installer::StepMarker>(&rig_->wizard, "RxLabel1")->Done());
    QCOMPARE(MarkerName("RxLabel2"), QStringLiteral("Шаг 2 не выполнен"));
    // The tick beside the number lies within the marker, left of the step's button.
    const QLabel* marker = Control<QLabel>(&rig_->wizard, "RxLabel1");
    QVERIFY(marker->width() >= open_width);
    QVERIFY(marker->geometry().right() < Control<QWidget>(&rig_->wizard, "BitBtn1")->x());
  }
};

int main(int argc, char** argv) {
  test_support::RecordingBoxes boxes;  // what an escaping error would show
  platform::ui::Application app(argc, argv, QStringLiteral("fwsetup"), boxes);
  TestWindowAccessibility test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_accessibility.moc"
