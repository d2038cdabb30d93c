/*
 * Drives the modem selection dialog against a temporary registry hive, recorded message boxes and
 * a real main window. A test usually writes modem keys as REGEDIT4 text, has the dialog created,
 * operates its controls by object name, then checks the stored settings, the boxes shown and the
 * counts kept by the two callbacks. The fixture state is rebuilt before and torn down after every
 * test function and data row, so rows do not influence each other. The hive has to be written
 * before the dialog's creation step, because that step takes the modem list.
 */
#include <QFile>
#include <QTest>
#include <QWindow>
#include <memory>

#include "platform/error.h"
#include "platform/registry/registry.h"
#include "tests/support/controls.h"
#include "tests/support/recording_desktop.h"
#include "tests/support/test_env.h"
#include "tuner/core/modems/modem_class.h"
#include "tuner/core/store/settings_store.h"
#include "tuner/selection/modem_search_offer.h"
#include "tuner/selection/modem_selection_dialog.h"

using test_support::Control;

using platform::registry::Access;
using platform::registry::Key;

namespace {

// Both keys are computed during static initialisation, so ModemClassKey must work without relying
// on globals of other source files. They start with a backslash, which lets ClassHive append them
// straight to the root name.
const QString kNtKey = tuner::ModemClassKey(QStringLiteral("Windows NT"));
const QString k95Key = tuner::ModemClassKey(QStringLiteral("Windows 95"));

// Instance keys below `class_key`; an empty model leaves the key without "Model".
QByteArray ClassHive(const QString& class_key, const QStringList& names,
                     const QStringList& models) {
  // Names and models are paired by index, so `models` needs at least as many entries as `names`.
  // Texts go in unescaped: a quote or backslash in a model would change the meaning of the line.
  QByteArray text = "REGEDIT4\n\n";
  for (qsizetype i = 0; i < names.size(); ++i) {
    text += "[HKEY_LOCAL_MACHINE" + class_key.toUtf8() + "\\" + names[i].toUtf8() + "]\n";
    if (!models[i].isEmpty()) text += "\"Model\"=\"" + models[i].toUtf8() + "\"\n";
    text += "\n";
  }
  // With no names only the header is returned, which gives a valid hive that has no class key at
  // all.
  return text;
}

// Counts from zero: Numbered("M", 3) gives M0, M1, M2, matching the numbering of InstanceNames.
QStringList Numbered(const char* prefix, int count) {
  QStringList out;
  for (int i = 0; i < count; ++i) out << QString::fromLatin1(prefix) + QString::number(i);
  return out;
}

// Uses the program's own naming function, so the hive's subkeys carry exactly the names that the
// listing looks up.
QStringList InstanceNames(int count) {
  QStringList out;
  for (int i = 0; i < count; ++i) out << tuner::InstanceKeyName(i);
  return out;
}

// Lines in display order; an empty combo box gives an empty list, while an entry without text
// still counts as one empty line.
QStringList Lines(const QComboBox* combo) {
  QStringList out;
  for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
  return out;
}

}  // namespace

class TestModemSelectionDialog : public QObject {
  Q_OBJECT
  std::unique_ptr<test_support::TempHive> hive_;
  // The dialog receives this object by reference, so it has to outlive dialog_.
  std::unique_ptr<test_support::RecordingBoxes> boxes_;
  std::unique_ptr<QWidget> main_;
  std::unique_ptr<tuner::ModemSelectionDialog> dialog_;
  // Number of calls of the dialog's first callback; Creation expects one for each stored setting
  // of path and port.
  int setups_ = 0;
  int closings_ = 0;
  // Copies of the recorded boxes taken inside the closing callback. Comparing them with the final
  // records shows which boxes came before closing, an order the final records alone cannot prove.
  QStringList messages_at_closing_;
  QStringList errors_at_closing_;
  QByteArray platform_;
  // Kept apart from the value so that a variable set to an empty text is put back as set, not
  // removed.
  bool had_platform_ = false;

  // Only constructs the dialog; the creation step is left to the caller, so WindowAsCreated can
  // look at the state before it. The callbacks capture the fixture and write into its fields.
  tuner::ModemSelectionDialog* Dialog() {
    dialog_ = std::make_unique<tuner::ModemSelectionDialog>(
        main_.get(), *boxes_, [this] { ++setups_; },
        [this] {
          ++closings_;
          messages_at_closing_ = boxes_->Messages();
          errors_at_closing_ = boxes_->Errors();
        },
        test_support::NoMachinePorts());
    return dialog_.get();
  }
  // Runs the creation step too, so hive contents, settings and platform must be in place before
  // this call.
  tuner::ModemSelectionDialog* Created() {
    Dialog()->Create();
    return dialog_.get();
  }
  // With both path and port stored, creation leaves the dialog hidden and the main window enabled.
  // Tests that need this start call it before Created().
  void StoreChoice() {
    tuner::WriteSetting(tuner::kPath, kNtKey + "\\0000");
    tuner::WriteSetting(tuner::kPort, QStringLiteral("2"));
  }

 private slots:
  // Qt Test calls this before each test function and each data row. The platform variable is
  // removed so that a value from the developer's environment cannot choose another class key.
  void init() {
    had_platform_ = qEnvironmentVariableIsSet("VYRO_PLATFORM");
    platform_ = qgetenv("VYRO_PLATFORM");
    qunsetenv("VYRO_PLATFORM");
    hive_ = std::make_unique<test_support::TempHive>();
    boxes_ = std::make_unique<test_support::RecordingBoxes>();
    main_ = std::make_unique<QWidget>();
    // Showing the main window gives it a window handle, which AboveTheMainWindow compares with the
    // dialog's transient parent.
    main_->show();
    // One fixture object serves all rows, so counts left from the previous row would otherwise add
    // up.
    setups_ = closings_ = 0;
    messages_at_closing_.clear();
    errors_at_closing_.clear();
  }
  // Runs after a failed test as well, so the environment is restored in any case. The dialog goes
  // first because it was given the main window and the boxes.
  void cleanup() {
    dialog_.reset();
    main_.reset();
    boxes_.reset();
    hive_.reset();
    if (had_platform_)
      qputenv("VYRO_PLATFORM", platform_);
    else
      qunsetenv("VYRO_PLATFORM");
  }

  void WindowAsCreated() {
    tuner::ModemSelectionDialog* d = Dialog();
    QVERIFY(!d->isVisible());
    QCOMPARE(d->windowTitle(), QStringLiteral("Установка"));
    QVERIFY(d->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(d->windowType(), Qt::Tool);
    QCOMPARE(d->size(), QSize(435, 144));
    // The controls as they are built, when the window is first shown or before.
    QVERIFY(!d->findChild<QComboBox*>());
    // Building the controls does not need the window to be shown; the checks below work on a
    // dialog that is still hidden.
    d->BuildControls();
    QCOMPARE(d->findChild<QComboBox*>("ComboBox1")->geometry().topLeft(), QPoint(16, 32));
    QCOMPARE(d->findChild<QComboBox*>("ComboBox1")->width(), 401);
    QVERIFY(!Control<QComboBox>(d, "ComboBox1")->isEditable());
    QCOMPARE(d->findChild<QPushButton*>("Button1")->geometry(), QRect(112, 112, 225, 25));
    QCOMPARE(Control<QPushButton>(d, "Button1")->text(),
             QStringLiteral("Сделать выбранный модем - текущим"));
    QCOMPARE(Control<QLabel>(d, "Label1")->text(),
             QStringLiteral("Выберите пожалуйста установленный модем:"));
    QCOMPARE(Control<QLabel>(d, "Label2")->text(),
             QStringLiteral("Выберите порт к которому подключен модем"));
    QCOMPARE(Control<QLabel>(d, "Label3")->text(), QStringLiteral("Выберите серию модема "));
    // COM1 stands at index 0 and COM18 at index 17, so a port's number is its index plus one. Save
    // relies on this relation.
    QStringList ports;
    for (int n = 1; n <= 18; ++n) ports << QStringLiteral("COM%1").arg(n);
    QCOMPARE(Lines(Control<QComboBox>(d, "ComboBox2")), ports);
    QCOMPARE(Lines(Control<QComboBox>(d, "ComboBox3")), QStringList({"KTRV1", "KTRV2", "Dashrel"}));
    // Nothing is preselected, and saving in this state stores 0 for both port and series, as a row
    // of Save shows.
    QCOMPARE(Control<QComboBox>(d, "ComboBox2")->currentIndex(), -1);
    QCOMPARE(Control<QComboBox>(d, "ComboBox3")->currentIndex(), -1);
  }

  void Creation_data() {
    QTest::addColumn<bool>("path");
    QTest::addColumn<bool>("port");
    QTest::addColumn<int>("setups");
    // The expected number of setup calls is the number of stored settings: 2, 1, 1 and 0.
    QTest::newRow("both stored: hidden") << true << true << 2;
    QTest::newRow("only path") << true << false << 1;
    QTest::newRow("only port") << false << true << 1;
    QTest::newRow("neither") << false << false << 0;
  }
  void Creation() {
    QFETCH(bool, path);
    QFETCH(bool, port);
    QFETCH(int, setups);
    if (path) tuner::WriteSetting(tuner::kPath, kNtKey + "\\0000");
    if (port) tuner::WriteSetting(tuner::kPort, QStringLiteral("1"));
    tuner::ModemSelectionDialog* d = Created();
    QCOMPARE(setups_, setups);
    // One missing setting is enough to show the dialog and disable the main window; only both
    // together keep it hidden.
    const bool chosen = path && port;
    QCOMPARE(d->isVisible(), !chosen);
    QCOMPARE(main_->isEnabled(), chosen);
    // The creation step asks nothing itself. Shown with no modem installed, the dialog offers the
    // search once on screen (declined here); hidden, it asks nothing.
    QVERIFY(boxes_->Questions().isEmpty());
    d->OfferSearchIfNoModem(tuner::OfferPlace::kFirstStart);
    if (chosen) {
      // An absent question cannot be waited for, so the event loop runs for 50 ms to give a
      // delayed one the chance to appear.
      QTest::qWait(50);
      QVERIFY(boxes_->Questions().isEmpty());
    } else {
      // The question arrives through the event loop after the call has returned, so the check is
      // repeated until it matches or times out.
      QTRY_COMPARE(boxes_->Questions(), QStringList{tuner::kSearchQuestion});
    }
    QVERIFY(boxes_->Messages().isEmpty() && boxes_->Errors().isEmpty());
  }

  void ClassKeyByPlatform_data() {
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<QString>("line");
    QTest::newRow("Windows 95 family") << QByteArray("Windows 95") << "modem of 95";
    QTest::newRow("NT family") << QByteArray("Windows NT") << "modem of NT";
    QTest::newRow("Win32s") << QByteArray("Win32s") << "modem of NT";
    // A default-constructed QByteArray is null, which the test takes as "leave the variable
    // unset"; an empty but non-null value would set it.
    QTest::newRow("not told: NT") << QByteArray() << "modem of NT";
  }
  void ClassKeyByPlatform() {
    QFETCH(QByteArray, platform);
    QFETCH(QString, line);
    // Both class keys hold a modem numbered 0000 with a different model, so the listed line tells
    // which key was read. The second text loses its first 10 characters, "REGEDIT4" and two line
    // breaks, since the header may stand only once.
    hive_->Write(ClassHive(k95Key, {"0000"}, {"modem of 95"}) +
                 ClassHive(kNtKey, {"0000"}, {"modem of NT"}).mid(10));
    if (!platform.isNull()) qputenv("VYRO_PLATFORM", platform);
    QCOMPARE(Lines(Control<QComboBox>(Created(), "ComboBox1")), QStringList{line});
  }

  // The list is taken by number up to the count of subkeys, and never creates a key.
  void Listing_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("models");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("three") << InstanceNames(3) << Numbered("M", 3) << Numbered("M", 3);
    // Past ten instances the numbers have two digits, so this row checks that 0010 follows 0009
    // and not 0001.
    QTest::newRow("twelve: 0010 and 0011 last")
        << InstanceNames(12) << Numbered("M", 12) << Numbered("M", 12);
    // Two subkeys mean that numbers 0 and 1 are tried. 0001 is missing and gives an empty line;
    // 0002 lies beyond the count, so "C" never appears.
    QTest::newRow("gap: 0001 empty, 0002 not listed")
        << QStringList{"0000", "0002"} << QStringList{"A", "C"} << QStringList{"A", ""};
    QTest::newRow("instance without Model")
        << QStringList{"0000", "0001"} << QStringList{"", "B"} << QStringList{"", "B"};
    QTest::newRow("no class key") << QStringList() << QStringList() << QStringList();
  }
  void Listing() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, models);
    QFETCH(QStringList, lines);
    hive_->Write(ClassHive(kNtKey, names, models));
    // Comparing the whole file before and after shows that looking up a missing number, as in the
    // gap row, leaves no new key behind.
    const QByteArray before = hive_->Read();
    tuner::ModemSelectionDialog* d = Created();
    QCOMPARE(Lines(Control<QComboBox>(d, "ComboBox1")), lines);
    // The first line is selected as soon as there is one, even when its text is empty; without
    // lines the index is -1.
    QCOMPARE(Control<QComboBox>(d, "ComboBox1")->currentIndex(), lines.isEmpty() ? -1 : 0);
    QCOMPARE(hive_->Read(), before);
  }

  // Listed by the creation step, also when the dialog stays hidden and its controls are built
  // only later.
  void ListedAlsoWhenHidden() {
    hive_->Write(ClassHive(kNtKey, InstanceNames(2), {"A", "B"}));
    StoreChoice();
    tuner::ModemSelectionDialog* d = Created();
    QVERIFY(!d->isVisible());
    // The hive changes between creation and the building of the controls. Seeing A and B
    // afterwards proves that the list was kept from creation and not read now.
    hive_->Write(ClassHive(kNtKey, {"0000"}, {"X"}));
    d->BuildControls();
    QCOMPARE(Lines(Control<QComboBox>(d, "ComboBox1")), QStringList({"A", "B"}));
    QCOMPARE(Control<QComboBox>(d, "ComboBox1")->currentIndex(), 0);
  }

  // "Модем": shown as listed at start, main window still usable.
  void ShowDoesNotReadAgain() {
    hive_->Write(ClassHive(kNtKey, {"0000"}, {"A"}));
    // The stored choice keeps creation from showing the dialog and disabling the main window, so
    // what is checked below comes from Show() alone.
    StoreChoice();
    tuner::ModemSelectionDialog* d = Created();
    hive_->Write(ClassHive(kNtKey, InstanceNames(2), {"X", "Y"}));
    d->Show();
    QVERIFY(d->isVisible());
    QVERIFY(main_->isEnabled());
    QCOMPARE(Lines(Control<QComboBox>(d, "ComboBox1")), QStringList{"A"});
    // Showing a dialog that is already visible must not hide it.
    d->Show();
    QVERIFY(d->isVisible());
  }

  // The `port` and `series` columns are list indexes and the texts are index plus one: index 2 is
  // stored as "3", 17 as "18", and -1, nothing selected, as "0".
  void Save_data() {
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<int>("modem");
    QTest::addColumn<int>("port");
    QTest::addColumn<int>("series");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("port_text");
    QTest::addColumn<QString>("klas");
    QTest::newRow("third modem, COM3, Dashrel")
        << QByteArray("Windows NT") << 2 << 2 << 2 << kNtKey + "\\0002"
        << "3"
        << "3";
    QTest::newRow("no port, no series: 0")
        << QByteArray("Windows NT") << 0 << -1 << -1 << kNtKey + "\\0000"
        << "0"
        << "0";
    QTest::newRow("Windows 95 family, COM18, KTRV1")
        << QByteArray("Windows 95") << 1 << 17 << 0 << k95Key + "\\0001"
        << "18"
        << "1";
  }
  void Save() {
    QFETCH(QByteArray, platform);
    QFETCH(int, modem);
    QFETCH(int, port);
    QFETCH(int, series);
    QFETCH(QString, path);
    QFETCH(QString, port_text);
    QFETCH(QString, klas);
    qputenv("VYRO_PLATFORM", platform);
    // The modems go below the class key of the row's platform, the same one the dialog picks from
    // the variable set above.
    const QString class_key = tuner::ModemClassKey(QString::fromLatin1(platform));
    hive_->Write(ClassHive(class_key, InstanceNames(3), {"A", "B", "C"}));
    // Two settings from an earlier choice are stored first; the list of value names below shows
    // that saving removes them.
    tuner::WriteSetting(tuner::kModem, QStringLiteral("KTRV2"));
    tuner::WriteSetting(tuner::kVersion, QStringLiteral("28a"));
    tuner::ModemSelectionDialog* d = Created();
    Control<QComboBox>(d, "ComboBox1")->setCurrentIndex(modem);
    Control<QComboBox>(d, "ComboBox2")->setCurrentIndex(port);
    Control<QComboBox>(d, "ComboBox3")->setCurrentIndex(series);
    QTest::mouseClick(Control<QPushButton>(d, "Button1"), Qt::LeftButton);

    QCOMPARE(tuner::ReadSetting(tuner::kPath), path);
    QCOMPARE(tuner::ReadSetting(tuner::kPort), port_text);
    QCOMPARE(tuner::ReadSetting(tuner::kKlas), klas);
    const auto store = Key::Open(QStringLiteral("\\SOFTWARE\\QELT"), Access::kRead);
    QVERIFY(store);
    // The comparison covers order as well as content: exactly these three values, in this
    // sequence, and nothing left over.
    QCOMPARE(store->ValueNames(), QStringList({"path", "port", "klas"}));
    QCOMPARE(closings_, 1);
    // The message was already recorded when the closing callback ran, so the user is told about
    // the restart before the program ends.
    QCOMPARE(messages_at_closing_, QStringList{tuner::kRestartMessage});
    QCOMPARE(boxes_->Messages(), QStringList{tuner::kRestartMessage});
    QVERIFY(!d->isVisible());
  }

  // From the keyboard: Enter saves wherever the focus is, as saving is the dialog's one action;
  // Escape closes it as its close box does, saving nothing.
  void Keys_data() {
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("saves");
    // Key_Return is the main Enter key and Key_Enter the one on the keypad; between them the two
    // rows cover both.
    QTest::newRow("Enter in the port list saves") << "ComboBox2" << int(Qt::Key_Return) << true;
    QTest::newRow("Enter on the save button saves") << "Button1" << int(Qt::Key_Enter) << true;
    QTest::newRow("Escape closes, saving nothing") << "ComboBox3" << int(Qt::Key_Escape) << false;
  }
  void Keys() {
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, saves);
    hive_->Write(ClassHive(kNtKey, {"0000"}, {"A"}));
    tuner::ModemSelectionDialog* d = Created();
    // Index 2 would be saved as "3". No port was stored before, so an empty setting after Escape
    // proves that nothing was written.
    Control<QComboBox>(d, "ComboBox2")->setCurrentIndex(2);
    // A widget gets keyboard focus only in the active window, so setFocus() has to wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(d));
    QWidget* target = Control<QWidget>(d, focus);
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));
    QVERIFY(!d->isVisible());
    QCOMPARE(closings_, saves ? 1 : 0);
    QCOMPARE(tuner::ReadSetting(tuner::kPort), saves ? QStringLiteral("3") : QString());
  }

  // The dialog stays above the main window on every platform, as its transient window (Wayland
  // ignores "stay on top"), while the main window it disables stays its own top-level window.
  void AboveTheMainWindow() {
    tuner::ModemSelectionDialog* d = Created();
    QVERIFY(d->isVisible());
    QVERIFY(d->windowHandle());
    QCOMPARE(d->windowHandle()->transientParent(), main_->windowHandle());
    // The link to the main window exists only between the window handles; as a widget the dialog
    // has no parent.
    QVERIFY(d->isWindow() && !d->parentWidget());
    QVERIFY(!main_->isEnabled());
    QVERIFY(d->isEnabled());
  }

  // Nothing listed: nothing to point `path` at, so nothing is stored and the program goes on.
  void SaveWithoutModemRefuses() {
    // The hive holds no modem, so the list is empty and no line is selected.
    tuner::ModemSelectionDialog* d = Created();
    QTest::mouseClick(Control<QPushButton>(d, "Button1"), Qt::LeftButton);
    QCOMPARE(boxes_->Messages(), QStringList{tuner::kNoModemListedMessage});
    QCOMPARE(closings_, 0);
    QVERIFY(d->isVisible());
    // The settings key itself must be absent, which is stricter than finding its values empty.
    QVERIFY(!Key::Open(QStringLiteral("\\SOFTWARE\\QELT"), Access::kRead));
  }

  // A store that cannot be written: no error, and the program still ends after the message.
  void SaveIntoStoreThatCannotBeWritten() {
    hive_->Write(ClassHive(kNtKey, {"0000"}, {"A"}));
    StoreChoice();
    tuner::ModemSelectionDialog* d = Created();
    d->Show();  // as "Модем" shows it
    // Index 5 stands for "6" while "2" is stored, so a write that got through would change the
    // file and fail the comparison below.
    Control<QComboBox>(d, "ComboBox2")->setCurrentIndex(5);
    // Write permission is taken away only now, because StoreChoice and the creation step come
    // first and the former has to write.
    QVERIFY(QFile::setPermissions(hive_->Path(), QFile::ReadOwner | QFile::ReadGroup));
    const QByteArray before = hive_->Read();
    QTest::mouseClick(Control<QPushButton>(d, "Button1"), Qt::LeftButton);
    QCOMPARE(hive_->Read(), before);
    QCOMPARE(boxes_->Messages(), QStringList{tuner::kRestartMessage});
    QVERIFY(boxes_->Errors().isEmpty());
    QCOMPARE(closings_, 1);
  }

  // An error of the store reaches the error box after the restart message and before the
  // closing sequence ends the program, while a box can still be answered.
  void SaveErrorShownBeforeClosing() {
    hive_->Write(ClassHive(kNtKey, {"0000"}, {"A"}));
    tuner::ModemSelectionDialog* d = Created();
    // The key line lacks its closing bracket, so the file cannot be parsed. It replaces the good
    // one only after creation, which leaves modem A listed and selected for the save.
    const QByteArray broken = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\n";
    hive_->Write(broken);
    QTest::mouseClick(Control<QPushButton>(d, "Button1"), Qt::LeftButton);
    QCOMPARE(closings_, 1);
    QCOMPARE(boxes_->boxes.size(), 2);
    // Boxes are recorded in the order shown: the restart message first, then the error that names
    // the hive file.
    QCOMPARE(boxes_->boxes[0].text, tuner::kRestartMessage);
    QCOMPARE(boxes_->boxes[1].kind, test_support::RecordingBoxes::Kind::kError);
    QVERIFY(boxes_->boxes[1].text.contains(hive_->Path()));
    // Equality means that the error was on record when closing began and that none was added
    // later.
    QCOMPARE(errors_at_closing_, boxes_->Errors());
    // The unreadable file stays byte for byte as it was; a failed save must not replace it with a
    // fresh one.
    QCOMPARE(hive_->Read(), broken);
  }
};

// Generates main(), which creates the application object and runs the private slots. The include
// after it is needed because the Q_OBJECT class is defined in a source file, so its generated code
// has to be compiled here.
QTEST_MAIN(TestModemSelectionDialog)
#include "test_selection.moc"
