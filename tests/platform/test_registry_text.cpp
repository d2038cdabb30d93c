// The hive file's text and its model: parsing, printing back, names without regard to case.
#include <QtTest>
#include <atomic>
#include <thread>
#include <vector>

#include "platform/error.h"
#include "platform/registry/hive.h"
#include "platform/registry/hive_text.h"

using namespace platform::registry;

namespace {

// Only a label for error messages: the tests hand ParseHive the bytes themselves, and
// reportsTheBrokenLine expects this path in the message.
const QString kFile = QStringLiteral("/x/hklm.reg");

// Gives a null string when the text parses, so a broken text that is accepted by mistake fails the
// comparison with the expected message. An exception of another type is not caught here and fails
// the test.
QString ParseError(const QByteArray& text) {
  try {
    ParseHive(text, kFile);
  } catch (const platform::Error& e) {
    return e.Message();
  }
  return QString();
}

QStringList Path(const char* path) { return SplitKeyPath(QString::fromUtf8(path)); }

// The hive with every key printed from its values rather than from the text it was read from, as
// a key is once it has been changed.
Hive PrintedFromValues(Hive hive) {
  // The returned values are dropped; what counts is the call on a non-const key, the same access
  // through which other tests call Set and Remove.
  for (qsizetype k = 0; k < hive.keys.size(); ++k) hive.keys[k].values();
  return hive;
}

}  // namespace

// Each private slot is a test, and Qt Test calls the slot with the same name plus _data first to
// fill its rows. A QFETCH must use the name and type given to addColumn. The tests share no hive,
// so they can run alone or in any order.
class TestRegistryText : public QObject {
  Q_OBJECT

 private slots:
  // Texts that must come back byte for byte. One that is rightly printed in another form belongs
  // in printsAnewWhatRegeditWritesOtherwise_data.
  void printsBackWhatItRead_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("signature only") << QByteArray("REGEDIT4\n");
    QTest::newRow("one key") << QByteArray(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n\"path\"=\"\\\\System\\\\M\\\\0000\"\n");
    // The value's text ends in a backslash, so the line ends in two backslashes and a quote.
    // Reading the second backslash together with the quote as an escaped quote would miss the end
    // of the string.
    QTest::newRow("escapes in names and texts") << QByteArray(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\A]\n\"a\\\\b\\\"c\"=\"say \\\"hi\\\" \\\\\"\n");
    // Entries as the printer writes them, and others that look almost so.
    QTest::newRow("as printed, and nearly") << QByteArray(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE]\n\"n\"=dword:0000001f\n\"N2\"=dword:0000001F\n"
        "\"n3\"=dword: 000001f\n"
        "\"\"=\"empty name, not @\"\n\"t\"=\"trailing blank\" \n \"l\"=\"leading blank\"\n"
        "[HKEY_LOCAL_MACHINE\\K] \n[HKEY_LOCAL_MACHINE\\L\\]\n[HKEY_LOCAL_MACHINE\\\\M]\n"
        "[Hkey_Local_Machine\\N]\n[HKEY_LOCAL_MACHINE\\O]\n@=\"\"\n");
    // The value of DWORD:1F is 31, the same as that of dword:0000001f, so the number alone cannot
    // give this line back. Spelling, spaces, indents and comments must outlast the reading of the
    // values too.
    QTest::newRow("every notation, hand-made layout") << QByteArray(
        "REGEDIT4\n"
        "; written by hand\n"
        "\n"
        "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n"
        "@=\"default\"\n"
        "\"n\" = DWORD:1F\n"
        "  ; between values\n"
        "\"b\"=hex:01,02,\\\n"
        "    ff\n"
        "\"e\"=hex(2):25,00,50,00,00,00\n"
        "\"m\"=hex(7):61,00,00,00,00,00\n"
        "\"empty\"=hex:\n"
        "\n"
        "[hkey_local_machine\\\\Other\\]\n"
        "\"utf8\"=\"Считать\"\n"
        "\n"
        "; the end\n");
    // A hex list whose line ends in a backslash goes on over the next line, also an empty one.
    const QByteArray head = "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n";
    QTest::newRow("hex list ending on an empty line")
        << head + "\"b\"=hex:01,02,\\\n\n\"c\"=\"d\"\n";
    // The first empty line belongs to the hex list, the second is an ordinary blank line before
    // the closing comment. Both must be printed, neither lost nor doubled.
    QTest::newRow("a key's last hex list ending on an empty line")
        << head + "\"b\"=hex:01,02,\\\n\n\n; the end\n";
  }
  void printsBackWhatItRead() {
    QFETCH(QByteArray, text);
    const Hive hive = ParseHive(text, kFile);
    QCOMPARE(PrintHive(hive), text);
    // The first comparison prints a hive whose values nobody has asked for, this one a hive where
    // every key's values were. Both ways of printing must agree.
    QCOMPARE(PrintHive(PrintedFromValues(hive)), text);
  }

  // Where printing anew gives other text than was read, a key is printed anew, whether its
  // values have been read or not: line ends become LF, a byte order mark at a line's start goes,
  // and a name read twice in one key stands once, where it was first read, with the last data.
  void printsAnewWhatRegeditWritesOtherwise_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("printed");
    const QByteArray head("REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n");
    // The carriage return also goes from inside the hex list, after its backslash, while the two
    // blanks that indent the next line stay.
    QTest::newRow("CR LF") << QByteArray(
                                  "REGEDIT4\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"a\"=\"b\"\r\n; c\r\n"
                                  "\"d\"=hex:01,\\\r\n  02\r\n")
                           << head + "\"a\"=\"b\"\n; c\n\"d\"=hex:01,\\\n  02\n";
    QTest::newRow("mark before an entry") << head + "\"a\"=\"b\"\n\xEF\xBB\xBF\"c\"=\"d\"\n"
                                          << head + "\"a\"=\"b\"\n\"c\"=\"d\"\n";
    QTest::newRow("mark before a header")
        << QByteArray("REGEDIT4\n\xEF\xBB\xBF[HKEY_LOCAL_MACHINE\\K]\n\"a\"=\"b\"\n")
        << head + "\"a\"=\"b\"\n";
    // The last entry replaces the first as a whole, spelling included: A with 3 stands before b,
    // where a with 1 was. This differs from Set, which keeps the spelling already there, as
    // namesIgnoreCaseAndKeepFirstSpelling checks.
    QTest::newRow("a name twice") << head + "\"a\"=\"1\"\n\"b\"=\"2\"\n\"A\"=\"3\"\n"
                                  << head + "\"A\"=\"3\"\n\"b\"=\"2\"\n";
    // The sign @ and an empty quoted name both mean the default value, so these are one name read
    // twice, and the later notation is the one printed.
    QTest::newRow("the default value twice") << head + "@=\"1\"\n\"\"=\"2\"\n"
                                             << head + "\"\"=\"2\"\n";
    QTest::newRow("a name with escapes twice") << head + "\"a\\\\b\"=\"1\"\n\"A\\\\B\"=\"2\"\n"
                                               << head + "\"A\\\\B\"=\"2\"\n";
    // Names v0 to v19, so that the repeated name comes long after its first entry and must still
    // be matched with it.
    QByteArray many = head;
    for (int i = 0; i < 20; ++i) many += "\"v" + QByteArray::number(i) + "\"=\"1\"\n";
    // The replacement works on a copy, as many is also used for the text read. The quotes in the
    // pattern keep it to v0 alone; v10 does not match.
    QTest::newRow("a name twice among many")
        << many + "\"V0\"=\"2\"\n"
        << QByteArray(many).replace("\"v0\"=\"1\"", "\"V0\"=\"2\"");
  }
  void printsAnewWhatRegeditWritesOtherwise() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, printed);
    const Hive hive = ParseHive(text, kFile);
    QCOMPARE(PrintHive(hive), printed);
    QCOMPARE(PrintHive(PrintedFromValues(hive)), printed);
  }

  // Threads share a parsed hive (the modem search asks it from several at once): the values of a
  // key, read from its text when first asked for, are seen whole by every thread.
  void threadsShareTheValuesRead() {
    // All eight threads go through the keys in the same order, so they tend to ask for the same
    // unread key together, and each key is a fresh chance for them to collide.
    constexpr int kKeys = 500;
    QByteArray text = "REGEDIT4\n";
    for (int i = 0; i < kKeys; ++i)
      text += "[HKEY_LOCAL_MACHINE\\K" + QByteArray::number(i) + "]\n\"v\"=\"" +
              QByteArray::number(i) + "\"\n";
    const Hive hive = ParseHive(text, kFile);
    // A failed QCOMPARE inside a thread would only return from the lambda, so the threads count
    // their mismatches and the test compares the sum once all are joined.
    std::atomic<int> wrong = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&] {
        // The index is both the key's place and its expected text, since keys keep the order of
        // their headers: the key at 7 is K7 and holds the text 7.
        for (int i = 0; i < kKeys; ++i) {
          const HiveValue* value = hive.keys[i].values().Find("v");
          if (!value || value->text != QString::number(i)) ++wrong;
        }
      });
    for (std::thread& thread : threads) thread.join();
    QCOMPARE(wrong.load(), 0);
  }

  void readsEveryNotation() {
    const Hive hive = ParseHive(
        "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n@=\"d\"\n\"s\"=\"a\\\\b\\\"c\"\n\"n\"=dword:"
        "0000001f\n"
        "\"b\"=hex:01,02,\\\n  03\n\"e\"=hex(2):25,00,50,00,25,00,00,00\n\"w\"=hex(1):41,00\n",
        kFile);
    const HiveKey* key = hive.keys.Find(Path("K"));
    QVERIFY(key);
    QCOMPARE(key->values().size(), 6);
    QCOMPARE(StringOf(*key->values().Find(QString())), QString("d"));
    QCOMPARE(StringOf(*key->values().Find("s")), QString("a\\b\"c"));
    QCOMPARE(key->values().Find("n")->dword, 0x1fu);
    // A dword has no text, so StringOf gives nullopt rather than an empty string or the number in
    // digits. The same holds for the plain hex value below.
    QCOMPARE(StringOf(*key->values().Find("n")), std::nullopt);
    QCOMPARE(key->values().Find("b")->bytes, QByteArray("\x01\x02\x03"));
    QCOMPARE(StringOf(*key->values().Find("b")), std::nullopt);
    // The eight bytes are four UTF-16 units, low byte first: 25 00 is a percent sign, 50 00 is P,
    // 25 00 a percent sign again, and 00 00 ends the text. The percent signs stay; no variable is
    // expanded.
    QCOMPARE(StringOf(*key->values().Find("e")), QString("%P%"));
    QCOMPARE(StringOf(*key->values().Find("w")), QString("A"));  // no terminating NUL needed
  }

  // A file of no bytes is a hive without keys, whereas a file with content must have the signature
  // on its first line, as the rows of reportsTheBrokenLine_data show. In the literal, the R after
  // the mark ends the hex escape; a letter from A to F there would be read as part of it.
  void acceptsEmptyFileByteOrderMarkAndCrLf() {
    QVERIFY(ParseHive(QByteArray(), kFile).keys.isEmpty());
    const Hive hive =
        ParseHive("\xEF\xBB\xBFREGEDIT4\r\n\r\n[HKEY_LOCAL_MACHINE\\K]\r\n\"a\"=\"b\"\r\n", kFile);
    QCOMPARE(StringOf(*hive.keys.Find(Path("K"))->values().Find("a")), QString("b"));
  }

  void reportsTheBrokenLine_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("line");
    const QByteArray head("REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n");  // three lines
    QTest::newRow("no signature") << QByteArray("[HKEY_LOCAL_MACHINE\\K]\n") << 1;
    QTest::newRow("blank first line") << QByteArray("\nREGEDIT4\n") << 1;
    QTest::newRow("other signature") << QByteArray("Windows Registry Editor Version 5.00\n") << 1;
    QTest::newRow("value before any key") << QByteArray("REGEDIT4\n\n\"a\"=\"b\"\n") << 3;
    QTest::newRow("other root") << QByteArray("REGEDIT4\n[HKEY_CURRENT_USER\\K]\n") << 2;
    QTest::newRow("key deletion") << QByteArray("REGEDIT4\n[-HKEY_LOCAL_MACHINE\\K]\n") << 2;
    QTest::newRow("header not closed") << QByteArray("REGEDIT4\n[HKEY_LOCAL_MACHINE\\K\n") << 2;
    QTest::newRow("stray text") << head + "path=x\n" << 4;
    QTest::newRow("unknown escape") << head + "\"a\"=\"x\\n\"\n" << 4;
    QTest::newRow("string not closed") << head + "\"a\"=\"x\n" << 4;
    QTest::newRow("name not closed") << head + "\"a=\"x\"\n" << 4;
    QTest::newRow("text after the string") << head + "\"a\"=\"x\" y\n" << 4;
    QTest::newRow("no equals sign") << head + "\"a\" \"x\"\n" << 4;
    QTest::newRow("value deletion") << head + "\"a\"=-\n" << 4;
    // Nine digits are refused by their number, though the value would be just 1.
    QTest::newRow("dword too long") << head + "\"a\"=dword:000000001\n" << 4;
    QTest::newRow("dword not hex") << head + "\"a\"=dword:0000001g\n" << 4;
    // A dword needs at least one digit, while a hex list may be empty, as
    // printsBackWhatItRead_data has it.
    QTest::newRow("dword empty") << head + "\"a\"=dword:\n" << 4;
    QTest::newRow("hex byte not hex") << head + "\"a\"=hex:01,zz\n" << 4;
    QTest::newRow("hex byte too long") << head + "\"a\"=hex:123\n" << 4;
    QTest::newRow("hex byte missing") << head + "\"a\"=hex:01,,02\n" << 4;
    QTest::newRow("hex type not hex") << head + "\"a\"=hex(z):01\n" << 4;
    QTest::newRow("hex type not closed") << head + "\"a\"=hex(2:01\n" << 4;
    QTest::newRow("bad byte on a continuation line") << head + "\"a\"=hex:01,\\\n  02,\\\n  0x\n"
                                                     << 6;
    // The backslash asks for a further line and the text ends instead, so the entry's own line is
    // reported. Were there an empty line after it, the list would be accepted.
    QTest::newRow("continuation past the end") << head + "\"a\"=hex:01,\\\n" << 4;
    // The byte CF opens a two-byte sequence in UTF-8 and needs a byte from 80 to BF after it,
    // which F0 is not.
    QTest::newRow("not UTF-8") << head + "\"a\"=\"\xcf\xf0\xe8\"\n" << 4;
  }
  void reportsTheBrokenLine() {
    QFETCH(QByteArray, text);
    QFETCH(int, line);
    QCOMPARE(ParseError(text),
             QStringLiteral("Cannot read the registry file /x/hklm.reg: line %1 is not valid")
                 .arg(line));
  }

  void printsNewEntriesAsRegeditDoes() {
    Hive hive;
    HiveKey& key = hive.keys.Ensure(Path("\\SOFTWARE\\QELT"));
    // The text has a backslash right before a quote. Each backslash is doubled and each quote gets
    // one of its own, so that pair is printed as three backslashes and a quote.
    key.values().Set(MakeStringValue("path", "\\System\\\"M\""));
    key.values().Set(MakeStringValue(QString(), "d"));
    hive.keys.Ensure(Path("A\\B"));
    QCOMPARE(PrintHive(hive), QByteArray("REGEDIT4\n"
                                         "\n"
                                         "[HKEY_LOCAL_MACHINE\\SOFTWARE\\QELT]\n"
                                         "\"path\"=\"\\\\System\\\\\\\"M\\\"\"\n"
                                         "@=\"d\"\n"
                                         "\n"
                                         "[HKEY_LOCAL_MACHINE\\A\\B]\n"));
  }

  void changesOnlyTheChangedEntry() {
    const QByteArray before(
        "REGEDIT4\n; note\n[HKEY_LOCAL_MACHINE\\K]\n\"n\" = dword:1F\n; about s\n"
        "\"s\"=\"old\"\n\"b\"=hex:01,\\\n  02\n\n");
    Hive hive = ParseHive(before, kFile);
    HiveKey& key = *hive.keys.Find(Path("k"));
    // The name S finds the entry s, and the expected text keeps the small letter: only the data
    // changes.
    key.values().Set(MakeStringValue("S", "new"));
    key.values().Set(MakeStringValue("added", "x"));
    QByteArray after = before;
    after.replace("\"s\"=\"old\"", "\"s\"=\"new\"");
    // The new value goes after the last entry, continuation line included, but before the blank
    // line that ends the key.
    after.replace("  02\n", "  02\n\"added\"=\"x\"\n");
    QCOMPARE(PrintHive(hive), after);
    // Remove tells whether the name was there, so the second call, with the same name in another
    // case, must give false. The line goes with its odd spacing, and the comment about s below it
    // stays.
    QVERIFY(key.values().Remove("N"));
    QVERIFY(!key.values().Remove("n"));
    after.replace("\"n\" = dword:1F\n", "");
    QCOMPARE(PrintHive(hive), after);
    // The values after the removed one are still found, and changed in their place.
    QCOMPARE(key.values().Find("B")->bytes, QByteArray("\x01\x02"));
    key.values().Set(MakeStringValue("ADDED", "y"));
    QCOMPARE(PrintHive(hive), after.replace("\"added\"=\"x\"", "\"added\"=\"y\""));
  }

  // Texts that cannot stand between quotes keep their type as hex(1) and read back unchanged.
  void keepsTextsOfAnyLength_data() {
    QTest::addColumn<QString>("text");
    // Entries are read line by line and the format has no escape for a line break
    // (reportsTheBrokenLine_data has one refused), so quotes cannot hold this text.
    QTest::newRow("line break") << QString("one\r\ntwo");
    QTest::newRow("carriage return") << QString("a\rb");
    QTest::newRow("long") << QString(300, QLatin1Char('x'));
    // The 101 characters make at least 202 bytes, at about three columns each, so the list has to
    // wrap several times and be joined again when read.
    QTest::newRow("long with a line break") << QString(100, QLatin1Char('y')) + "\n";
  }
  void keepsTextsOfAnyLength() {
    QFETCH(QString, text);
    Hive hive;
    hive.keys.Ensure(Path("K")).values().Set(MakeStringValue("v", text));
    const QByteArray printed = PrintHive(hive);
    // Hex lists wrap within 80 columns; a quoted text stays on its line, as regedit writes it.
    for (const QByteArray& line : printed.split('\n'))
      QVERIFY2(line.size() <= 80 || line.startsWith("\"v\"=\""), line);
    const Hive back = ParseHive(printed, kFile);
    QCOMPARE(StringOf(*back.keys.Find(Path("K"))->values().Find("v")), text);
  }

  void nulEndsAHexText() {
    // The string is put together in pieces because a plain literal would end at the NUL. Unlike a
    // line break, a NUL does not survive the round trip: reading stops there and cd is not
    // returned.
    HiveValue value = MakeStringValue("v", QString("ab") + QChar(0) + "cd");
    QCOMPARE(value.hex_type, 1);
    QCOMPARE(StringOf(value), QString("ab"));
  }

  void namesIgnoreCaseAndKeepFirstSpelling() {
    Hive hive = ParseHive(
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\QELT\\Deep]\n[HKEY_LOCAL_MACHINE\\software\\"
        "Other]\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\qelt]\n\"Path\"=\"p\"\n",
        kFile);
    QVERIFY(hive.keys.Exists(Path("SOFTWARE")));  // implied by the headers below it
    QVERIFY(hive.keys.Exists(Path("\\\\software\\\\QELT\\")));
    QVERIFY(!hive.keys.Exists(Path("SOFTWARE\\QEL")));
    // No header names this key itself, so Exists says yes while Find has no entry to give. Callers
    // cannot take the one for the other.
    QVERIFY(!hive.keys.Find(Path("SOFTWARE")));
    // Subkeys come in the order first read and in their first spelling: QELT from the first
    // header, not qelt from the third.
    QCOMPARE(hive.keys.SubKeyNames(Path("SOFTWARE")), QStringList({"QELT", "Other"}));
    QCOMPARE(hive.keys.SubKeyNames(QStringList()), QStringList({"Software"}));
    QCOMPARE(hive.keys.SubKeyNames(Path("SOFTWARE\\QELT\\Deep")), QStringList());

    HiveKey& store = *hive.keys.Find(Path("Software\\QELT"));
    QCOMPARE(hive.keys.PathOf(store), QStringList({"Software", "QELT"}));
    store.values().Set(MakeStringValue("PATH", "q"));
    QCOMPARE(store.values().size(), 1);
    QCOMPARE(store.values()[0].name, QString("Path"));
    QCOMPARE(StringOf(*store.values().Find("path")), QString("q"));

    // A header for an implied key borrows the spelling already in use.
    QCOMPARE(&hive.keys.Ensure(Path("SOFTWARE\\QELT")), &store);
    // Ensure also makes the implied key a real one here. The last comparison relies on it:
    // Software and then New get headers at the end, in the order of these two calls.
    QCOMPARE(hive.keys.PathOf(hive.keys.Ensure(Path("SOFTWARE"))), QStringList({"Software"}));
    QCOMPARE(hive.keys.PathOf(hive.keys.Ensure(Path("software\\QELT\\deep\\New"))),
             QStringList({"Software", "QELT", "Deep", "New"}));
    // Each header read stays as its own line spells it, a changed key's too.
    QCOMPARE(
        PrintHive(hive),
        QByteArray("REGEDIT4\n[HKEY_LOCAL_MACHINE\\Software\\QELT\\Deep]\n"
                   "[HKEY_LOCAL_MACHINE\\software\\Other]\n[HKEY_LOCAL_MACHINE\\SOFTWARE\\qelt]\n"
                   "\"Path\"=\"q\"\n\n[HKEY_LOCAL_MACHINE\\Software]\n\n"
                   "[HKEY_LOCAL_MACHINE\\Software\\QELT\\Deep\\New]\n"));
  }

  void repeatedHeadersAndNamesJoin() {
    const Hive hive = ParseHive(
        "REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n; first a\n\"a\"=\"1\"\n\"b\"=\"1\"\n"
        "[HKEY_LOCAL_MACHINE\\L]\n[HKEY_LOCAL_MACHINE\\k]\n; second a\n\"A\"=\"2\"\n\"c\"=\"1\"\n"
        "; third a\n\"a\"=\"3\"\n",
        kFile);
    // The header k joins K, so only K and L are left. The value c, read below the second header,
    // is printed with K, ahead of L.
    QCOMPARE(hive.keys.size(), 2);
    const HiveKey& key = *hive.keys.Find(Path("K"));
    QCOMPARE(key.values().size(), 3);
    QCOMPARE(StringOf(*key.values().Find("a")), QString("3"));  // the last entry wins, as on import
    // It stands where the name was first read, under the comments of every entry of the name.
    QCOMPARE(PrintHive(hive),
             QByteArray("REGEDIT4\n[HKEY_LOCAL_MACHINE\\K]\n; first a\n; second a\n; third a\n"
                        "\"a\"=\"3\"\n\"b\"=\"1\"\n\"c\"=\"1\"\n[HKEY_LOCAL_MACHINE\\L]\n"));
  }

  void splitsKeyPaths_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QStringList>("parts");
    QTest::newRow("leading backslash") << "\\SOFTWARE\\QELT" << QStringList{"SOFTWARE", "QELT"};
    QTest::newRow("none") << "SOFTWARE\\QELT" << QStringList{"SOFTWARE", "QELT"};
    QTest::newRow("doubled and trailing") << "A\\\\B\\" << QStringList{"A", "B"};
    // The root is the empty list, which is also what SubKeyNames takes to list the topmost keys.
    QTest::newRow("root") << "\\" << QStringList();
    // Only the backslash separates. Dots do not move up or stay, and a slash is part of the name.
    QTest::newRow("dots are names") << "..\\.\\/etc" << QStringList{"..", ".", "/etc"};
  }
  void splitsKeyPaths() {
    QFETCH(QString, path);
    QFETCH(QStringList, parts);
    QCOMPARE(SplitKeyPath(path), parts);
  }
};

// This main creates a QCoreApplication, so the test runs without a display. The moc output is
// included below because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_GUILESS_MAIN(TestRegistryText)
#include "test_registry_text.moc"
