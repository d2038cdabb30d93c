// The tuner's section in the user's wvdial text: every byte outside it kept, the text read as
// wvdial reads it, and what wvdial would misread refused.
#include <QtTest>

#include "tests/support/errors.h"
#include "tuner/core/dialers/wvdial_section.h"

using tuner::dialers::DialerSettings;

namespace {

const DialerSettings kSettings{QStringLiteral("/dev/serial/by-id/usb-FTDI_A1-if00-port0"),
                               QStringLiteral("S7=60&K3")};
// The section expected for kSettings, so the two have to change together. Its header line is 17
// bytes long with the line end, a length that one row below cuts off.
const QByteArray kOurs =
    "[Dialer Ovrelin]\n"
    "Modem = /dev/serial/by-id/usb-FTDI_A1-if00-port0\n"
    "Baud = 115200\n"
    "Init9 = ATS7=60&K3\n";
const QByteArray kDefaults =
    "# Provider\n"
    "[Dialer Defaults]\n"
    "Phone = 5551234\n"
    "Username = me\n"
    "Password = s3=cr;#t\n";

}  // namespace

// Edited() compares the whole text after an edit, Refused() the whole message when none is made,
// and Found() checks which headers count as the section. WithDialerSection() takes text and
// returns text, so no file is needed.
class TestWvdialSection : public QObject {
  Q_OBJECT

 private slots:
  void Edited_data() {
    QTest::addColumn<QByteArray>("before");
    QTest::addColumn<DialerSettings>("settings");
    QTest::addColumn<QByteArray>("after");
    QTest::newRow("a new file holds the section alone") << QByteArray() << kSettings << kOurs;
    // The extra line end before kOurs is the blank line that separates the new section from the
    // one above.
    QTest::newRow("appended after a blank line; comments, password and other sections kept")
        << kDefaults + "\n[Dialer work]\nPhone = 777\n"
        << kSettings << kDefaults + "\n[Dialer work]\nPhone = 777\n\n" + kOurs;
    // Two line ends are added here: one finishes "Phone = 1", the other makes the blank line.
    // Without the first, the header would run on from the phone number.
    QTest::newRow("a last line without its line end is ended first")
        << QByteArray("[Dialer Defaults]\nPhone = 1") << kSettings
        << "[Dialer Defaults]\nPhone = 1\n\n" + kOurs;
    QTest::newRow("a file that ends in a blank line gets no second one")
        << kDefaults + "\n"
        << kSettings << kDefaults + "\n" + kOurs;
    // The added section and the blank line before it take the line ends of the existing text. The
    // copy of kOurs is there because replace() changes the array it is called on.
    QTest::newRow("CRLF text gets CRLF lines")
        << QByteArray("[Dialer Defaults]\r\nPhone = 1\r\n") << kSettings
        << "[Dialer Defaults]\r\nPhone = 1\r\n\r\n" + QByteArray(kOurs).replace("\n", "\r\n");
    // Modem, Baud and Init9 get new values where they stand, so the Init8 line between them keeps
    // its place.
    QTest::newRow("edited in place: the user's comment and key kept, the next section untouched")
        << kDefaults +
               "\n[Dialer Ovrelin]\n# через Ovrelin\nModem = /dev/ttyS0\nInit8 = ATM0\n"
               "Baud = 57600\nInit9 = ATS7=50\n\n[Dialer work]\nPhone = 777\n"
        << kSettings
        << kDefaults +
               "\n[Dialer Ovrelin]\n# через Ovrelin\n"
               "Modem = /dev/serial/by-id/usb-FTDI_A1-if00-port0\nInit8 = ATM0\n"
               "Baud = 115200\nInit9 = ATS7=60&K3\n\n[Dialer work]\nPhone = 777\n";
    // sliced(17) drops the header from kOurs and leaves its three key lines, which belong right
    // after Init8. Put after the blank line, they would sit apart from their section, next to the
    // following header.
    QTest::newRow("missing keys after the section's last key, before its blank line")
        << QByteArray("[Dialer Ovrelin]\nInit8 = ATM0\n\n[Dialer work]\nPhone = 777\n") << kSettings
        << "[Dialer Ovrelin]\nInit8 = ATM0\n" + kOurs.sliced(17) + "\n[Dialer work]\nPhone = 777\n";
    // The first match is rewritten in its place under the standard spelling, so INIT9=ATZ becomes
    // the new Init9 line. The later Init9 = ATX is removed, and the missing Baud goes to the end.
    QTest::newRow("keys in other letter case are ours; repeats, which wvdial would read, dropped")
        << QByteArray("[Dialer Ovrelin]\nmodem = /dev/ttyS1\nINIT9=ATZ\nInit9 = ATX\n") << kSettings
        << QByteArray(
               "[Dialer Ovrelin]\nModem = /dev/serial/by-id/usb-FTDI_A1-if00-port0\n"
               "Init9 = ATS7=60&K3\nBaud = 115200\n");
    // The text already has an Init9 line, so this row shows that the old one is removed, not
    // merely that none is added.
    QTest::newRow("an empty init string has no Init9")
        << kOurs << DialerSettings{kSettings.device, {}}
        << QByteArray(
               "[Dialer Ovrelin]\nModem = /dev/serial/by-id/usb-FTDI_A1-if00-port0\n"
               "Baud = 115200\n");
    // Blanks inside the brackets do not hide the section from the search. Only Baud is present, so
    // Modem and Init9 follow the user's last key, with CRLF.
    QTest::newRow("a CRLF section edited by hand keeps its CRLF and its header as written")
        << QByteArray("[ Dialer Ovrelin ]\r\nBaud = 57600\r\nStupid Mode = 1\r\n") << kSettings
        << QByteArray(
               "[ Dialer Ovrelin ]\r\nBaud = 115200\r\nStupid Mode = 1\r\n"
               "Modem = /dev/serial/by-id/usb-FTDI_A1-if00-port0\r\n"
               "Init9 = ATS7=60&K3\r\n");
    // The brace opened in the password closes two lines later, so the header between them is part
    // of the value. A search line by line would edit the password; here a new section is appended
    // instead.
    QTest::newRow("a header inside the user's braced value is theirs, not ours")
        << QByteArray("[Dialer Defaults]\nPassword = {a\n[Dialer Ovrelin]\n}\n") << kSettings
        << "[Dialer Defaults]\nPassword = {a\n[Dialer Ovrelin]\n}\n\n" + kOurs;
    // The backslash joins the header line to the value of Init3, so the text has no section of
    // ours yet and gets one at its end.
    QTest::newRow("a header after a backslash continues the line before it")
        << QByteArray("[Dialer work]\nInit3 = ATM0\\\n[Dialer Ovrelin]\n") << kSettings
        << "[Dialer work]\nInit3 = ATM0\\\n[Dialer Ovrelin]\n\n" + kOurs;
  }
  void Edited() {
    QFETCH(QByteArray, before);
    QFETCH(DialerSettings, settings);
    QFETCH(QByteArray, after);
    QCOMPARE(tuner::dialers::WithDialerSection(before, settings), after);
    // Once written, the section is found, and writing it again changes nothing.
    QVERIFY(tuner::dialers::HasDialerSection(after));
    // A second pass would show a section appended again, a blank line added or a key repeated.
    QCOMPARE(tuner::dialers::WithDialerSection(after, settings), after);
  }

  // Line numbers in the messages count from 1 and include blank lines and comments. The first rows
  // fail because of the text; those with an empty text fail because of the settings.
  void Refused_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<DialerSettings>("settings");
    QTest::addColumn<QString>("message");
    QTest::newRow("the section twice")
        << QByteArray("[Dialer Ovrelin]\nBaud = 1\n\n[Dialer Ovrelin]\n") << kSettings
        << QStringLiteral(
               "раздел [Dialer Ovrelin] встречается дважды, в строках 1 и 4, а wvdial "
               "сложил бы их в один; оставьте один из них");
    QTest::newRow("the section named in other letter case")
        << kDefaults + "[dialer OVRELIN]\n"
        << kSettings
        << QStringLiteral(
               "строка 6: раздел [dialer OVRELIN] для wvdial тот же, что [Dialer "
               "Ovrelin], но назван иначе; назовите его точно [Dialer Ovrelin] или "
               "переименуйте");
    QTest::newRow("a brace never closed")
        << QByteArray("[Dialer Defaults]\nPassword = {abc\n") << kSettings
        << QStringLiteral("строка 2: фигурная скобка «{» не закрыта до конца файла");
    QTest::newRow("a closing brace without its opening one")
        << QByteArray("Password = a}b\n") << kSettings
        << QStringLiteral("строка 1: скобка «}» без открывающей «{»");
    QTest::newRow("a backslash that carries the last line past the end")
        << QByteArray("[Dialer Defaults]\nInit1 = ATZ\\\n") << kSettings
        << QStringLiteral("строка 2: обратная косая черта «\\» переносит её за конец файла");
    QTest::newRow("a line that opens with a quote")
        << QByteArray("\n\"Phone\" = 1\n") << kSettings
        << QStringLiteral("строка 2 начинается с кавычки, а такую строку wvdial не читает");
    // The length is given because the constructor would otherwise stop at the NUL: 10 bytes for
    // the first line and 15 for the second, NUL and line end included.
    QTest::newRow("a NUL byte") << QByteArray("Phone = 1\nPassword = a\0b\n", 25) << kSettings
                                << QStringLiteral("строка 2: нулевой байт, а это не текст");
    QTest::newRow("an init string with a backslash")
        << QByteArray() << DialerSettings{kSettings.device, QStringLiteral("S7=60\\")}
        << QStringLiteral(
               "Строку инициализации «S7=60\\» нельзя передать wvdial: обратную "
               "косую черту «\\» он читает как перенос на следующую строку");
    QTest::newRow("an init string with braces")
        << QByteArray() << DialerSettings{kSettings.device, QStringLiteral("S7={60}")}
        << QStringLiteral(
               "Строку инициализации «S7={60}» нельзя передать wvdial: фигурные "
               "скобки «{}» он читает как значение на несколько строк");
    // A carriage return alone is enough to be refused; it is the code 13 in the message.
    QTest::newRow("an init string with a line break, after which wvdial reads a comment")
        << QByteArray() << DialerSettings{kSettings.device, QStringLiteral("S7=60\r#1")}
        << QStringLiteral(
               "Строку инициализации «S7=60\r#1» нельзя передать модему: "
               "управляющий символ (код 13) закончил бы команду");
    QTest::newRow("an init string the modem's code page cannot carry")
        << QByteArray() << DialerSettings{kSettings.device, QStringLiteral("S7=60✓")}
        << QStringLiteral(
               "Строку инициализации «S7=60✓» нельзя передать модему: символа «✓» "
               "нет в его кодовой странице (CP1251)");
    // The init string is left empty, so the device is the only thing to object to.
    QTest::newRow("a device with a blank at its end")
        << QByteArray() << DialerSettings{QStringLiteral("/dev/pts/3 "), {}}
        << QStringLiteral(
               "Устройство «/dev/pts/3 » нельзя передать wvdial: пробелы по краям он "
               "отбросит");
  }
  void Refused() {
    QFETCH(QByteArray, text);
    QFETCH(DialerSettings, settings);
    QFETCH(QString, message);
    // The returned text is dropped: the row passes only if the call fails with exactly this
    // message.
    QCOMPARE(test_support::ErrorOf([&] { tuner::dialers::WithDialerSection(text, settings); }),
             message);
  }

  // Only the exact name is the section; the rest is the user's.
  void Found_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<bool>("found");
    QTest::newRow("none") << kDefaults << false;
    // The backslash is doubled for C++, so the text holds the escape itself; hexadecimal 20 is the
    // blank in the name.
    QTest::newRow("written with an escape") << QByteArray("[Dialer\\x20Ovrelin]\n") << true;
    QTest::newRow("in braces") << QByteArray("[{Dialer Ovrelin}]\n") << true;
    QTest::newRow("a comment") << QByteArray("#[Dialer Ovrelin]\n") << false;
    // The name has to match to its end: one that merely starts with ours belongs to another
    // section.
    QTest::newRow("another dialer") << QByteArray("[Dialer Ovrelin2]\n") << false;
  }
  void Found() {
    QFETCH(QByteArray, text);
    QFETCH(bool, found);
    QCOMPARE(tuner::dialers::HasDialerSection(text), found);
  }
};

// Runs without a GUI application. The class is declared in this source file, so its moc output is
// included below.
QTEST_GUILESS_MAIN(TestWvdialSection)
#include "test_wvdial_section.moc"
