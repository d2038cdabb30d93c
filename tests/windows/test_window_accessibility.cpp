// Both programs' windows as a screen reader reads them: each window announced by its kind, every
// control with a name of its own and none twice side by side; the tuner's sliders that report
// what the window shows, check-list lines that are check boxes, the editor's bars named with
// their times, links that are links; the installer's step markers telling done from open in
// words, not by colour alone. The windows are the programs' own, as they create them.
#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "installer/step_marker.h"
#include "platform/ui/application.h"
#include "platform/ui/check_list.h"
#include "platform/ui/page_control.h"
#include "platform/ui/slider.h"
#include "tests/support/accessibility.h"
#include "tests/support/controls.h"
#include "tests/support/recording_desktop.h"
#include "tests/windows/windows_rig.h"
#include "tuner/registers/busy_editor.h"

using test_support::Control;

class TestWindowAccessibility : public QObject {
  Q_OBJECT
  std::unique_ptr<windows_test::WindowsRig> rig_;

  QWidget* Main() { return &rig_->Tuner().program->Main(); }
  QWidget* Shown(const QString& program, const QString& window) {
    QWidget* shown = rig_->Window(program, window);
    shown->show();
    if (!QTest::qWaitForWindowExposed(shown)) qWarning("%s not exposed", qPrintable(window));
    return shown;
  }
  void ShowTab(int tab) {
    Shown(QStringLiteral("tuner"), QStringLiteral("Form1"));
    Control<platform::ui::PageControl>(Main(), "PageControl1")->setCurrentIndex(tab);
  }
  static QAccessibleInterface* Accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
  }
  // The cadence editor opened from the busy-signal group's boxes, as its button opens it.
  tuner::CadenceEditor& OpenEditor(const QStringList& values = {"040", "070", "030", "045"}) {
    tuner::BusySignalGroup& busy = rig_->Tuner().program->Main().BusySignal();
    QLineEdit* boxes[] = {busy.MinToneEdit(), busy.MaxToneEdit(), busy.MinPauseEdit(),
                          busy.MaxPauseEdit()};
    for (int i = 0; i < 4; ++i) boxes[i]->setText(values[i]);
    rig_->Tuner().program->Editor().Open();
    if (!QTest::qWaitForWindowExposed(&rig_->Tuner().program->Editor()))
      qWarning("editor not exposed");
    return rig_->Tuner().program->Editor();
  }
  // A bar of the editor (-1) or one of its edges (0 the start, 1 the end).
  QAccessibleInterface* EditorSlider(const QString& bar, int edge) {
    QAccessibleInterface* whole =
        Accessible(Control<QWidget>(&rig_->Tuner().program->Editor(), bar));
    return edge < 0 ? whole : whole->child(edge);
  }
  QString MarkerName(const char* marker) {
    return Accessible(Control<QLabel>(&rig_->Installer().wizard, marker))->text(QAccessible::Name);
  }

 private slots:
  void init() { rig_ = std::make_unique<windows_test::WindowsRig>(); }
  void cleanup() { rig_.reset(); }

  void EveryWindowReadsWell_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("tab");
    // The tab chosen before the window is first shown: its page is built by that choice, the
    // others after the first paint.
    QTest::addColumn<bool>("chosen_first");
    for (int tab = 0; tab < 6; ++tab) {
      QTest::addRow("tuner: main window, tab %d", tab + 1) << "tuner"
                                                           << "Form1" << tab << false;
      QTest::addRow("tuner: main window, tab %d chosen before it was built", tab + 1)
          << "tuner"
          << "Form1" << tab << true;
    }
    QTest::newRow("tuner: modem selection dialog") << "tuner"
                                                   << "Form2" << -1 << false;
    QTest::newRow("tuner: credits window") << "tuner"
                                           << "Form3" << -1 << false;
    QTest::newRow("tuner: cadence editor") << "tuner"
                                           << "Form4" << -1 << false;
    QTest::newRow("installer: wizard") << "installer"
                                       << "Form1" << -1 << false;
    QTest::newRow("installer: licence") << "installer"
                                        << "Form2" << -1 << false;
    QTest::newRow("installer: firmware choice") << "installer"
                                                << "Form3" << -1 << false;
  }
  void EveryWindowReadsWell() {
    QFETCH(QString, program);
    QFETCH(QString, window);
    QFETCH(int, tab);
    QFETCH(bool, chosen_first);
    if (chosen_first)
      Control<platform::ui::PageControl>(Main(), "PageControl1")->setCurrentIndex(tab);
    QWidget* shown =
        program == u"tuner" && window == u"Form4" ? &OpenEditor() : Shown(program, window);
    if (tab >= 0) ShowTab(tab);
    // A step of every slider, so that the labels show the values the sliders must report.
    for (platform::ui::Slider* slider : shown->findChildren<platform::ui::Slider*>())
      if (slider->isVisible()) QTest::keyClick(slider, Qt::Key_Right);
    for (QWidget* bar : shown->findChildren<tuner::CadenceBarWidget*>()) {
      QTest::keyClick(bar, Qt::Key_Right);
      QTest::keyClick(bar, Qt::Key_Left, Qt::ShiftModifier);
    }
    const QStringList faults = test_support::AccessibilityFaults(shown);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }

  // A slider's value is what the window shows for its position: the value label of its group, or
  // the mark of the scale above the position.
  void SliderValueAsShown_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("slider");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("label");
    QTest::newRow("transmit level after a step")
        << 1 << "RxSlider1" << int(Qt::Key_Right) << "RxLabel1";
    QTest::newRow("transmit level at its left end")
        << 1 << "RxSlider1" << int(Qt::Key_Home) << "Label2";
    QTest::newRow("transmit level at its right end")
        << 1 << "RxSlider1" << int(Qt::Key_End) << "Label24";
    QTest::newRow("aggressiveness at its left end")
        << 1 << "RxSlider2" << int(Qt::Key_Home) << "RxLabel6";
    QTest::newRow("aggressiveness at its right end")
        << 1 << "RxSlider2" << int(Qt::Key_End) << "RxLabel7";
    QTest::newRow("noise detector at its right end")
        << 1 << "RxSlider3" << int(Qt::Key_End) << "RxLabel10";
    QTest::newRow("tone dialing after a step")
        << 5 << "RxSlider4" << int(Qt::Key_Left) << "RxLabel12";
  }
  void SliderValueAsShown() {
    QFETCH(int, tab);
    QFETCH(QString, slider);
    QFETCH(int, key);
    QFETCH(QString, label);
    ShowTab(tab);
    auto* control = Control<platform::ui::Slider>(Main(), slider);
    QTest::keyClick(control, Qt::Key(key));
    const QString shown = Control<QLabel>(Main(), label)->text();
    QAccessibleInterface* accessible = Accessible(control);
    QCOMPARE(accessible->text(QAccessible::Value), shown);
    QCOMPARE(accessible->valueInterface()->currentValue().toDouble(), shown.toDouble());
  }

  // The scale's middle mark is the value at the middle position.
  void LineAdaptationMiddle() {
    ShowTab(1);
    auto* slider = Control<platform::ui::Slider>(Main(), "RxSlider2");
    slider->SetValue(5);
    QCOMPARE(Accessible(slider)->text(QAccessible::Value),
             Control<QLabel>(Main(), "RxLabel8")->text());
  }

  // A screen reader moves a slider as the user does: the group shows the new value.
  void SliderMovedByAccessibility() {
    ShowTab(1);
    auto* slider = Control<platform::ui::Slider>(Main(), "RxSlider1");
    QAccessibleInterface* accessible = Accessible(slider);
    const double before = accessible->valueInterface()->currentValue().toDouble();
    accessible->actionInterface()->doAction(QAccessibleActionInterface::increaseAction());
    QCOMPARE(accessible->valueInterface()->currentValue().toDouble(), before + 1);
    QCOMPARE(Control<QLabel>(Main(), "RxLabel1")->text(), accessible->text(QAccessible::Value));
  }

  // A line of a check list is a check box named by its bit; its toggle action checks it, as a
  // click on its box does, and the state follows.
  void CheckListLineToggles_data() {
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("name");
    QTest::newRow("a bit named after the others") << "CheckListBox1" << 3 << "Бит 3: not used";
    QTest::newRow("its namesake") << "CheckListBox1" << 4 << "Бит 4: not used";
    QTest::newRow("the second list") << "CheckListBox2" << 7 << "Бит 7: disabled";
  }
  void CheckListLineToggles() {
    QFETCH(QString, list);
    QFETCH(int, line);
    QFETCH(QString, name);
    ShowTab(2);
    auto* bits = Control<platform::ui::CheckList>(Main(), list);
    QAccessibleInterface* item = Accessible(bits)->child(line);
    QCOMPARE(item->text(QAccessible::Name), name);
    QCOMPARE(item->role(), QAccessible::CheckBox);
    QVERIFY(item->state().checkable);
    QVERIFY(!item->state().checked);
    item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(bits->Checked(line));
    QVERIFY(item->state().checked);
    item->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    QVERIFY(!bits->Checked(line));
  }

  // Once the firmware is known the gating fills the option lists again (at a start with the
  // version stored, and after every identification): each line still names its bit, the five
  // "Not used" of one list too, and the tab reads well.
  void OptionBitsNamedAfterGating_data() {
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("name");
    QTest::newRow("or1, the second list") << "or1"
                                          << "CheckListBox2" << 4 << "Бит 4: Not used";
    QTest::newRow("13ab, the first list") << "13ab"
                                          << "CheckListBox1" << 3 << "Бит 3: Test";
    QTest::newRow("28a: lists D and Q") << "28a"
                                        << "CheckListBox1" << 4 << "Бит 4: Test";
  }
  void OptionBitsNamedAfterGating() {
    QFETCH(QString, version);
    QFETCH(QString, list);
    QFETCH(int, line);
    QFETCH(QString, name);
    tuner::MainWindow& main = rig_->Tuner().program->Main();  // on the tuner's own hive
    tuner::WriteSetting(tuner::kVersion, version);
    main.SetUpFromSettings();
    ShowTab(2);
    QCOMPARE(Accessible(Control<QWidget>(Main(), list))->child(line)->text(QAccessible::Name),
             name);
    const QStringList faults = test_support::AccessibilityFaults(Main());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
  }

  // The lists are named by their registers' labels, the second one after the gating too.
  void CheckListsNamedByTheirRegisters() {
    ShowTab(2);
    QCOMPARE(Accessible(Control<QWidget>(Main(), "CheckListBox1"))->text(QAccessible::Name),
             QStringLiteral("S216"));
    QCOMPARE(Accessible(Control<QWidget>(Main(), "CheckListBox2"))->text(QAccessible::Name),
             Control<QLabel>(Main(), "Label5")->text());
  }

  // Each box of the busy-signal group is named by its caption, not by the group.
  void EditBoxesNamedByTheirCaptions_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("caption");
    QTest::newRow("S203") << "Edit2"
                          << "Label10";
    QTest::newRow("S207") << "Edit6"
                          << "Label14";
    QTest::newRow("init string") << "Edit1"
                                 << "Label3";
  }
  void EditBoxesNamedByTheirCaptions() {
    QFETCH(QString, box);
    QFETCH(QString, caption);
    ShowTab(0);
    QCOMPARE(Accessible(Control<QLineEdit>(Main(), box))->text(QAccessible::Name),
             Control<QLabel>(Main(), caption)->text());
  }

  // The editor's picture button says what it opens, to a screen reader and in its tool tip.
  void PictureButtonNamed() {
    ShowTab(0);
    auto* button = Control<QAbstractButton>(Main(), "LMD3DEffectButton1");
    QCOMPARE(Accessible(button)->text(QAccessible::Name),
             QStringLiteral("Редактор сигнала \"Занято\""));
    QCOMPARE(button->toolTip(), Accessible(button)->text(QAccessible::Name));
  }

  // The bars are named with the times the labels below show.
  void EditorBarsNamedWithTheirTimes() {
    OpenEditor();
    QCOMPARE(EditorSlider("LMDShapeControl1", -1)->text(QAccessible::Name),
             QStringLiteral("Длительность гудка: от 400 до 700"));
    QCOMPARE(EditorSlider("LMDShapeControl2", -1)->text(QAccessible::Name),
             QStringLiteral("Длительность паузы: от 300 до 450"));
  }

  // Each bar is a slider whose value is its end, and holds its two edges as sliders named by
  // their captions: values as the labels show them, ranges as far as the pointer reaches.
  void EditorBarsAreSliders_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("edge");
    QTest::addColumn<QString>("name");
    QTest::addColumn<double>("value");
    QTest::addColumn<double>("minimum");
    QTest::addColumn<double>("maximum");
    QTest::newRow("tone bar: its end")
        << "LMDShapeControl1" << -1 << "Длительность гудка: от 400 до 700" << 700.0 << 400.0
        << 3680.0;
    QTest::newRow("tone start, a unit short of its end")
        << "LMDShapeControl1" << 0 << "Минимальное время сигнала:" << 400.0 << 0.0 << 690.0;
    QTest::newRow("tone end, from its start to the last pixel")
        << "LMDShapeControl1" << 1 << "Максимальное время сигнала:" << 700.0 << 400.0 << 3680.0;
    QTest::newRow("pause start") << "LMDShapeControl2" << 0 << "Минимальное время паузы" << 300.0
                                 << 0.0 << 440.0;
    QTest::newRow("pause end") << "LMDShapeControl2" << 1 << "Максимальное время паузы" << 450.0
                               << 300.0 << 3680.0;
  }
  void EditorBarsAreSliders() {
    QFETCH(QString, bar);
    QFETCH(int, edge);
    QFETCH(QString, name);
    QFETCH(double, value);
    QFETCH(double, minimum);
    QFETCH(double, maximum);
    OpenEditor();
    QAccessibleInterface* slider = EditorSlider(bar, edge);
    QCOMPARE(slider->role(), QAccessible::Slider);
    QCOMPARE(slider->text(QAccessible::Name), name);
    QAccessibleValueInterface* numbers = slider->valueInterface();
    QVERIFY(numbers);
    QCOMPARE(numbers->currentValue().toDouble(), value);
    QCOMPARE(slider->text(QAccessible::Value), QString::number(value));
    QCOMPARE(numbers->minimumValue().toDouble(), minimum);
    QCOMPARE(numbers->maximumValue().toDouble(), maximum);
    QCOMPARE(numbers->minimumStepSize().toDouble(), 10.0);
  }

  // A screen reader moves an edge by its value or by a step: it goes as far as the pointer could
  // take it, and the label and the bar's name follow.
  void EditorEdgesMovedByAccessibility_data() {
    QTest::addColumn<QString>("bar");
    QTest::addColumn<int>("edge");
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("set");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("name");
    const QString none;
    QTest::newRow("tone start set earlier")
        << "LMDShapeControl1" << 0 << none << 200.0 << "RxLabel5"
        << "200"
        << "Длительность гудка: от 200 до 700";
    QTest::newRow("a value between units goes to the nearest")
        << "LMDShapeControl1" << 1 << none << 716.0 << "RxLabel6"
        << "720"
        << "Длительность гудка: от 400 до 720";
    QTest::newRow("pause end set past the window stops at its last pixel")
        << "LMDShapeControl2" << 1 << none << 5000.0 << "RxLabel8"
        << "3680"
        << "Длительность паузы: от 300 до 3680";
    QTest::newRow("pause start set past its end stops a unit short")
        << "LMDShapeControl2" << 0 << none << 900.0 << "RxLabel7"
        << "440"
        << "Длительность паузы: от 440 до 450";
    QTest::newRow("the bar's increase moves its end")
        << "LMDShapeControl1" << -1 << QAccessibleActionInterface::increaseAction() << 0.0
        << "RxLabel6"
        << "710"
        << "Длительность гудка: от 400 до 710";
    QTest::newRow("the start's decrease")
        << "LMDShapeControl1" << 0 << QAccessibleActionInterface::decreaseAction() << 0.0
        << "RxLabel5"
        << "390"
        << "Длительность гудка: от 390 до 700";
  }
  void EditorEdgesMovedByAccessibility() {
    QFETCH(QString, bar);
    QFETCH(int, edge);
    QFETCH(QString, action);
    QFETCH(double, set);
    QFETCH(QString, label);
    QFETCH(QString, shown);
    QFETCH(QString, name);
    tuner::CadenceEditor& editor = OpenEditor();
    QAccessibleInterface* slider = EditorSlider(bar, edge);
    if (action.isEmpty())
      slider->valueInterface()->setCurrentValue(set);
    else
      slider->actionInterface()->doAction(action);
    QCOMPARE(Control<QLabel>(&editor, label)->text(), shown);
    QCOMPARE(slider->text(QAccessible::Value), shown);
    QCOMPARE(EditorSlider(bar, -1)->text(QAccessible::Name), name);
  }

  // While the keys move a bar's start the reader's focus is on the start, and back on the bar
  // (whose value is the end) once they move the end; each reads the value the label shows.
  void EditorFocusFollowsTheKeys() {
    tuner::CadenceEditor& editor = OpenEditor();
    auto* tone = Control<tuner::CadenceBarWidget>(&editor, "LMDShapeControl1");
    tone->setFocus();
    QTRY_VERIFY(tone->hasFocus());
    QAccessibleInterface* bar = Accessible(tone);
    QVERIFY(!bar->focusChild());
    QTest::keyClick(tone, Qt::Key_Right, Qt::ShiftModifier);
    QAccessibleInterface* focused = bar->focusChild();
    QVERIFY(focused);
    QVERIFY(focused->state().focused);
    QCOMPARE(focused->text(QAccessible::Name), QStringLiteral("Минимальное время сигнала:"));
    QCOMPARE(focused->text(QAccessible::Value), QStringLiteral("410"));
    QTest::keyClick(tone, Qt::Key_Right);
    QVERIFY(!bar->focusChild());
    QCOMPARE(bar->text(QAccessible::Value), QStringLiteral("710"));
    QCOMPARE(Control<QLabel>(&editor, "RxLabel6")->text(), QStringLiteral("710"));
  }

  // A link is a link: it takes the focus, opens with Enter and is pressed by accessibility.
  void Links_data() {
    QTest::addColumn<QString>("link");
    QTest::newRow("beta-testers' site") << "Label20";
    QTest::newRow("maker's site") << "Label22";
  }
  void Links() {
    QFETCH(QString, link);
    ShowTab(4);
    auto* label = Control<QLabel>(Main(), link);
    QAccessibleInterface* accessible = Accessible(label);
    QCOMPARE(accessible->role(), QAccessible::Link);
    QCOMPARE(accessible->text(QAccessible::Name), label->text());
    QVERIFY(label->focusPolicy() & Qt::TabFocus);
    QTest::keyClick(label, Qt::Key_Return);
    QCOMPARE(rig_->Tuner().opener.opened, QStringList{label->text()});
    accessible->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QCOMPARE(rig_->Tuner().opener.opened, QStringList({label->text(), label->text()}));
  }

  // Open or done is said in words and shown by a tick, not only by red and green.
  void StepMarkersSayTheirState() {
    QCOMPARE(MarkerName("RxLabel1"), QStringLiteral("Шаг 1 не выполнен"));
    QCOMPARE(MarkerName("RxLabel4"), QStringLiteral("Шаг 4 выполнен"));
    const int open_width =
        Control<QLabel>(&rig_->Installer().wizard, "RxLabel1")->sizeHint().width();
    rig_->Installer().AcceptLicence();
    QCOMPARE(MarkerName("RxLabel1"), QStringLiteral("Шаг 1 выполнен"));
    QVERIFY(Control<installer::StepMarker>(&rig_->Installer().wizard, "RxLabel1")->Done());
    QCOMPARE(MarkerName("RxLabel2"), QStringLiteral("Шаг 2 не выполнен"));
    // The tick beside the number lies within the marker, left of the step's button.
    const QLabel* marker = Control<QLabel>(&rig_->Installer().wizard, "RxLabel1");
    QVERIFY(marker->width() >= open_width);
    QVERIFY(marker->geometry().right() <
            Control<QWidget>(&rig_->Installer().wizard, "BitBtn1")->x());
  }
};

int main(int argc, char** argv) {
  test_support::RecordingBoxes boxes;  // what an escaping error would show
  platform::ui::Application app(argc, argv, QStringLiteral("VYRO"), boxes);
  TestWindowAccessibility test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_window_accessibility.moc"
