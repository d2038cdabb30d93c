/*
 * Checks how four comma-separated numbers become a ScrambleKey and which key the environment
 * variable puts in force. The parsing test takes its texts from a table and expects either the
 * exact key or one fixed error message. The other test changes the variable through a scoped
 * guard, so each case leaves the environment as it found it, even when a check fails.
 */
#include <QTest>

#include "installer/firmware/scramble_key.h"
#include "platform/error.h"

using installer::ScrambleKey;
Q_DECLARE_METATYPE(ScrambleKey)

namespace {

class ScopedVariable {
 public:
  explicit ScopedVariable(const QByteArray& value) : previous_(qgetenv(installer::kKeyVariable)) {
    // Read before qputenv below, since qgetenv gives an empty array both for an unset variable and
    // for an empty one.
    had_ = qEnvironmentVariableIsSet(installer::kKeyVariable);
    qputenv(installer::kKeyVariable, value);
  }
  ~ScopedVariable() {
    if (had_)
      qputenv(installer::kKeyVariable, previous_);
    else
      qunsetenv(installer::kKeyVariable);
  }

 private:
  QByteArray previous_;
  bool had_;
};

}  // namespace

class TestScrambleKey : public QObject {
  Q_OBJECT
 private slots:
  void Parse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<ScrambleKey>("key");
    QTest::newRow("decimal") << "1,2,300,4" << true << ScrambleKey{1, 2, 300, 4};
    QTest::newRow("hex and blanks")
        << " 0x1b3D , 0X179,62119 ,521" << true << ScrambleKey{0x1B3D, 0x179, 62119, 521};
    // Read as 10; octal would give 8.
    QTest::newRow("leading zero is decimal") << "010,1,2,3" << true << ScrambleKey{10, 1, 2, 3};
    QTest::newRow("largest values") << "4294967295,4294967295,4294967295,0" << true
                                    << ScrambleKey{4294967295u, 4294967295u, 4294967295u, 0};
    // The keys in the rejected rows are never compared: parsing has to throw.
    QTest::newRow("three numbers") << "1,2,3" << false << ScrambleKey{};
    QTest::newRow("five numbers") << "1,2,3,4,5" << false << ScrambleKey{};
    QTest::newRow("empty part") << "1,,3,4" << false << ScrambleKey{};
    QTest::newRow("negative") << "-1,2,3,4" << false << ScrambleKey{};
    // 2^32, one above the largest value accepted.
    QTest::newRow("beyond 32 bits") << "4294967296,2,3,4" << false << ScrambleKey{};
    QTest::newRow("not a number") << "a,2,3,4" << false << ScrambleKey{};
    QTest::newRow("bare hex prefix") << "0x,2,3,4" << false << ScrambleKey{};
  }
  void Parse() {
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(ScrambleKey, key);
    try {
      const ScrambleKey parsed = installer::ParseScrambleKey(text);
      QVERIFY(valid);
      QVERIFY(parsed == key);
    } catch (const platform::Error& e) {
      QVERIFY2(!valid, qPrintable(e.Message()));
      QCOMPARE(e.Message(),
               QStringLiteral("VYRO_FIRMWARE_KEY must be four numbers: start,step,bound,restart."));
    }
  }

  void KeyInForce() {
    {
      ScopedVariable unset("");
      QVERIFY(installer::KeyInForce() == installer::kBuiltInKey);
    }
    {
      ScopedVariable set("5,6,7,8");
      // The extra parentheses keep the macro from splitting its argument at the commas in the
      // braces.
      QVERIFY((installer::KeyInForce() == ScrambleKey{5, 6, 7, 8}));
    }
    {
      // A malformed value raises an error instead of falling back to the built-in key.
      ScopedVariable broken("5,6");
      QVERIFY_THROWS_EXCEPTION(platform::Error, installer::KeyInForce());
    }
  }
};

QTEST_GUILESS_MAIN(TestScrambleKey)
#include "test_scramble_key.moc"
