// Context help: the help list reader, the show/switch/hide states and the
// help list shipped with the program.
#include "ProgramFolder.h"

#include "core/logic/Editglob.h"
#include "core/Help_Stuff.h"
#include "core/logic/HelpList.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// The text composed from a help list holding `file`, as a label press reads it.
QString composeText(const QByteArray &file, const QString &key, bool english)
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(Editglob::HelpListFile, file);
    return HelpList::ComposeFromFile(Editglob::HelpListFile, key, english);
}
// Ten blanks open every heading line and every range line of the composed help, so each expected
// text below is built from them.
const QString Ten(10, QLatin1Char(' '));
} // namespace

// Each slot writes a help list into a scratch program folder or reads the shipped one, then checks
// the composed text or the box that a label press fills.
class TestHelp : public QObject
{
    Q_OBJECT
private slots:
    void entryKey();
    void compose_data();
    void compose();
    void missingFileGivesEmptyText();
    void labelPresses();
    void unknownKeyShowsEmptyBox();
    void shippedListCoversEveryField_data();
    void shippedListCoversEveryField();
    void shippedListIsCrLfLatin1();
    void shippedListWithOtherLineEnds_data();
    void shippedListWithOtherLineEnds();
};

// EntryKey leaves a bare name alone for number 0 and otherwise appends one blank and the number,
// so "QV" with 12 gives "QV 12".
void TestHelp::entryKey()
{
    QCOMPARE(HelpList::EntryKey(u"QV"_s, 0), QString(u"QV"_s));
    QCOMPARE(HelpList::EntryKey(u"QV"_s, 12), QString(u"QV 12"_s));
}

void TestHelp::compose_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("english");
    QTest::addColumn<QString>("expected");

    // Fields run key|title - description|range|metric range|, so "QV 1|T - D|R||" gives Ten + "T
    // \r\nD\r\n" + Ten + "Range - R\r\n\r\n", with the title keeping the blank before its dash.
    const QByteArray emptyMetric = "QV 1|T - D|R||\r\n";
    const QString shownR = Ten + u"T \r\nD\r\n"_s + Ten + u"Range - R\r\n\r\n"_s;
    QTest::newRow("English range") << emptyMetric << "QV 1" << true << shownR;
    QTest::newRow("empty metric falls back") << emptyMetric << "QV 1" << false << shownR;
    // Only a non-empty metric range closed by a bar replaces the range when english is false; the
    // rows on either side fall back to R.
    QTest::newRow("metric range") << QByteArray("QV 1|T - D|R|M|\r\n") << "QV 1" << false
                                  << Ten + u"T \r\nD\r\n"_s + Ten + u"Range - M\r\n\r\n"_s;
    QTest::newRow("unclosed metric falls back") << QByteArray("QV 1|T - D|R|M\r\n") << "QV 1" << false
                                                << shownR;
    // The entry breaks after the description and its range line "R|M" has no closing bar, so even
    // the metric request shows R.
    QTest::newRow("unclosed metric on the next line")
        << QByteArray("GO 3|T - D|\nR|M\n") << u"GO 3"_s << false << Ten + u"T \r\nD\r\n"_s + Ten + u"Range - R\r\n\r\n"_s;
    QTest::newRow("byte-order mark before the first key") << "\xEF\xBB\xBF" + emptyMetric << "QV 1" << true << shownR;
    QTest::newRow("no range line") << QByteArray("QV|Head - About|||\n") << "QV" << true
                                   << Ten + u"Head \r\nAbout\r\n\r\n"_s;
    QTest::newRow("description on two lines")
        << QByteArray("DI 2|T - first \r\npart|R||\r\n") << "DI 2" << true
        << Ten + u"T \r\nfirst part\r\n"_s + Ten + u"Range - R\r\n\r\n"_s;
    // A line break inside a description joins the two pieces with nothing between them, so "ab"
    // and "cd" give "abcd".
    QTest::newRow("joined without a blank") << QByteArray("DI 2|T - ab\ncd|R||\n") << "DI 2" << true
                                            << Ten + u"T \r\nabcd\r\n"_s + Ten + u"Range - R\r\n\r\n"_s;
    // The range here begins on the line after the description, and the second GO 3 line adds a
    // second block in file order.
    QTest::newRow("range on the next line")
        << QByteArray("GO 3|T - D|\nR|M|\nGO 3|U - E|S||\n") << "GO 3" << false
        << Ten + u"T \r\nD\r\n"_s + Ten + u"Range - M\r\n\r\n"_s + Ten + u"U \r\nE\r\n"_s + Ten + u"Range - S\r\n\r\n"_s;
    QTest::newRow("two lines, one key")
        << QByteArray("QV 2|A - one|||\nQV 3|X - other|||\nQV 2|B - two|||\n") << "QV 2" << true
        << Ten + u"A \r\none\r\n\r\n"_s + Ten + u"B \r\ntwo\r\n\r\n"_s;
    // Keys match whole, so "QV 0" is not taken for the heading "QV".
    QTest::newRow("heading is the key alone")
        << QByteArray("QV 0|Zero - no|||\nQV|Head - yes|||\n") << u"QV"_s << true << Ten + u"Head \r\nyes\r\n\r\n"_s;
    QTest::newRow("lower case does not match") << QByteArray("qv 1|T - D|R||\n") << "QV 1" << true << "";
    QTest::newRow("two blanks do not match") << QByteArray("QV  1|T - D|R||\n") << "QV 1" << true << "";
    // A line whose bar is in column 1 has an empty key, and even an empty request finds no text in
    // it.
    QTest::newRow("bar in column 1 starts nothing") << QByteArray("|T - D|R||\n") << "" << true << "";
    QTest::newRow("title ends at the first separator")
        << QByteArray("TA 5|Depth - x - y|R||\n") << "TA 5" << true
        << Ten + u"Depth \r\nx - y\r\n"_s + Ten + u"Range - R\r\n\r\n"_s;
    QTest::newRow("Latin-1 text") << QByteArray("QV|Caf\xe9 - d\xe9j\xe0|||\n") << "QV" << true
                                  << Ten + QString::fromLatin1("Caf\xe9 \r\nd\xe9j\xe0\r\n\r\n");
    QTest::newRow("description on two lines, lone CRs")
        << QByteArray("DI 2|T - first \rpart|R||\rDI 3|U - x|||\r") << "DI 2" << true
        << Ten + u"T \r\nfirst part\r\n"_s + Ten + u"Range - R\r\n\r\n"_s;
    // A description never closed by a bar runs on to the end of the data, with any end-of-file
    // mark dropped.
    QTest::newRow("end-of-file mark after the last line")
        << QByteArray("QV|T - open\r\nstill open\r\n\x1a") << u"QV"_s << true << Ten + u"T \r\nopenstill open\r\n\r\n"_s;
    QTest::newRow("unclosed description ends at the end")
        << QByteArray("QV|T - open\nstill open") << u"QV"_s << true << Ten + u"T \r\nopenstill open\r\n\r\n"_s;
}

void TestHelp::compose()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, key);
    QFETCH(bool, english);
    QFETCH(QString, expected);
    QCOMPARE(composeText(file, key, english), expected);
}

void TestHelp::missingFileGivesEmptyText()
{
    // An unreadable list gives a null string, not an error.
    QCOMPARE(HelpList::ComposeFromFile(u"/nonexistent/QuorvaleHelp.lst"_s, u"QV"_s, true), QString());
}

void TestHelp::labelPresses()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(Editglob::HelpListFile,
                              "QV 3|Three - t|||\r\nQV 4|Four - f|||\r\n");
    // CurrentHelpId is static state that ShowHelp compares with the pressed id, so it is reset to
    // make the first press show and not hide.
    Help_Stuff::CurrentHelpId = Help_Stuff::NoHelp;
    QPlainTextEdit box;
    box.setVisible(false);

    Help_Stuff::ShowHelp(3, nullptr, &box, u"QV"_s);
    QCOMPARE(Help_Stuff::CurrentHelpId, 3);
    QVERIFY(!box.isHidden());
    // The box reports each CRLF of the composed text as a single "\n".
    QCOMPARE(box.toPlainText(), Ten + u"Three \nt\n\n"_s);

    Help_Stuff::ShowHelp(4, nullptr, &box, u"QV"_s);
    QCOMPARE(Help_Stuff::CurrentHelpId, 4);
    QCOMPARE(box.toPlainText(), Ten + u"Four \nf\n\n"_s);

    // Pressing the id already shown hides the box, empties it and sets CurrentHelpId back to
    // NoHelp.
    Help_Stuff::ShowHelp(4, nullptr, &box, u"QV"_s);
    QCOMPARE(Help_Stuff::CurrentHelpId, Help_Stuff::NoHelp);
    QVERIFY(box.isHidden());
    QCOMPARE(box.toPlainText(), QString());

    // The file is read again on every press.
    ProgramFolder::writeBytes(Editglob::HelpListFile, "QV 3|Changed - c|||\r\n");
    Help_Stuff::ShowHelp(3, nullptr, &box, u"QV"_s);
    QCOMPARE(box.toPlainText(), Ten + u"Changed \nc\n\n"_s);
}

void TestHelp::unknownKeyShowsEmptyBox()
{
    ProgramFolder folder;
    QFile::remove(Editglob::HelpListFile);
    Help_Stuff::CurrentHelpId = Help_Stuff::NoHelp;
    QPlainTextEdit box;
    box.setVisible(false);
    // With no list the first press still shows the box, only empty, and a second press of the same
    // id hides it.
    Help_Stuff::ShowHelp(7, nullptr, &box, u"QV"_s);
    QVERIFY(!box.isHidden());
    QCOMPARE(box.toPlainText(), QString());
    Help_Stuff::ShowHelp(7, nullptr, &box, u"QV"_s);
    QVERIFY(box.isHidden());
    QCOMPARE(Help_Stuff::CurrentHelpId, Help_Stuff::NoHelp);
}

void TestHelp::shippedListCoversEveryField_data()
{
    QTest::addColumn<QString>("key");
    for (const char *key : {"QV", "QV 1", "QV 2", "QV 3", "QV 5", "DI", "DI 1", "DI 2", "DI 3", "DI 4", "GO",
                            "GO 1", "GO 2", "GO 3", "GO 4", "GO 5", "GO 6", "GO 7", "GO 8", "GO 9", "TA",
                            "TA 1", "TA 4", "TA 5"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

void TestHelp::shippedListCoversEveryField()
{
    QFETCH(QString, key);
    const QString file = QStringLiteral(QV_RESOURCES_DIR "/QuorvaleHelp.lst");
    const QString text = HelpList::ComposeFromFile(file, key, true);
    // Each field's help must start with a heading and hold at most two ten-blank runs, one heading
    // and one range line, and be more than 30 characters long.
    QVERIFY2(text.startsWith(Ten) && text.count(Ten) <= 2 && text.size() > 30, qPrintable(key));
    // Each entry ends with a blank line, so a count of exactly one "\r\n\r\n" means the key has
    // exactly one entry in the list.
    const int entries = text.count(QStringLiteral("\r\n\r\n"));
    QCOMPARE(entries, 1);
}

void TestHelp::shippedListIsCrLfLatin1()
{
    QFile f(QStringLiteral(QV_RESOURCES_DIR "/QuorvaleHelp.lst"));
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(bytes.endsWith("\r\n"));
    // Equal counts of LF and CRLF mean no bare LF is left, and the next line rules out a bare CR.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
}

// The list saved by another editor, with other line ends, gives every form
// the same help.
void TestHelp::shippedListWithOtherLineEnds_data()
{
    QTest::addColumn<QByteArray>("lineEnd");
    QTest::newRow("lone CR") << QByteArray("\r");
    QTest::newRow("CR CR LF") << QByteArray("\r\r\n");
}

void TestHelp::shippedListWithOtherLineEnds()
{
    QFETCH(QByteArray, lineEnd);
    const QString shipped = QStringLiteral(QV_RESOURCES_DIR "/QuorvaleHelp.lst");
    QFile f(shipped);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Every CRLF is swapped for the row's line end, so the "CR CR LF" row turns each break into
    // "\r\r\n".
    const QByteArray other = QByteArray(bytes).replace("\r\n", lineEnd);
    QStringList keys;
    // Keys are the text before the first bar of each LF-split line, each taken once; lines with no
    // bar or a bar in column 1 give none.
    for (const QByteArray &line : bytes.split('\n'))
        if (const qsizetype bar = line.indexOf('|'); bar > 0 && !keys.contains(QString::fromLatin1(line.left(bar))))
            keys << QString::fromLatin1(line.left(bar));
    // Requiring more than 100 keys stops the comparison from passing on a list that was read as
    // nearly empty.
    QVERIFY(keys.size() > 100);
    for (const QString &key : std::as_const(keys))
        for (bool english : {true, false})
            QCOMPARE(HelpList::Compose(other, key, english), HelpList::Compose(bytes, key, english));
}

QTEST_MAIN(TestHelp)
#include "tst_help.moc"
