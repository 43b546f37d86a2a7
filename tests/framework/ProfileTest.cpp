// The per-user profile over a real settings file: 32-bit numbers come back as their unsigned bits,
// anything missing, of the wrong kind or unreadable yields the caller's default, and nothing in the
// file can crash the program.

#include "TestEnvironment.h"

#include "framework/CWinApp.h"

#include <QtTest>
#include <climits>
#include <memory>

namespace {
// The application name. The settings file is tied to it, and init deletes that file before each
// test.
const QString kApp = QStringLiteral("ProfileTest");
// The section that most tests write and read.
const QString kSection = QStringLiteral("Visio");

// An application object with its profile opened as the program opens it.
std::unique_ptr<CWinApp> OpenProfile() {
    // SetRegistryKey turns on the per-user settings file. Without it, as one test below shows,
    // reads give defaults and writes fail.
    auto app = std::make_unique<CWinApp>(kApp);
    app->SetRegistryKey(QStringLiteral("Orvanta"));
    return app;
}
} // namespace

class ProfileTest : public QObject {
    Q_OBJECT

private slots:
    // Every test starts with no settings file on disk.
    void init() { test::RemoveProfileFile(kApp); }

    // Writes through one application, calls ExitInstance, then reads the file directly. The number
    // must appear under section/key as the decimal text "1".
    void profileIsTheMakersSettingsFileOfTheApplication() {
        {
            auto app = OpenProfile();
            QVERIFY(app->WriteProfileInt(kSection, QStringLiteral("GridVisible"), 1));
            // ExitInstance is the point by which written values must be on disk. The scope then
            // destroys the application before the file is read.
            app->ExitInstance();
        }
        QCOMPARE(test::ReadProfileFile(kApp).value(QStringLiteral("Visio/GridVisible")).toString(),
                 QStringLiteral("1"));
    }

    // An int written comes back as its 32-bit unsigned pattern: -1 reads as 4294967295, and
    // INT_MIN reads as 2147483648.
    void writtenNumberReadsBackAsItsUnsignedBits_data() {
        QTest::addColumn<int>("written");
        QTest::addColumn<UINT>("read");
        QTest::newRow("zero") << 0 << 0u;
        QTest::newRow("one") << 1 << 1u;
        QTest::newRow("largest signed") << INT_MAX << 2147483647u;
        QTest::newRow("minus one") << -1 << 4294967295u;
        QTest::newRow("smallest signed") << INT_MIN << 2147483648u;
        QTest::newRow("a colour with the high byte set") << static_cast<int>(0xFF00FF00u) << 0xFF00FF00u;
    }
    void writtenNumberReadsBackAsItsUnsignedBits() {
        QFETCH(int, written);
        QFETCH(UINT, read);
        {
            auto app = OpenProfile();
            app->WriteProfileInt(kSection, QStringLiteral("Value"), written);
            app->ExitInstance();
        }
        // The default 7 matches no row's expected value, so a failed read cannot pass by accident.
        auto next = OpenProfile(); // the next start reads what the file holds
        QCOMPARE(next->GetProfileInt(kSection, QStringLiteral("Value"), 7), read);
    }

    // What another program or the user may have put in the file.
    void storedTextReadsAsNumberOrAsTheDefault_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<UINT>("number");
        // The read below passes -5 as its default, which comes back as these unsigned bits.
        const UINT fallback = static_cast<UINT>(-5);
        // The accepted text runs from -2147483648 up to 4294967295. Negative values are returned
        // as their unsigned bits.
        QTest::newRow("largest unsigned") << QByteArray("4294967295") << 4294967295u;
        QTest::newRow("minus one") << QByteArray("-1") << 4294967295u;
        QTest::newRow("smallest signed") << QByteArray("-2147483648") << 2147483648u;
        QTest::newRow("a plain number") << QByteArray("42") << 42u;
        // 4294967296 is one past the largest UINT, and -2147483649 is one below INT_MIN. Both are
        // refused rather than wrapped, so they yield the default.
        QTest::newRow("one past unsigned") << QByteArray("4294967296") << fallback;
        QTest::newRow("one below signed") << QByteArray("-2147483649") << fallback;
        QTest::newRow("far too large") << QByteArray("99999999999999999999999") << fallback;
        QTest::newRow("text") << QByteArray("hello") << fallback;
        // Text with a comma reads back as a list rather than a single value, so it is no number.
        QTest::newRow("a list") << QByteArray("1, 2") << fallback;
        QTest::newRow("empty") << QByteArray("") << fallback;
        // Only decimal digits with an optional minus sign count: a fraction or a 0x prefix yields
        // the default.
        QTest::newRow("a fraction") << QByteArray("1.5") << fallback;
        QTest::newRow("hexadecimal") << QByteArray("0x10") << fallback;
        // A typed @-form, whether well formed or broken, is not a number and yields the default.
        QTest::newRow("a rectangle") << QByteArray("@Rect(1 2 3 4)") << fallback;
        QTest::newRow("a broken variant") << QByteArray("@Variant(\\0\\0\\0\\x7f\\0\\0)") << fallback;
    }
    void storedTextReadsAsNumberOrAsTheDefault() {
        QFETCH(QByteArray, stored);
        QFETCH(UINT, number);
        // Writes the raw text straight into the file under Value, bypassing the profile writer, as
        // another program would.
        test::WriteProfileFile("[Visio]\nValue=" + stored + "\n", kApp);
        auto app = OpenProfile();
        QCOMPARE(app->GetProfileInt(kSection, QStringLiteral("Value"), -5), number);
    }

    // A string read accepts plain text and numbers. A value that reads as a list or a typed form
    // yields the default, while an empty value yields an empty string.
    void storedValueReadsAsStringOrAsTheDefault_data() {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("text");
        QTest::newRow("text") << QByteArray("FitPage|NextPage") << QStringLiteral("FitPage|NextPage");
        QTest::newRow("a number") << QByteArray("4294967295") << QStringLiteral("4294967295");
        QTest::newRow("empty") << QByteArray("") << QString();
        QTest::newRow("a list") << QByteArray("ZoomIn, ZoomOut") << QStringLiteral("fallback");
        QTest::newRow("a rectangle") << QByteArray("@Rect(1 2 3 4)") << QStringLiteral("fallback");
    }
    void storedValueReadsAsStringOrAsTheDefault() {
        QFETCH(QByteArray, stored);
        QFETCH(QString, text);
        test::WriteProfileFile("[Visio]\nValue=" + stored + "\n", kApp);
        auto app = OpenProfile();
        QCOMPARE(app->GetProfileString(kSection, QStringLiteral("Value"), QStringLiteral("fallback")), text);
    }

    // The viewer's toolbar buttons and the recent files are strings of any content; the next start
    // must read each exactly as it was written.
    void writtenStringReadsBackUnchanged_data() {
        // Each row holds something the file format treats specially: commas split lists, a leading
        // at sign marks typed values, and outer spaces, quotes, backslashes and line breaks need
        // escaping.
        QTest::addColumn<QString>("written");
        QTest::newRow("with commas") << QStringLiteral("ZoomIn,ZoomOut,FitPage,|,NextPage");
        QTest::newRow("a single comma") << QStringLiteral(",");
        QTest::newRow("with semicolons and quotes") << QStringLiteral("a;b \"c\" 'd'");
        QTest::newRow("with backslashes") << QStringLiteral("C:\\drawings\\plan.vsd");
        QTest::newRow("like a typed value") << QStringLiteral("@Rect(1 2 3 4)");
        QTest::newRow("starting with an at sign") << QStringLiteral("@home");
        QTest::newRow("with outer spaces") << QStringLiteral("  padded  ");
        QTest::newRow("with umlauts") << QStringLiteral("/home/jörg/Grundriß.vsdx");
        QTest::newRow("with a line break") << QStringLiteral("first\nsecond");
        QTest::newRow("a number") << QStringLiteral("4294967295");
        QTest::newRow("empty") << QStringLiteral("");
    }
    // A round trip through an exited and a reopened application. The second comparison spells out
    // that an empty write must come back empty, not as "fallback".
    void writtenStringReadsBackUnchanged() {
        QFETCH(QString, written);
        {
            auto app = OpenProfile();
            app->WriteProfileString(kSection, QStringLiteral("Text"), written);
            app->ExitInstance();
        }
        auto next = OpenProfile();
        const QString read =
            next->GetProfileString(kSection, QStringLiteral("Text"), QStringLiteral("fallback"));
        QCOMPARE(read, written);
        QCOMPARE(read.isEmpty(), written.isEmpty());
    }

    // Four ways a value can be absent. A null file column means no settings file is written at
    // all.
    void missingValueYieldsTheDefault_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("section");
        QTest::newRow("no settings file") << QByteArray() << kSection;
        QTest::newRow("no such section") << QByteArray("[Other]\nValue=3\n") << kSection;
        QTest::newRow("no such value") << QByteArray("[Visio]\nOther=3\n") << kSection;
        QTest::newRow("the value in another section")
            << QByteArray("[Visio]\nValue=3\n") << QStringLiteral("Vision");
    }
    void missingValueYieldsTheDefault() {
        QFETCH(QByteArray, file);
        QFETCH(QString, section);
        // A null array marks the row that has no file; an empty but non-null array would still
        // write one.
        if (!file.isNull()) {
            test::WriteProfileFile(file, kApp);
        }
        auto app = OpenProfile();
        // The default -1 comes back as its unsigned bits, 4294967295.
        QCOMPARE(app->GetProfileInt(section, QStringLiteral("Value"), -1), 4294967295u);
        QCOMPARE(app->GetProfileInt(section, QStringLiteral("Value"), 123), 123u);
        QCOMPARE(app->GetProfileString(section, QStringLiteral("Value"), QStringLiteral("d")),
                 QStringLiteral("d"));
    }

    // No SetRegistryKey here. Reads ignore the file even though it holds Value=3 and return their
    // defaults, and a write reports failure.
    void withoutARegistryKeyEveryReadYieldsTheDefault() {
        test::WriteProfileFile("[Visio]\nValue=3\n", kApp);
        CWinApp app(kApp);
        QCOMPARE(app.GetProfileInt(kSection, QStringLiteral("Value"), 9), 9u);
        QCOMPARE(app.GetProfileString(kSection, QStringLiteral("Value"), QStringLiteral("d")),
                 QStringLiteral("d"));
        QVERIFY(!app.WriteProfileInt(kSection, QStringLiteral("Value"), 1));
    }

    // File contents that parse badly or not at all. Every read must still return its default.
    void corruptSettingsFileYieldsDefaults_data() {
        QTest::addColumn<QByteArray>("contents");
        QByteArray binary;
        // A fixed 4096-byte pattern, the same on every run, so any failure can be reproduced.
        for (int i = 0; i < 4096; ++i) {
            binary.append(static_cast<char>((i * 7919 + 13) % 256));
        }
        QTest::newRow("binary garbage") << binary;
        QTest::newRow("nothing but zero bytes") << QByteArray(1024, '\0');
        QTest::newRow("invalid UTF-8") << QByteArray("\xff\xfe\xc3\x28\n\xff[\xff]\n\xc3=\xff\n");
        QTest::newRow("only separators") << QByteArray("[Visio]\n=\n==\n[[]]\n]\n[\n");
        QTest::newRow("broken escapes") << QByteArray("[Visio]\n%ZZ=1\n\\x=\\\n\"=\"\"\n");
        // Two MiB of one character with no line break.
        QTest::newRow("one endless line") << QByteArray(2 * 1024 * 1024, 'x');
        QTest::newRow("a broken variant where a number belongs")
            << QByteArray("[Visio]\nValue=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10\\0\\0)\n"
                          "Text=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x10\\0\\0)\n");
    }
    void corruptSettingsFileYieldsDefaults() {
        QFETCH(QByteArray, contents);
        test::WriteProfileFile(contents, kApp);
        auto app = OpenProfile();
        QCOMPARE(app->GetProfileInt(kSection, QStringLiteral("Value"), 77), 77u);
        QCOMPARE(app->GetProfileString(kSection, QStringLiteral("Text"), QStringLiteral("d")),
                 QStringLiteral("d"));
        // A section the file never validly defines must also yield its default.
        QCOMPARE(app->GetProfileInt(QStringLiteral("Recent File List"), QStringLiteral("File1"), 0), 0u);
    }

    // The program writes its settings at exit; a damaged file must not keep it from doing so for good.
    void valuesWrittenOverACorruptFileAreReadByTheNextStart_data() {
        // Reuses the corrupt-content rows.
        corruptSettingsFileYieldsDefaults_data();
    }
    // Writing over damaged contents must leave a file from which the next start reads the written
    // 5 rather than the default 77.
    void valuesWrittenOverACorruptFileAreReadByTheNextStart() {
        QFETCH(QByteArray, contents);
        test::WriteProfileFile(contents, kApp);
        {
            auto app = OpenProfile();
            app->WriteProfileInt(kSection, QStringLiteral("Value"), 5);
            app->ExitInstance();
        }
        auto next = OpenProfile();
        QCOMPARE(next->GetProfileInt(kSection, QStringLiteral("Value"), 77), 5u);
    }

    // A null value removes just that entry. A null entry name removes the whole section, and other
    // sections stay.
    void nullEntryDeletesTheSectionAndNullValueTheEntry() {
        {
            auto app = OpenProfile();
            app->WriteProfileString(kSection, QStringLiteral("A"), QStringLiteral("1"));
            app->WriteProfileString(kSection, QStringLiteral("B"), QStringLiteral("2"));
            app->WriteProfileString(QStringLiteral("Other"), QStringLiteral("C"), QStringLiteral("3"));
            // Deletes A only: B and the Other section remain.
            app->WriteProfileString(kSection, QStringLiteral("A"), QString());
            app->ExitInstance();
        }
        QCOMPARE(test::ReadProfileFile(kApp).keys(), (QStringList{"Other/C", "Visio/B"}));
        {
            auto app = OpenProfile();
            // A null entry name drops the whole section, leaving only Other/C.
            app->WriteProfileString(kSection, QString(), QString());
            app->ExitInstance();
        }
        QCOMPARE(test::ReadProfileFile(kApp).keys(), QStringList{"Other/C"});
    }
};

DRAWLET_TEST_MAIN(ProfileTest)
#include "ProfileTest.moc"
