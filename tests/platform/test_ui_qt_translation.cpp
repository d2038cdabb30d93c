// Qt's own words in Russian once the translation is loaded, and Qt's English, without a word of
// complaint, where it is not installed.
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include "platform/ui/qt_translation.h"

namespace {

QStringList ButtonTexts(const QWidget* window) {
  QStringList texts;
  for (const QAbstractButton* button : window->findChildren<QAbstractButton*>())
    if (!button->text().isEmpty()) texts << button->text().remove(QLatin1Char('&'));
  return texts;
}

}  // namespace

class TestQtTranslation : public QObject {
  Q_OBJECT

 private slots:
  // Each case starts from Qt's English.
  void cleanup() { qDeleteAll(qApp->findChildren<QTranslator*>()); }

  void StandardButtonsInRussian() {
    QVERIFY(platform::ui::LoadQtTranslation());
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    QCOMPARE(ButtonTexts(&box), QStringList({"Да", "Нет", "Отмена"}));
  }

  // The installer asks for the distribution folder in Qt's own dialog where the desktop offers
  // none of its own.
  void FolderDialogInRussian() {
    QVERIFY(platform::ui::LoadQtTranslation());
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    const auto* buttons = dialog.findChild<QDialogButtonBox*>();
    QVERIFY(buttons);
    QCOMPARE(ButtonTexts(buttons), QStringList({"Выбрать", "Отмена"}));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"))->text(),
             QStringLiteral("Перейти к:"));
  }

  void MissingTranslationKeepsEnglish() {
    const QTemporaryDir empty;
    QVERIFY(!platform::ui::LoadQtTranslation(empty.path()));
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(ButtonTexts(&box), QStringList({"Yes", "No"}));
  }
};

QTEST_MAIN(TestQtTranslation)
#include "test_ui_qt_translation.moc"
