// The local land-use and soil files (item reader and writer, records) and the
// Local Land Use section built from them at a save and merged into them at an
// open.
#include "DialogScript.h"
#include "ProgramFolder.h"

#include "core/logic/Editglob.h"
#include "core/logic/InputFileStore.h"
#include "core/RunSaveOpen.h"
#include "core/logic/LocalLandUseSection.h"
#include "core/logic/TextFile.h"
#include "sections/runoff/logic/LocalItems.h"
#include "sections/runoff/logic/LocalLandUseData.h"
#include "sections/runoff/logic/LocalSoilData.h"
#include "sections/runoff/logic/StandardLandUse.h"

#include <QDir>
#include <QScopeGuard>
#include <QTest>

using namespace Editglob;
using LocalLandUseData::LocalLandUse;
using Lines = QList<QStringList>;

namespace {

LocalLandUse landUse(const QString &name, const QString &a, const QString &b, const QString &c, const QString &d)
{
    return LocalLandUse{name, {a, b, c, d}};
}

QString landAreaLine(const QString &name, const QString &group, const QString &area)
{
    return QString(20, QLatin1Char(' ')) + QStringLiteral("LAND AREA ") + name.leftJustified(35)
           + group.leftJustified(5) + area.leftJustified(10);
}

QStringList names(const QList<LocalLandUse> &records)
{
    QStringList out;
    for (const LocalLandUse &r : records)
        out << r.Name;
    return out;
}

} // namespace

class TestLocalFiles : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { Standard_Land_Use::LoadStandardLandUse(); }
    void items_data();
    void items();
    void itemsWrittenQuotedLatin1();
    void landUseRecords();
    void soilRecords();
    void byteOrderMarkIsNoPartOfTheFirstRecord();
    void writeFailureKeepsOldFile_data();
    void writeFailureKeepsOldFile();
    void soilRecords_data();
    void soilGroupsAndQuoting();

    void sectionLine_data();
    void sectionLine();
    void buildSection_data();
    void buildSection();
    void mergeSection();
    void saveBuildsWorkingFile();
    void saveTellsOfUndefinedLandUses_data();
    void saveTellsOfUndefinedLandUses();
    void openAndSaveTellOfRedefinedLandUses_data();
    void openAndSaveTellOfRedefinedLandUses();
    void manyRedefinedLandUsesAreCountedNotListed();
    void collectNamedLandUses();
    void saveOfSubAreasAndAlternates();
    void openMergesIntoLocalFile_data();
    void openMergesIntoLocalFile();
    void openReportsUnwritableLocalFile_data();
    void openReportsUnwritableLocalFile();
    void demoCarriesItsLocalLandUses();
    void demoOpenedAndSavedOnAnotherComputer();
    void saveStopsWhenSectionCannotBeWritten_data();
    void saveStopsWhenSectionCannotBeWritten();
};

void TestLocalFiles::items_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Lines>("expected");
    QTest::newRow("no terminator, no line end")
        << QByteArray("\"No end\",\"70\",\"80\"") << Lines{{"No end", "70", "80"}};
    QTest::newRow("blank-name record in the middle")
        << QByteArray("\"A\",\"70\"\r\n\"\",\"1\"\r\n\"B\",\"71\"\r\n")
        << Lines{{"A", "70"}, {"", "1"}, {"B", "71"}};
    QTest::newRow("unquoted items lose their blanks")
        << QByteArray(" Open lot , 61 ,75\r\n") << Lines{{"Open lot", "61", "75"}};
    QTest::newRow("quoted items keep blanks and commas")
        << QByteArray("\" Orchard, irrigated \", \"45\"\r\n") << Lines{{" Orchard, irrigated ", "45"}};
    QTest::newRow("lone quote ends at its line end")
        << QByteArray("\"lone, quote\r\n\"ok\"\r\n") << Lines{{"lone, quote"}, {"ok"}};
    QTest::newRow("quote inside an unquoted item")
        << QByteArray("Lot 5\" wide,40\r\n") << Lines{{"Lot 5\" wide", "40"}};
    QTest::newRow("text after a closing quote is dropped")
        << QByteArray("\"a\"bc,\"d\"\n") << Lines{{"a", "d"}};
    QTest::newRow("CR only") << QByteArray("\"A\",\"1\"\r\"B\"\r") << Lines{{"A", "1"}, {"B"}};
    QTest::newRow("CR CR LF and an end-of-file mark")
        << QByteArray("\"A\",\"1\"\r\r\n\"B\"\r\r\n\x1A") << Lines{{"A", "1"}, {"B"}};
    QTest::newRow("LF only and blank lines")
        << QByteArray("\n\"A\"\n   \n\r\n\"B\"\n") << Lines{{"A"}, {"B"}};
    QTest::newRow("empty items from commas")
        << QByteArray(",\"x\",\r\n,\n") << Lines{{"", "x", ""}, {"", ""}};
    QTest::newRow("Latin-1 names") << QByteArray("\"Pr\xe9 sal\xe9\",\"\xc5\"\r\n")
                                   << Lines{{QString::fromLatin1("Pr\xe9 sal\xe9"), QString::fromLatin1("\xc5")}};
    QTest::newRow("terminator only") << QByteArray("\"\"\r\n") << Lines{{""}};
    QTest::newRow("empty file") << QByteArray() << Lines{};
}

void TestLocalFiles::items()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Lines, expected);
    const Lines lines = LocalItems::ReadItemLines(bytes);
    QCOMPARE(lines, expected);
    // Every record is written back: what was read must read back the same.
    const std::optional<QByteArray> written = LocalItems::WriteItemLines(lines);
    QVERIFY(written);
    QCOMPARE(LocalItems::ReadItemLines(*written), lines);
}

void TestLocalFiles::itemsWrittenQuotedLatin1()
{
    const Lines lines{{QString::fromLatin1("Pr\xe9, sal\xe9"), "", " 7 "}, {"Lot 5\" wide", "40"}, {""}};
    QCOMPARE(LocalItems::WriteItemLines(lines),
             QByteArray("\"Pr\xe9, sal\xe9\",\"\",\" 7 \"\r\nLot 5\" wide,\"40\"\r\n\"\"\r\n"));
    QVERIFY(LocalItems::CanQuoteItem(QString::fromLatin1("Pr\xe9")));
    QVERIFY(!LocalItems::CanQuoteItem(QStringLiteral("a\"b")));
    for (const QString &bad : {QStringLiteral("a\", b"), QStringLiteral("\"ab"), QStringLiteral(" a\"b"),
                               QStringLiteral("a\"b "), QStringLiteral("a\nb"), QStringLiteral("a\rb"),
                               QString(QChar(0x20AC))}) {
        QVERIFY2(!LocalItems::CanWriteItem(bad), qPrintable(bad));
        QVERIFY2(!LocalItems::WriteItemLines({{"ok"}, {"name", bad}}), qPrintable(bad));
    }
}

void TestLocalFiles::landUseRecords()
{
    // The terminator and a blank-named record in the middle name nothing; the
    // records behind them are still read. Short records are completed empty,
    // extra items stay with their record, so no record shifts the next.
    const QByteArray bytes("\"First\",\"70\",\"80\",\"85\",\"90\"\r\n"
                           "\"\",\"1\",\"2\",\"3\",\"4\"\r\n"
                           "\"\"\r\n"
                           "\"Short\",\"60\"\r\n"
                           "\"Long\",\"1\",\"2\",\"3\",\"4\",\"5\",,\"6\",,\r\n"
                           "Plain,61,,75,\r\n");
    QList<LocalItems::KeptLine> kept;
    QList<LocalLandUse> records = LocalLandUseData::Parse(bytes, &kept);
    QCOMPARE(names(records), (QStringList{"First", "Short", "Long", "Plain"}));
    QCOMPARE(records[1].CN, (std::array<QString, 4>{"60", "", "", ""}));
    QCOMPARE(records[2].CN, (std::array<QString, 4>{"1", "2", "3", "4"}));
    QCOMPARE(records[3].CN, (std::array<QString, 4>{"61", "", "75", ""}));
    // A trailing comma carries nothing; an empty item between two others stays.
    QCOMPARE(records[2].Origin.Read.mid(5), (QStringList{"5", "", "6"}));
    QVERIFY(LocalLandUseData::HasExtraItems(records[2]));
    QVERIFY(!LocalLandUseData::HasExtraItems(records[3]));
    QCOMPARE(kept.size(), 2);

    // Written back as read, every line stands as it did; the terminator
    // follows the last land use.
    QCOMPARE(LocalLandUseData::Bytes(records, kept), std::optional(bytes + "\"\"\r\n"));
    // Changed, a record keeps the items past its five; the others stand.
    records[2].CN[0] = QStringLiteral("70");
    records[3].Name = QStringLiteral("Plain lot");
    QByteArray changed = bytes;
    changed.replace("\"Long\",\"1\",\"2\",\"3\",\"4\",\"5\",,\"6\",,",
                    "\"Long\",\"70\",\"2\",\"3\",\"4\",\"5\",\"\",\"6\"");
    changed.replace("Plain,61,,75,", "\"Plain lot\",\"61\",\"\",\"75\",\"\"");
    QCOMPARE(LocalLandUseData::Bytes(records, kept), std::optional(changed + "\"\"\r\n"));

    QCOMPARE(LocalLandUseData::Bytes({landUse("Orchard, irrigated", "45", "66", "", "83")}),
             std::optional(QByteArray("\"Orchard, irrigated\",\"45\",\"66\",\"\",\"83\"\r\n\"\"\r\n")));
    QCOMPARE(LocalLandUseData::Bytes({}), std::optional(QByteArray("\"\"\r\n")));
}

void TestLocalFiles::soilRecords_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("soils"); // identifier|group text|items past them
    QTest::addColumn<int>("change");        // the soil whose groups become A/D
    QTest::addColumn<QByteArray>("changed");
    const QByteArray end("\"\"\r\n");
    const QByteArray twoLines("\"Riverwash\",\"A\"\r\n\"Soil X\"\r\n\"B/C\"\r\n\"\"\r\n");
    QTest::newRow("soil on two lines, the other changed")
        << twoLines << QStringList{"Riverwash|A|", "Soil X|B/C|"} << 0
        << QByteArray("\"Riverwash\",\"A/D\"\r\n\"Soil X\"\r\n\"B/C\"\r\n") + end;
    QTest::newRow("soil on two lines, changed")
        << twoLines << QStringList{"Riverwash|A|", "Soil X|B/C|"} << 1
        << QByteArray("\"Riverwash\",\"A\"\r\n\"Soil X\",\"A/D\"\r\n") + end;
    QTest::newRow("blank identifier passed over")
        << QByteArray("\"\",\"B\"\r\n\"D\"\r\n") + end << QStringList{"B|D|"} << 0 << QByteArray("\"B\",\"A/D\"\r\n") + end;
    // Read item after item, the A would become a soil and each soil after it
    // the group text of the one before.
    QTest::newRow("items past the group text")
        << QByteArray("Soil 6\", deep,\"A\"\r\n\"Riverwash\",\"A\"\r\n") + end
        << QStringList{"Soil 6\"|deep|A", "Riverwash|A|"} << 0
        << QByteArray("Soil 6\",\"A/D\",\"A\",\"\"\r\n\"Riverwash\",\"A\"\r\n") + end;
    QTest::newRow("items past a group text on the next line")
        << QByteArray("\"Soil X\"\r\n\"B/C\",x,\r\n\"Riverwash\",\"A\"\r\n") + end
        << QStringList{"Soil X|B/C|x", "Riverwash|A|"} << 0
        << QByteArray("\"Soil X\",\"A/D\",\"x\",\"\"\r\n\"Riverwash\",\"A\"\r\n") + end;
    // Item by item, an identifier that ends a line after another soil's items
    // takes the group text the next line starts with. Lines shared by soils
    // stand while every one of them does.
    QTest::newRow("soil after the groups of another")
        << QByteArray("\"Riverwash\",\"A\",\"Soil Y\"\r\n\"B/C\"\r\n") + end
        << QStringList{"Riverwash|A|", "Soil Y|B/C|"} << 0
        << QByteArray("\"Riverwash\",\"A/D\"\r\n\"Soil Y\",\"B/C\"\r\n") + end;
    QTest::newRow("soils wrapped item by item")
        << QByteArray("\"Riverwash\",\"A\"\r\n\"Soil X\"\r\n\"B/C\",\"Soil Y\"\r\n\"A\",\"Soil Z\"\r\n\"D\"\r\n") + end
        << QStringList{"Riverwash|A|", "Soil X|B/C|", "Soil Y|A|", "Soil Z|D|"} << 2
        << QByteArray("\"Riverwash\",\"A\"\r\n\"Soil X\",\"B/C\"\r\n\"Soil Y\",\"A/D\"\r\n\"Soil Z\",\"D\"\r\n")
               + end;
    QTest::newRow("two soils on one line")
        << QByteArray("\"Riverwash\",\"A\",\"Soil Y\",\"b, c\"\r\n") + end
        << QStringList{"Riverwash|A|", "Soil Y|b, c|"} << 1
        << QByteArray("\"Riverwash\",\"A\"\r\n\"Soil Y\",\"A/D\"\r\n") + end;
    // A name of letters A to D side by side is no group text.
    QTest::newRow("item past the groups, then a soil named in letters")
        << QByteArray("\"Soil 6\",\"D\",\"deep\"\r\n\"Dab\",\"A\"\r\n") + end
        << QStringList{"Soil 6|D|deep", "Dab|A|"} << 1
        << QByteArray("\"Soil 6\",\"D\",\"deep\"\r\n\"Dab\",\"A/D\"\r\n") + end;
    // A line after one that ends with an item past its group text, written
    // afresh, starts with its identifier: read as a group text, it would
    // make that item a soil, so that line is written afresh too.
    QTest::newRow("soils named in letters after items past the groups")
        << QByteArray("\"Soil 6\",\"D\",\"x\"\r\n\"\",\"B\",\"C\",\"y\"\r\n\"\",\"A\",\"D\"\r\n") + end
        << QStringList{"Soil 6|D|x", "B|C|y", "A|D|"} << 2
        << QByteArray("\"Soil 6\",\"D\",\"x\",\"\"\r\n\"B\",\"C\",\"y\",\"\"\r\n\"A\",\"A/D\"\r\n") + end;
    // A blank item after it is no group text, as item by item: the soil
    // ends on its line and the blank is passed over.
    QTest::newRow("identifier before a blank item")
        << QByteArray("\"Lone\"\r\n\"\",\"B\"\r\n\"d\"\r\n") + end << QStringList{"Lone||", "B|d|"} << 0
        << QByteArray("\"Lone\",\"A/D\"\r\n\"\",\"B\"\r\n\"d\"\r\n") + end;
    QTest::newRow("identifier last in the file")
        << QByteArray("\"Amesbury loam\",\"b/c\"\r\n\"\",\"\"\r\n\"Lone\"") << QStringList{"Amesbury loam|b/c|", "Lone||"}
        << 1 << QByteArray("\"Amesbury loam\",\"b/c\"\r\n\"\",\"\"\r\n\"Lone\",\"A/D\"\r\n") + end;
}

void TestLocalFiles::soilRecords()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, soils);
    QFETCH(int, change);
    QFETCH(QByteArray, changed);
    const auto described = [](const QList<LocalSoilData::LocalSoil> &read) {
        QStringList out;
        for (const LocalSoilData::LocalSoil &soil : read)
            out << soil.Id + QLatin1Char('|') + soil.Groups + QLatin1Char('|')
                       + soil.Origin.Read.mid(2).join(QLatin1Char(','));
        return out;
    };
    QList<LocalItems::KeptLine> kept;
    QList<LocalSoilData::LocalSoil> read = LocalSoilData::Parse(bytes, &kept);
    QCOMPARE(described(read), soils);
    // Written back as read, every line stands as it did; the end record
    // follows a last soil.
    QByteArray unchanged = bytes;
    if (!unchanged.endsWith("\r\n"))
        unchanged += "\r\n\"\"\r\n";
    QCOMPARE(LocalSoilData::Bytes(read, kept), std::optional(unchanged));
    // Changed, a soil is one line with the items past it; the others stand.
    read[change].Groups = QStringLiteral("A/D");
    QCOMPARE(LocalSoilData::Bytes(read, kept), std::optional(changed));
    soils[change] = read[change].Id + QStringLiteral("|A/D|") + soils[change].section(QLatin1Char('|'), 2);
    QCOMPARE(described(LocalSoilData::Parse(changed)), soils);
}

void TestLocalFiles::soilGroupsAndQuoting()
{
    QCOMPARE(LocalSoilData::GroupFlags(QStringLiteral("b/c")), (std::array<bool, 4>{false, true, true, false}));
    QCOMPARE(LocalSoilData::GroupText({true, false, true, true}), QStringLiteral("A/C/D"));
    QCOMPARE(LocalSoilData::Bytes({{QStringLiteral(" Riverwash "), QStringLiteral("A")}}),
             std::optional(QByteArray("\" Riverwash \",\"A\"\r\n\"\"\r\n")));

    // A soil added after a line that ends with an item past its group text,
    // its identifier reading as a group text: that line gets an empty item
    // more, so that the item stays its soil's own.
    QList<LocalItems::KeptLine> kept;
    QList<LocalSoilData::LocalSoil> soils = LocalSoilData::Parse("\"Soil 6\",\"D\",\"x\"\r\n\"\"\r\n", &kept);
    QCOMPARE(soils.size(), 1);
    soils << LocalSoilData::LocalSoil{QStringLiteral("C"), QStringLiteral("A")};
    const std::optional<QByteArray> bytes = LocalSoilData::Bytes(soils, kept);
    QCOMPARE(bytes, std::optional(QByteArray("\"Soil 6\",\"D\",\"x\",\"\"\r\n\"C\",\"A\"\r\n\"\"\r\n")));
    const QList<LocalSoilData::LocalSoil> again = LocalSoilData::Parse(*bytes);
    QCOMPARE(again.size(), 2);
    QCOMPARE(again[0].Origin.Read.mid(2), QStringList{"x"});
    QCOMPARE(again[1].Id, QStringLiteral("C"));
}

// Both local files read through the mark as without it, and are written
// back without it.
void TestLocalFiles::byteOrderMarkIsNoPartOfTheFirstRecord()
{
    ProgramFolder folder;
    const QByteArray mark("\xEF\xBB\xBF");
    const QByteArray landUses("\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n\"\"\r\n");
    ProgramFolder::writeBytes(LocalLandUseFile, mark + landUses);
    QList<LocalItems::KeptLine> kept;
    const QList<LocalLandUse> read = LocalLandUseData::Read(LocalLandUseFile, nullptr, &kept);
    QCOMPARE(names(read), QStringList{"Orchard"});
    QCOMPARE(read[0].CN, (std::array<QString, 4>{"45", "66", "77", "83"}));
    QCOMPARE(LocalLandUseData::Bytes(read, kept), std::optional(landUses));

    const QByteArray soils("\"Amesbury loam\",\"B\"\r\n\"\"\r\n");
    ProgramFolder::writeBytes(LocalSoilFile, mark + soils);
    kept.clear();
    const QList<LocalSoilData::LocalSoil> soilsRead = LocalSoilData::Read(LocalSoilFile, nullptr, &kept);
    QCOMPARE(soilsRead.size(), 1);
    QCOMPARE(soilsRead[0].Id, QStringLiteral("Amesbury loam"));
    QCOMPARE(LocalSoilData::Bytes(soilsRead, kept), std::optional(soils));
}

void TestLocalFiles::writeFailureKeepsOldFile_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("told");
    // A file stands where the folder should be: nothing can be written there.
    QTest::newRow("no folder") << "old/Local_Land_Use_Data.txt" << "New" << "";
    // No record of the file can carry a quote beside a comma.
    QTest::newRow("field no form carries") << "old" << "Lot 5\", wide" << "the land use \"Lot 5\", wide\"";
}

void TestLocalFiles::writeFailureKeepsOldFile()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, told);
    QTemporaryDir dir;
    const QString old = dir.filePath(QStringLiteral("old"));
    ProgramFolder::writeBytes(old, "old");
    QString error;
    QVERIFY(!LocalLandUseData::Write(dir.filePath(file), {landUse("Orchard", "45", "", "", ""),
                                                          landUse(name, "70", "", "", "")}, &error));
    QVERIFY(!error.isEmpty());
    QVERIFY2(error.contains(told), qPrintable(error));
    QCOMPARE(ProgramFolder::readBytes(old), QByteArray("old"));
}

void TestLocalFiles::sectionLine_data()
{
    QTest::addColumn<QString>("name");    // as the local file holds it
    QTest::addColumn<QString>("written"); // in the name's 50 columns
    const QString blanks(30, QLatin1Char(' '));
    QTest::newRow("plain") << "Orchard, irrigated" << "Orchard, irrigated";
    // As a program that writes fixed-width names leaves them: written as it
    // is matched, the name keeps the curve numbers in their columns.
    QTest::newRow("blanks after the name") << "Lot 7" + blanks + blanks << "Lot 7";
    QTest::newRow("blanks around the name") << blanks + "Lot 7" + QString(20, QLatin1Char(' ')) << "Lot 7";
    QTest::newRow("blanks before the name") << QString(46, QLatin1Char(' ')) + "Lot 8" << "Lot 8";
    QTest::newRow("50 characters between blanks")
        << blanks + QString(50, QLatin1Char('N')) + blanks << QString(50, QLatin1Char('N'));
}

void TestLocalFiles::sectionLine()
{
    QFETCH(QString, name);
    QFETCH(QString, written);
    const QString line = LocalLandUseSection::SectionLine(landUse(name, "45", "66.5", "", "100"));
    QCOMPARE(line, written.leftJustified(50) + QStringLiteral("45.  66.5      100. "));
    const LocalLandUse back = LocalLandUseSection::ParseSectionLine(line);
    QCOMPARE(back.Name, written);
    QCOMPARE(back.CN, (std::array<QString, 4>{"45.", "66.5", "", "100."}));
}

void TestLocalFiles::buildSection_data()
{
    QTest::addColumn<QStringList>("named");
    QTest::addColumn<QStringList>("oldSection");
    QTest::addColumn<QStringList>("expectedNames");

    const QString gone = QStringLiteral("Gone lot").leftJustified(50) + QStringLiteral("50.  60.  70.  80.  ");
    const QStringList old{QStringLiteral("LOCAL LAND USE:"), gone, QString()};
    QTest::newRow("local order, each once") << QStringList{"Parking", "Orchard", "Parking"} << QStringList{}
                                            << QStringList{"Orchard", "Parking"};
    QTest::newRow("names compared trimmed, without case")
        << QStringList{"  orchard  "} << QStringList{} << QStringList{"Orchard"};
    QTest::newRow("first of two equal local names") << QStringList{"Twice"} << QStringList{} << QStringList{"Twice"};
    QTest::newRow("nothing local named: section stays")
        << QStringList{"Pasture (Good)", "Gone lot"} << old << QStringList{};
    QTest::newRow("named but no longer local: kept from the old section")
        << QStringList{"GONE LOT", "Orchard"} << old << QStringList{"Orchard", "Gone lot"};
    QTest::newRow("old definitions no longer named are dropped")
        << QStringList{"Orchard"} << old << QStringList{"Orchard"};
    QTest::newRow("local names held with blanks") << QStringList{"Lot 7", "lot 8"} << QStringList{}
                                                  << QStringList{"Lot 7", "Lot 8"};
}

void TestLocalFiles::buildSection()
{
    QFETCH(QStringList, named);
    QFETCH(QStringList, oldSection);
    QFETCH(QStringList, expectedNames);
    // The last two as a program that writes fixed-width names leaves them.
    const QList<LocalLandUse> local{landUse("Orchard", "45", "66", "77", "83"),
                                    landUse("Parking", "76", "85", "89", "91"),
                                    landUse("Twice", "30", "", "", ""), landUse("TWICE", "99", "", "", ""),
                                    landUse(QString(30, ' ') + "Lot 7" + QString(20, ' '), "40", "60", "70", "80"),
                                    landUse(QString(46, ' ') + "Lot 8", "40", "60", "70", "80")};
    const QStringList lines = LocalLandUseSection::BuildSection(local, named, oldSection);
    if (expectedNames.isEmpty()) {
        QVERIFY(lines.isEmpty());
        return;
    }
    QCOMPARE(lines.first(), QStringLiteral("LOCAL LAND USE:"));
    QCOMPARE(lines.last(), QString());
    QStringList got;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        got << LocalLandUseSection::ParseSectionLine(lines[i]).Name;
    QCOMPARE(got, expectedNames);
    if (expectedNames.contains(QStringLiteral("Twice")))
        QCOMPARE(LocalLandUseSection::ParseSectionLine(lines[1]).CN[0], QStringLiteral("30."));
    if (expectedNames.contains(QStringLiteral("Gone lot")))
        QCOMPARE(lines[2], oldSection[1]);
    for (qsizetype i = 1; i + 1 < lines.size(); ++i)
        if (got[i - 1].startsWith(QStringLiteral("Lot ")))
            QCOMPARE(LocalLandUseSection::ParseSectionLine(lines[i]).CN,
                     (std::array<QString, 4>{"40.", "60.", "70.", "80."}));
}

void TestLocalFiles::mergeSection()
{
    const QString longName = QStringLiteral("A very long local land-use name that overruns");
    QList<LocalLandUse> local{landUse("Orchard", "45", "66", "77", "83")};
    const QStringList section{
        QStringLiteral("LOCAL LAND USE:"),
        QStringLiteral("ORCHARD").leftJustified(50) + QStringLiteral("1.   2.   3.   4.   "),
        QStringLiteral("pasture (good)").leftJustified(50) + QStringLiteral("1.   2.   3.   4.   "),
        QString(50, QLatin1Char(' ')) + QStringLiteral("70.  80.  85.  90.  "),
        // The local file holds a quote in a name written bare, as it was read.
        QStringLiteral("Lot 5\" wide").leftJustified(50) + QStringLiteral("40.  60.  70.  80.  "),
        // No form of it carries a quote first, or a quote beside a comma.
        QStringLiteral("\"Quoted\" lot").leftJustified(50) + QStringLiteral("70.  "),
        QStringLiteral("Lot 6\", wide").leftJustified(50) + QStringLiteral("70.  "),
        QStringLiteral("Meadow, wet").leftJustified(50) + QStringLiteral("78.  85.  90.  92.  "),
        longName.leftJustified(50) + QStringLiteral("60.  "),
        QStringLiteral("MEADOW, WET").leftJustified(50) + QStringLiteral("1.   "),
        // As a save gave them, with its point, before it refused them.
        QStringLiteral("Lot 9").leftJustified(50) + QStringLiteral("wide.60.  70.  80.  "),
        QStringLiteral("Lot 10").leftJustified(50) + QStringLiteral("45.  6O.  70.  80.  "),
    };
    const LocalLandUseSection::MergeResult result = LocalLandUseSection::MergeSection(local, section);
    QCOMPARE(result.added, 3);
    QCOMPARE(names(local), (QStringList{"Orchard", "Lot 5\" wide", "Meadow, wet", longName.left(35).trimmed()}));
    QCOMPARE(local[1].CN, (std::array<QString, 4>{"40.", "60.", "70.", "80."}));
    QCOMPARE(local[2].CN, (std::array<QString, 4>{"78.", "85.", "90.", "92."}));
    QCOMPARE(result.cutNames, QStringList{longName});
    QCOMPARE(result.refusedNames, (QStringList{"\"Quoted\" lot", "Lot 6\", wide"}));
    QCOMPARE(result.notNumbers, (QStringList{"Lot 9: wide. for soil group A", "Lot 10: 6O. for soil group B"}));
}

void TestLocalFiles::saveBuildsWorkingFile()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(LocalLandUseFile, "\"Orchard, irrigated\",\"45\",\"66\",\"77\",\"83\"\r\n"
                                                "\"Parking lot\",\"76\",\"85\",\"89\",\"91\"\r\n\"\"\r\n");
    TextFile::writeLines(TmpFile[SecSubArea],
                         {QStringLiteral("SUB-AREA:").leftJustified(40),
                          QStringLiteral("          NORTH     OUTLET    G1"),
                          landAreaLine(QStringLiteral("Pasture (Good)"), QStringLiteral("B"), QStringLiteral("1.")),
                          landAreaLine(QStringLiteral("Gone lot"), QStringLiteral("C"), QStringLiteral("2."))});
    TextFile::writeLines(TmpFile[SecAlternate],
                         {QStringLiteral("ALTERNATE ANALYSIS:").leftJustified(40),
                          landAreaLine(QStringLiteral("orchard, IRRIGATED"), QStringLiteral("A"), QStringLiteral("3."))});
    const QByteArray gone = QStringLiteral("Gone lot").leftJustified(50).toLatin1() + "50.  60.  70.  80.  ";
    ProgramFolder::writeBytes(TmpFile[SecLocalLandUse], "LOCAL LAND USE:\r\n" + gone + "\r\n");
    QVERIFY(LocalLandUseSection::BuildLocalLandUseSection());
    QCOMPARE(ProgramFolder::readBytes(TmpFile[SecLocalLandUse]),
             "LOCAL LAND USE:\r\n" + QByteArray("Orchard, irrigated").leftJustified(50) + "45.  66.  77.  83.  \r\n"
                 + gone + "\r\n\r\n");

    // With no local land use named the section is left as it stands.
    TextFile::writeLines(TmpFile[SecAlternate], {});
    ProgramFolder::writeBytes(TmpFile[SecLocalLandUse], "LOCAL LAND USE:\r\n" + gone + "\r\n");
    QVERIFY(LocalLandUseSection::BuildLocalLandUseSection());
    QCOMPARE(ProgramFolder::readBytes(TmpFile[SecLocalLandUse]), "LOCAL LAND USE:\r\n" + gone + "\r\n");
}

void TestLocalFiles::saveTellsOfUndefinedLandUses_data()
{
    QTest::addColumn<QString>("local"); // "unreadable", "folder", "missing" or the file's bytes
    QTest::addColumn<QString>("told");  // empty: nothing is told
    QTest::newRow("local file cannot be read") << "unreadable" << "could not be read: Permission denied";
    QTest::newRow("folder in its place") << "folder" << "is a folder";
    QTest::newRow("no local file") << "missing" << "is not there";
    QTest::newRow("local file without it")
        << "\"Wet meadow\",\"78\",\"85\",\"90\",\"92\"\r\n\"\"\r\n" << "does not define them";
    QTest::newRow("defined by the local file")
        << "\"lot 7\",\"40\",\"60\",\"70\",\"80\"\r\n\"\"\r\n" << "";
}

// Lot 7 was typed in the land-use window while the local file could be read;
// the section the project holds defines Orchard alone. A save that cannot
// define Lot 7 keeps every definition the project holds and tells.
void TestLocalFiles::saveTellsOfUndefinedLandUses()
{
    QFETCH(QString, local);
    QFETCH(QString, told);
    ProgramFolder folder;
    if (local == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(LocalLandUseFile));
    else if (local == QLatin1String("unreadable"))
        ProgramFolder::writeBytes(LocalLandUseFile, "\"Lot 7\",\"40\",\"60\",\"70\",\"80\"\r\n\"\"\r\n");
    else if (local != QLatin1String("missing"))
        ProgramFolder::writeBytes(LocalLandUseFile, local.toLatin1());
    const bool refused = local == QLatin1String("unreadable");
    const TextFile::AccessHook previous =
        TextFile::setAccessHook([refused](const QString &path, TextFile::Access access) {
            return refused && path == LocalLandUseFile && access == TextFile::Access::Read
                       ? QStringLiteral("Permission denied")
                       : QString();
        });
    const auto restore = qScopeGuard([&] { TextFile::setAccessHook(previous); });
    TextFile::writeLines(TmpFile[SecSubArea], {QStringLiteral("SUB-AREA:").leftJustified(40),
                                               QStringLiteral("          NORTH     OUTLET"),
                                               landAreaLine(QStringLiteral("Orchard"), "A", "1."),
                                               landAreaLine(QStringLiteral("Pasture (Good)"), "B", "1."),
                                               landAreaLine(QStringLiteral("Lot 7"), "B", "2.")});
    const QByteArray section = "LOCAL LAND USE:\r\n" + QByteArray("Orchard").leftJustified(50) + "45.  66.  \r\n\r\n";
    ProgramFolder::writeBytes(TmpFile[SecLocalLandUse], section);
    QString error;
    QString note;
    QVERIFY(LocalLandUseSection::BuildLocalLandUseSection(&error, &note));
    if (told.isEmpty()) {
        QCOMPARE(note, QString());
        QVERIFY(ProgramFolder::readBytes(TmpFile[SecLocalLandUse]).contains("lot 7"));
        return;
    }
    QVERIFY2(note.startsWith(QStringLiteral("The Local Land Use section of the saved file does not define these land "
                                            "uses that its sub-areas name, so the model cannot run it:\nLot 7\n")),
             qPrintable(note));
    QVERIFY2(note.contains(LocalLandUseFile + QLatin1Char(' ') + told), qPrintable(note));
    QCOMPARE(ProgramFolder::readBytes(TmpFile[SecLocalLandUse]), section);
}

void TestLocalFiles::openAndSaveTellOfRedefinedLandUses_data()
{
    QTest::addColumn<QByteArray>("local");   // the local land-use file; empty: none
    QTest::addColumn<QByteArray>("section"); // the opened file's Local Land Use section; empty: none
    QTest::addColumn<QString>("told");       // empty: nothing is told
    const QByteArray meadow("\"meadow\",\"45\",\"66\",\"77\",\"83\"\r\n\"\"\r\n");
    const QByteArray header("LOCAL LAND USE:\r\n");
    // The standard Meadow is 30, 58, 71, 78.
    QTest::newRow("standard land use taken by a local one")
        << meadow << QByteArray() << "Meadow: the local 45 66 77 83, before the standard land use Meadow's 30 58 71 78";
    QTest::newRow("local one with a group blank")
        << QByteArray("\"meadow\",\"\",\"66\",\"77\",\"83\"\r\n") << QByteArray()
        << "Meadow: the local - 66 77 83, before the standard land use Meadow's 30 58 71 78";
    QTest::newRow("defined alike by the opened file")
        << meadow << header + QByteArray("meadow").leftJustified(50) + "45.  66.  77.  83.  \r\n" << "";
    QTest::newRow("the opened file's own, defined otherwise here")
        << QByteArray("\"Lot 7\",\"40\",\"60\",\"70\",\"80\"\r\n")
        << header + QByteArray("LOT 7").leftJustified(50) + "45.  66.  77.  83.  \r\n"
        << "Lot 7: the local 40 60 70 80, before the Local Land Use section's 45. 66. 77. 83.";
    QTest::newRow("no local file") << QByteArray() << QByteArray() << "";
}

// An older file's areas on the standard Meadow, opened where a local land use
// takes its name, are weighed with other numbers: Open says so, and so does
// the save that first writes the local numbers; the next save says nothing.
void TestLocalFiles::openAndSaveTellOfRedefinedLandUses()
{
    QFETCH(QByteArray, local);
    QFETCH(QByteArray, section);
    QFETCH(QString, told);
    ProgramFolder folder;
    if (!local.isEmpty())
        ProgramFolder::writeBytes(LocalLandUseFile, local);
    if (!section.isEmpty())
        ProgramFolder::writeBytes(TmpFile[SecLocalLandUse], section);
    TextFile::writeLines(TmpFile[SecSubArea], {QStringLiteral("SUB-AREA:").leftJustified(40),
                                               QStringLiteral("          NORTH     OUTLET"),
                                               landAreaLine(QStringLiteral("Meadow"), "A", "5."),
                                               landAreaLine(QStringLiteral("Meadow"), "B", "10."),
                                               landAreaLine(QStringLiteral("Lot 7"), "B", "2.")});
    const auto tells = [&told](const QString &message) {
        return message.contains(LocalLandUseFile + QStringLiteral(" defines these land uses that"))
               && message.contains(QStringLiteral("weighed with the local curve numbers (soil groups A B C D)"))
               && message.contains(QLatin1Char('\n') + told);
    };
    {
        DialogScript script;
        if (!told.isEmpty())
            script.answer(Dialogs::Answer::OK);
        LocalLandUseSection::MergeLocalLandUse();
        QCOMPARE(script.asked().size(), told.isEmpty() ? 0 : 1);
        if (!told.isEmpty())
            QVERIFY2(tells(script.messages().first()), qPrintable(script.messages().first()));
    }
    SetFileName(folder.file(QStringLiteral("Saved.inp")));
    for (int save = 1; save <= 2; ++save) {
        DialogScript script;
        script.answer(Dialogs::Answer::OK);
        QVERIFY(Run_Save_Open::SaveInputFile());
        const QString message = script.messages().value(0);
        QVERIFY2(tells(message) == (save == 1 && !told.isEmpty()), qPrintable(message));
    }
}

// A local file that redefines 80 standard land uses, all named by the
// sub-areas: Open and the first Save name the first ten and count the rest,
// so that the message fits the screen.
void TestLocalFiles::manyRedefinedLandUsesAreCountedNotListed()
{
    using Standard_Land_Use::StdLandUse;
    ProgramFolder folder;
    QByteArray local;
    QStringList subAreas{QStringLiteral("SUB-AREA:").leftJustified(40), QStringLiteral("          NORTH     OUTLET")};
    for (int row = 1; row <= 80; ++row) {
        local += "\"" + StdLandUse[1][row].toLatin1() + "\",\"31\",\"41\",\"51\",\"61\"\r\n";
        subAreas << landAreaLine(StdLandUse[1][row], "B", "1.");
    }
    ProgramFolder::writeBytes(LocalLandUseFile, local);
    TextFile::writeLines(TmpFile[SecSubArea], subAreas);
    const auto cut = [](const QString &message) {
        const QStringList lines = message.split(QLatin1Char('\n'));
        const qsizetype more = lines.indexOf(QStringLiteral("and 70 more"));
        if (more < 11 || lines.size() > 20)
            return false;
        for (qsizetype i = more - 10; i < more; ++i)
            if (!lines.at(i).contains(QStringLiteral(": the local 31 41 51 61, before the standard land use ")))
                return false;
        return !lines.at(more - 11).contains(QStringLiteral(": the local"));
    };
    {
        DialogScript script;
        script.answer(Dialogs::Answer::OK);
        LocalLandUseSection::MergeLocalLandUse();
        QCOMPARE(script.asked().size(), 1);
        QVERIFY2(cut(script.messages().first()), qPrintable(script.messages().first()));
    }
    SetFileName(folder.file(QStringLiteral("Saved.inp")));
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    QVERIFY(Run_Save_Open::SaveInputFile());
    QVERIFY2(cut(script.messages().value(0)), qPrintable(script.messages().value(0)));
}

void TestLocalFiles::collectNamedLandUses()
{
    // Lines of either end, a line far longer than a read piece, a last line
    // without its end; the keyword anywhere in columns 21-30, in any case,
    // "LAND AREA" or "WEIGHT CN" and nothing longer.
    const QByteArray land = QByteArray(20, ' ') + "LAND AREA ";
    const QByteArray name35 = QByteArray("N").repeated(35);
    const QByteArray bytes = "SUB-AREA:\r\n" + land + QByteArray("Orchard").leftJustified(35) + "B    1.\r\n" + land + "  Pr\xe9 de fauche\n" + land
                             + "Long" + QByteArray(TextFile::LineReader::MaxPiece * 2, 'x') + "\r\n" + land
                             + "After the long line\r\n" + land + "Orchard\r\n" + land + name35 + "B    2.\r\n"
                             + QByteArray(20, ' ') + "land area Lower case\r\n" + QByteArray(21, ' ')
                             + "LAND AREA Shifted\r\n" + QByteArray(20, ' ') + "Weight CN Weighted\r\n"
                             + QByteArray(20, ' ') + "LAND AREAS Longer keyword\r\n" + land + "     \r\n"
                             + QByteArray(20, ' ') + "LAND AREA\r\n" + land + "Last line";
    TextFile::LineReader reader;
    reader.openBytes(bytes);
    QSet<QByteArray> names{"Kept"};
    LocalLandUseSection::CollectNamedLandUses(reader, names);
    QCOMPARE(names, (QSet<QByteArray>{"Kept", "Orchard", "Pr\xe9 de fauche", "Long" + QByteArray(31, 'x'),
                                      "After the long line", name35, "Lower case", "Shifted", "Weighted",
                                      "Last line"}));
}

void TestLocalFiles::saveOfSubAreasAndAlternates()
{
    // Names repeated, in other letter case, indented, with a Latin-1 letter,
    // in the sub-areas and the alternates; land rows whose keyword is in
    // small letters or one column in; an old definition still named, one
    // named that the local file defines anew, and one no longer named.
    ProgramFolder folder;
    DialogScript script;
    ProgramFolder::writeBytes(LocalLandUseFile, "\"Orchard, irrigated\",\"45\",\"66\",\"77\",\"83\"\r\n"
                                                "\"Parking lot\",\"76\",\"85\",\"89\",\"91\"\r\n"
                                                "\"Pr\xe9 de fauche\",\"30\",\"58\",\"71\",\"78\"\r\n"
                                                "\"Woods lot\",\"36\",\"60\",\"73\",\"79\"\r\n"
                                                "\"ORCHARD, IRRIGATED\",\"1\",\"2\",\"3\",\"4\"\r\n"
                                                "\"Wet meadow\",\"78\",\"85\",\"90\",\"92\"\r\n"
                                                "\"Not named\",\"10\",\"20\",\"30\",\"40\"\r\n\"\"\r\n");
    QVERIFY(InputFileStore::Split(QStringLiteral(QV_TEST_DATA "/runoff/landuse_open.inp"), TmpFile).opened);
    const QString saved = folder.file(QStringLiteral("Saved.inp"));
    SetFileName(saved);
    script.answer(Dialogs::Answer::OK);
    QVERIFY(Run_Save_Open::SaveInputFile());
    QCOMPARE(ProgramFolder::readBytes(TmpFile[SecLocalLandUse]),
             "LOCAL LAND USE:\r\n" + QByteArray("Orchard, irrigated").leftJustified(50) + "45.  66.  77.  83.  \r\n"
                 + QByteArray("Parking lot").leftJustified(50) + "76.  85.  89.  91.  \r\n"
                 + QByteArray("Pr\xe9 de fauche").leftJustified(50) + "30.  58.  71.  78.  \r\n"
                 + QByteArray("Woods lot").leftJustified(50) + "36.  60.  73.  79.  \r\n"
                 + QByteArray("Wet meadow").leftJustified(50) + "78.  85.  90.  92.  \r\n"
                 + QByteArray("Gone lot").leftJustified(50) + "50.  60.  70.  80.  \r\n\r\n");
    QCOMPARE(ProgramFolder::readBytes(saved),
             ProgramFolder::readBytes(QStringLiteral(QV_TEST_DATA "/runoff/landuse_saved.inp")));
}

void TestLocalFiles::openMergesIntoLocalFile_data()
{
    QTest::addColumn<QByteArray>("mark"); // before the first line of the local file
    QTest::newRow("as the program writes it") << QByteArray();
    QTest::newRow("byte-order mark of another editor") << QByteArray("\xEF\xBB\xBF");
}

void TestLocalFiles::openMergesIntoLocalFile()
{
    QFETCH(QByteArray, mark);
    ProgramFolder folder;
    DialogScript script;
    // Lines written by hand, one with its name holding a quote, one with
    // items past its five, and the terminator with an item, are written back
    // as they stand.
    const QByteArray local("\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\nLot 5\" wide,40,60,70,80\r\n"
                           "Lot 6\", wide,40,60,70,80\r\n\"\",\"kept\"\r\n");
    ProgramFolder::writeBytes(LocalLandUseFile, mark + local);
    const QByteArray longName("Long name of a land use brought in by a file");
    ProgramFolder::writeBytes(TmpFile[SecLocalLandUse],
                              "LOCAL LAND USE:\r\n" + QByteArray("orchard").leftJustified(50) + "1.   \r\n");
    LocalLandUseSection::MergeLocalLandUse();
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile), mark + local); // nothing new: not rewritten

    // A name with a quote that came with the file arrives as a file written
    // by hand holds it.
    ProgramFolder::writeBytes(TmpFile[SecLocalLandUse],
                              "LOCAL LAND USE:\r\n" + QByteArray("Meadow, wet").leftJustified(50)
                                  + "78.  85.  90.  92.  \r\n" + QByteArray("Lot 6\" wide").leftJustified(50)
                                  + "45.  65.  \r\n" + longName.leftJustified(50) + "60.  \r\n"
                                  + QByteArray("Lot 9").leftJustified(50) + "wide.60.  70.  80.  \r\n\r\n");
    script.answer(Dialogs::Answer::OK);
    LocalLandUseSection::MergeLocalLandUse();
    QCOMPARE(script.asked().size(), 1);
    QVERIFY(script.messages().first().contains(QString::fromLatin1(longName)));
    QVERIFY(!script.messages().first().contains(QStringLiteral("characters the local land-use file cannot hold")));
    QVERIFY2(script.messages().first().contains(
                 QStringLiteral("a curve number that is not a number and were not added:\nLot 9: wide. for soil group A")),
             qPrintable(script.messages().first()));
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile),
             QByteArray("\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n"
                        "Lot 5\" wide,40,60,70,80\r\n"
                        "Lot 6\", wide,40,60,70,80\r\n"
                        "\"Meadow, wet\",\"78.\",\"85.\",\"90.\",\"92.\"\r\n"
                        "Lot 6\" wide,\"45.\",\"65.\",\"\",\"\"\r\n\"")
                 + longName.left(35).trimmed() + "\",\"60.\",\"\",\"\",\"\"\r\n\"\",\"kept\"\r\n");
}

void TestLocalFiles::openReportsUnwritableLocalFile_data()
{
    QTest::addColumn<bool>("folder"); // a folder in the file's place, else a file that cannot be read
    QTest::newRow("folder in its place") << true;
    QTest::newRow("file that cannot be read") << false;
}

// The merge never writes over land uses it could not read.
void TestLocalFiles::openReportsUnwritableLocalFile()
{
    QFETCH(bool, folder);
    ProgramFolder programFolder;
    DialogScript script;
    const QByteArray local("\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n\"\"\r\n");
    if (folder)
        QVERIFY(QDir().mkpath(LocalLandUseFile));
    else
        ProgramFolder::writeBytes(LocalLandUseFile, local);
    const TextFile::AccessHook previous = TextFile::setAccessHook([](const QString &path, TextFile::Access access) {
        return path == LocalLandUseFile && access == TextFile::Access::Read ? QStringLiteral("Permission denied")
                                                                           : QString();
    });
    const auto restore = qScopeGuard([&] { TextFile::setAccessHook(previous); });
    ProgramFolder::writeBytes(TmpFile[SecLocalLandUse],
                              "LOCAL LAND USE:\r\n" + QByteArray("Wet meadow").leftJustified(50) + "78.  \r\n");
    script.answer(Dialogs::Answer::OK);
    LocalLandUseSection::MergeLocalLandUse();
    QCOMPARE(script.messages().size(), 1);
    QVERIFY(script.messages().first().contains(LocalLandUseFile));
    QVERIFY(script.messages().first().contains(QStringLiteral("not updated")));
    if (!folder) {
        QVERIFY(script.messages().first().contains(QStringLiteral("could not be read: Permission denied")));
        QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile), local);
    }
}

void TestLocalFiles::demoCarriesItsLocalLandUses()
{
    // The demo's section is exactly what a save builds from the demo folder's
    // local file, and opening the demo adds nothing to that file.
    ProgramFolder folder;
    DialogScript script;
    const QString demo = QStringLiteral(QV_RESOURCES_DIR "/demo/");
    const QByteArray local = ProgramFolder::readBytes(demo + QStringLiteral("Local_Land_Use_Data.txt"));
    ProgramFolder::writeBytes(LocalLandUseFile, local);
    QVERIFY(InputFileStore::Split(demo + QStringLiteral("Demo.inp"), TmpFile).opened);
    const QStringList opened = TextFile::readLines(TmpFile[SecLocalLandUse]);
    QCOMPARE(opened.size(), 3);
    LocalLandUseSection::MergeLocalLandUse();
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile), local);
    QVERIFY(LocalLandUseSection::BuildLocalLandUseSection());
    QCOMPARE(TextFile::readLines(TmpFile[SecLocalLandUse]), opened + QStringList{QString()});
}

void TestLocalFiles::demoOpenedAndSavedOnAnotherComputer()
{
    // A computer without a local land-use file opens the demo: its land uses
    // arrive in the local file as the section holds them, and the save writes
    // the section back unchanged.
    ProgramFolder folder(true);
    DialogScript script;
    const QByteArray input = ProgramFolder::readBytes(QStringLiteral(QV_RESOURCES_DIR "/demo/Demo.inp"));
    const auto section = [](const QByteArray &file) {
        const qsizetype from = file.indexOf("LOCAL LAND USE:");
        return from < 0 ? QByteArray() : file.mid(from, file.indexOf("\r\n\r\n", from) + 4 - from);
    };
    QCOMPARE(section(input), QByteArray("LOCAL LAND USE:\r\n") + QByteArray("Orchard, irrigated").leftJustified(50)
                                 + "45.  66.  77.  83.  \r\n" + QByteArray("Parking lot, gravel").leftJustified(50)
                                 + "76.  85.  89.  91.  \r\n\r\n");
    const QString path = folder.file(QStringLiteral("Demo.inp"));
    ProgramFolder::writeBytes(path, input);
    QFile::remove(LocalLandUseFile);
    SetFileName(path);
    Run_Save_Open::OpenInputFile();
    QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile),
             QByteArray("\"Orchard, irrigated\",\"45.\",\"66.\",\"77.\",\"83.\"\r\n"
                        "\"Parking lot, gravel\",\"76.\",\"85.\",\"89.\",\"91.\"\r\n\"\"\r\n"));
    DataChanged = true;
    script.answer(Dialogs::Answer::OK);
    QVERIFY(Run_Save_Open::SaveInputFile());
    QCOMPARE(section(ProgramFolder::readBytes(path)), section(input));
}

void TestLocalFiles::saveStopsWhenSectionCannotBeWritten_data()
{
    QTest::addColumn<QByteArray>("local");
    QTest::addColumn<bool>("folder");  // a folder where the working file should be
    QTest::addColumn<QString>("named"); // by the sub-area's land row
    QTest::addColumn<QString>("told");  // empty: the save goes on
    QTest::addColumn<QByteArray>("saved"); // then the section line the saved file holds
    const QByteArray unused("\"Unused\",\"77.125\",\"\",\"\",\"\"\r\n");
    QTest::newRow("working file cannot be written")
        << QByteArray("\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n") << true << "Orchard" << "~CurveNum.tmp"
        << QByteArray();
    // Written whole it would run into the next field and read back as
    // 77.12 and 580.5.
    QTest::newRow("curve number with three decimals")
        << QByteArray("\"Orchard\",\"77.125\",\"80.5\",\"70\",\"60\"\r\n") << false << "Orchard"
        << "the local land use \"Orchard\" has the curve number 77.125 for soil group A" << QByteArray();
    QTest::newRow("curve number with an exponent")
        << QByteArray("\"Orchard\",\"45\",\"7.25E1\",\"\",\"\"\r\n") << false << "Orchard"
        << "the local land use \"Orchard\" has the curve number 7.25E1 for soil group B" << QByteArray();
    // Not named, it is not written.
    QTest::newRow("long curve number of a land use not named")
        << QByteArray("\"Orchard\",\"45\",\"1E2\",\"100\",\"99.5\"\r\n") + unused << false << "Orchard" << ""
        << QByteArray("Orchard").leftJustified(50) + "45.  1.E2 100. 99.5 ";
    // Written with a point it would read back as "wide." or "6O.", or as 6.
    QTest::newRow("curve number that is not a number")
        << QByteArray("\"Lot 9\",\"wide\",\"60\",\"70\",\"80\"\r\n") << false << "Lot 9"
        << "the local land use \"Lot 9\" has the curve number wide for soil group A, which is not a number"
        << QByteArray();
    QTest::newRow("curve number with a letter O")
        << QByteArray("\"Lot 9\",\"45\",\"6O\",\"70\",\"80\"\r\n") << false << "Lot 9"
        << "the local land use \"Lot 9\" has the curve number 6O for soil group B, which is not a number"
        << QByteArray();
    QTest::newRow("hand-typed name with a comma before its curve numbers")
        << QByteArray("Lot 6\", wide,40,60,70,80\r\n") << false << "Lot 6\""
        << "the local land use \"Lot 6\"\" has the curve number wide for soil group A, which is not a number"
        << QByteArray();
    // As a program that writes fixed-width names leaves them: written with
    // its blanks, the name would push the curve numbers a field on (read
    // back, A blank and B 40), or leave "Lot" with 840 for group A.
    QTest::newRow("local name held with blanks around it")
        << "\"" + QByteArray(30, ' ') + "Lot 7" + QByteArray(20, ' ') + "\",40,60,70,80\r\n" << false << "Lot 7" << ""
        << QByteArray("Lot 7").leftJustified(50) + "40.  60.  70.  80.  ";
    QTest::newRow("local name held with blanks before it")
        << "\"" + QByteArray(46, ' ') + "Lot 8\",40,60,70,80\r\n" << false << "Lot 8" << ""
        << QByteArray("Lot 8").leftJustified(50) + "40.  60.  70.  80.  ";
    // Matched without regard to case, a sharp s stands for SS: a land row's
    // 35 columns name a local land use of 51 characters, which the 50
    // columns of the section cannot hold.
    const QString sharp = QString(16, QChar(0xDF)) + QString(19, QLatin1Char('x'));
    const QByteArray doubled = QByteArray("SS").repeated(16) + QByteArray(19, 'x');
    QTest::newRow("local name longer than its columns")
        << "\"" + doubled + "\",40,60,70,80\r\n" << false << sharp
        << "the local land use \"" + QString::fromLatin1(doubled)
               + "\" has a name of 51 characters, longer than the 50 columns the Local Land Use section gives it."
        << QByteArray();
}

void TestLocalFiles::saveStopsWhenSectionCannotBeWritten()
{
    QFETCH(QByteArray, local);
    QFETCH(bool, folder);
    QFETCH(QString, named);
    QFETCH(QString, told);
    QFETCH(QByteArray, saved);
    ProgramFolder programFolder;
    DialogScript script;
    ProgramFolder::writeBytes(LocalLandUseFile, local + "\"\"\r\n");
    TextFile::writeLines(TmpFile[SecSubArea], {QStringLiteral("SUB-AREA:").leftJustified(40),
                                               QStringLiteral("          NORTH     OUTLET"),
                                               landAreaLine(named, QStringLiteral("A"), QStringLiteral("1."))});
    const QByteArray section = "LOCAL LAND USE:\r\n" + QByteArray("Orchard").leftJustified(50) + "45.  \r\n\r\n";
    if (folder)
        QVERIFY(QDir().mkpath(TmpFile[SecLocalLandUse]));
    else
        ProgramFolder::writeBytes(TmpFile[SecLocalLandUse], section);
    const QString savedFile = programFolder.file(QStringLiteral("Saved.inp"));
    SetFileName(savedFile);
    DataChanged = true;
    script.answer(Dialogs::Answer::OK);
    if (told.isEmpty()) {
        QVERIFY(Run_Save_Open::SaveInputFile());
        const QByteArray bytes = ProgramFolder::readBytes(savedFile);
        QVERIFY2(bytes.contains("LOCAL LAND USE:\r\n" + saved + "\r\n"), bytes.constData());
        QCOMPARE(ProgramFolder::readBytes(LocalLandUseFile), local + "\"\"\r\n");
        return;
    }
    QVERIFY(!Run_Save_Open::SaveInputFile());
    QVERIFY2(script.messages().first().contains(told), qPrintable(script.messages().first()));
    QVERIFY(!QFile::exists(savedFile));
    QVERIFY(DataChanged);
    if (!folder)
        QCOMPARE(ProgramFolder::readBytes(TmpFile[SecLocalLandUse]), section);
}

QTEST_MAIN(TestLocalFiles)
#include "tst_localfiles.moc"
