/*
 * Tests the input-file store and the Run_Save_Open commands built on it: the path and same-file
 * helpers, the splitting of an input file into numbered working files (TmpFile slots 1 to 15, with
 * slot 16 holding the remembered input name) and the joining of them back, the notes Open reports,
 * and the Open, Save, Save As and New flows with their messages and side effects. Tests that touch
 * working files first construct a ProgramFolder, and the dialog tests add a DialogScript that
 * queues answers for coming dialogs and records what was asked and shown. The tests share globals
 * such as FileName, TmpFile, TempDir and DataChanged, so each calls SetFileName before
 * OpenInputFile or SaveInputFile. Data-driven slots read their rows from the matching _data
 * function through QFETCH.
 */
#include "DialogScript.h"
#include "ProgramFolder.h"

#include "core/logic/Editglob.h"
#include "core/logic/InputFileStore.h"
#include "core/FileMenu.h"
#include "core/RunSaveOpen.h"
#include "core/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Editglob;
using Dialogs::Answer;
using namespace Qt::StringLiterals;

using FileMap = QMap<int, QByteArray>;

namespace {
// The file's inode: a file replaced through a save file gets a new one.
quint64 inode(const QString &path)
{
    // The struct is zeroed and a failed stat returns 0, so 0 means the file could not be found;
    // saveLeavesUnchangedFilesAlone checks for 0 before it compares inodes.
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? quint64(st.st_ino) : 0;
}

// Rows are written with LF for readability and turned into CR LF, the line end the store writes;
// "A\nB\n" becomes "A\r\nB\r\n". Only pass text holding bare LFs, because an existing "\r\n" would
// become "\r\r\n".
QByteArray crlf(const QByteArray &lfText)
{
    QByteArray out = lfText;
    out.replace("\n", "\r\n");
    return out;
}
} // namespace

// Each private slot is a Qt Test function, and a slot ending in _data supplies the rows for the
// slot of the same name without it.
class TestStore : public QObject
{
    Q_OBJECT
private slots:
    void stripExtension_data();
    void stripExtension();
    void getPath_data();
    void getPath();
    void sameFile_data();
    void sameFile();
    void folderIgnoresCase_data();
    void folderIgnoresCase();
    void otherCapitalsOnThisDisk();
    void split_data();
    void split();
    void readNotes_data();
    void readNotes();
    void openTellsReadNotes();
    void joinOrderAndBlanks();
    void openSaveRoundTrip_data();
    void openSaveRoundTrip();
    void ownFileWithHeaderNames_data();
    void ownFileWithHeaderNames();
    void openMissingFile();
    void unknownHeaderLeavesProjectUntitled();
    void unknownBinaryHeaderIsReadable();
    void saveFailureChangesNothing();
    void openWithoutWorkingFolder();
    void saveDeletesOnlyOwnOutputs();
    void saveKeepsInputNamedLikeOutput_data();
    void saveKeepsInputNamedLikeOutput();
    void saveAsCancelAndNo();
    void newFileDeletesWorkingFiles();
    void secondRoundTripIsStable();
    void saveLeavesUnchangedFilesAlone();
};

// StripExtension cuts after the last dot of the file name itself and appends a dot when the name
// has none, so "/data/run" gives "/data/run.". A dot in a folder name is never taken as the
// extension, with either separator.
void TestStore::stripExtension_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    QTest::newRow("last dot kept") << "a.b.inp" << "a.b.";
    QTest::newRow("no dot") << "/data/run" << "/data/run.";
    QTest::newRow("dotted folder") << "/home/my.dir/run" << "/home/my.dir/run.";
    QTest::newRow("dotted folder with ext") << "/home/my.dir/run.inp" << "/home/my.dir/run.";
    QTest::newRow("backslash folder") << "D:\\my.dir\\run" << "D:\\my.dir\\run.";
}

void TestStore::stripExtension()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    QCOMPARE(Run_Save_Open::StripExtension(name), base);
}

// GetPath keeps everything up to and including the last separator, either / or \; a name without
// one comes back unchanged, and trailing blanks are dropped before the search.
void TestStore::getPath_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("path");
    QTest::newRow("folder") << "/data/a.inp" << "/data/";
    QTest::newRow("windows folder") << "D:\\data\\a.inp" << "D:\\data\\";
    QTest::newRow("no separator") << "a.inp" << "a.inp";
    QTest::newRow("trailing blanks") << "/data/a.inp  " << "/data/";
}

void TestStore::getPath()
{
    QFETCH(QString, name);
    QFETCH(QString, path);
    QCOMPARE(Run_Save_Open::GetPath(name), path);
}

// The ignoresCase column is what the injected folder probe answers. The rows show it matters only
// when at least one name does not exist yet. Where both exist, the files themselves are compared,
// whatever the probe says.
void TestStore::sameFile_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("ignoresCase"); // what the folder answers
    QTest::addColumn<bool>("same");
    // Both names exist and are hard links of one file, so the answer is true even though the probe
    // says capitals matter.
    QTest::newRow("two names of one file") << "Demo.inp" << "hard.inp" << false << true;
    QTest::newRow("a link and its file") << "soft.inp" << "Demo.inp" << false << true;
    QTest::newRow("two files") << "Demo.inp" << "Other.inp" << true << false;
    QTest::newRow("two files named alike but for capitals") << "Demo.inp" << "dEMO.INP" << true << false;
    // Neither DEMO.out nor Demo.out exists, so the answer follows the probe alone: same when the
    // folder ignores capitals.
    QTest::newRow("not there, other capitals, folder ignores them") << "DEMO.out" << "Demo.out" << true << true;
    QTest::newRow("not there, other capitals, folder minds them") << "DEMO.out" << "Demo.out" << false << false;
    QTest::newRow("not there, other names") << "Demo.out" << "Demo.err" << true << false;
    QTest::newRow("one there, other capitals, folder ignores them") << "DEMO.INP" << "Demo.inp" << true << true;
    QTest::newRow("one there, other capitals, folder minds them") << "DEMO.INP" << "Demo.inp" << false << false;
    // Only "sub" was made, so the folder part differs in capitals and the answer again follows the
    // probe.
    QTest::newRow("folder in other capitals, folder ignores them") << "SUB/x.out" << "sub/x.out" << true << true;
    QTest::newRow("folder in other capitals, folder minds them") << "SUB/x.out" << "sub/x.out" << false << false;
}

// Whether two names are one file is asked of the system where both are there,
// and of their folder where one is not there yet.
void TestStore::sameFile()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, ignoresCase);
    QFETCH(bool, same);
    QTemporaryDir dir;
    ProgramFolder::writeBytes(dir.filePath(QStringLiteral("Demo.inp")), "demo");
    ProgramFolder::writeBytes(dir.filePath(QStringLiteral("Other.inp")), "other");
    ProgramFolder::writeBytes(dir.filePath(QStringLiteral("dEMO.INP")), "another");
    // ::link makes hard.inp a second name of Demo.inp and returns 0 on success.
    QCOMPARE(::link(QFile::encodeName(dir.filePath(QStringLiteral("Demo.inp"))).constData(),
                    QFile::encodeName(dir.filePath(QStringLiteral("hard.inp"))).constData()),
             0);
    QVERIFY(QFile::link(dir.filePath(QStringLiteral("Demo.inp")), dir.filePath(QStringLiteral("soft.inp"))));
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    // setFolderCaseProbe returns the probe it replaces. The scope guard puts that probe back when
    // the slot ends, even when a QCOMPARE returns early, so later tests ask the real disk.
    const auto previous = Run_Save_Open::setFolderCaseProbe([ignoresCase](const QString &) { return ignoresCase; });
    const auto restore = qScopeGuard([&previous] { Run_Save_Open::setFolderCaseProbe(previous); });
    // The test checks both orders, so the answer must not depend on which of the two names exists.
    QCOMPARE(Run_Save_Open::SameFile(dir.filePath(a), dir.filePath(b)), same);
    QCOMPARE(Run_Save_Open::SameFile(dir.filePath(b), dir.filePath(a)), same);
}

// With oneFile set, every later spelling is made a hard link of the first one. This mimics a
// folder that ignores capitals on a disk that minds them. A folder with no name to try in other
// capitals, because it is empty or its names have no letter, answers false.
void TestStore::folderIgnoresCase_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<bool>("oneFile"); // the names are hard links of one file
    QTest::addColumn<bool>("ignoresCase");
    QTest::newRow("one spelling") << QStringList{u"Demo.inp"_s} << false << false;
    QTest::newRow("other capitals reach the same file") << QStringList{u"Demo.inp"_s, u"dEMO.INP"_s} << true << true;
    QTest::newRow("other capitals reach another file") << QStringList{u"Demo.inp"_s, u"dEMO.INP"_s} << false << false;
    QTest::newRow("no name with a letter") << QStringList{u"1.2"_s} << false << false;
    QTest::newRow("empty folder") << QStringList{} << false << false;
}

// The folder answers through the file a name of it reaches in other capitals:
// the same file there (as hard links show it on any disk), another, or none.
void TestStore::folderIgnoresCase()
{
    QFETCH(QStringList, names);
    QFETCH(bool, oneFile);
    QFETCH(bool, ignoresCase);
    QTemporaryDir dir;
    for (const QString &name : names) {
        const QString path = dir.filePath(name);
        // The first name is always written as a real file; with oneFile the later names are linked
        // to it rather than written.
        if (oneFile && name != names.first())
            QCOMPARE(::link(QFile::encodeName(dir.filePath(names.first())).constData(),
                            QFile::encodeName(path).constData()),
                     0);
        else
            ProgramFolder::writeBytes(path, "x");
    }
    // Per the row with two separate files, a second spelling that reaches a different file means
    // the folder minds capitals.
    QCOMPARE(Run_Save_Open::FolderIgnoresCase(dir.path()), ignoresCase);
}

// On the disk the tests run on, whichever it is (run them with TMPDIR on an
// exFAT or FAT disk to see one that ignores capitals), a name in other
// capitals is the file exactly when the folder says it ignores them.
void TestStore::otherCapitalsOnThisDisk()
{
    // Nothing is injected here: FolderIgnoresCase asks the disk under TMPDIR, and every other
    // check must agree with its answer.
    QTemporaryDir dir;
    ProgramFolder::writeBytes(dir.filePath(QStringLiteral("Demo.inp")), "demo");
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("sub")));
    const bool ignores = Run_Save_Open::FolderIgnoresCase(dir.path());
    // Only Demo.inp was written, so DEMO.INP is reachable exactly when the disk folds capitals.
    QCOMPARE(QFile::exists(dir.filePath(QStringLiteral("DEMO.INP"))), ignores);
    QCOMPARE(Run_Save_Open::SameFile(dir.filePath(QStringLiteral("DEMO.INP")), dir.filePath(QStringLiteral("Demo.inp"))),
             ignores);
    QCOMPARE(Run_Save_Open::SameFile(dir.filePath(QStringLiteral("SUB")), dir.filePath(QStringLiteral("sub"))), ignores);
    QCOMPARE(Run_Save_Open::SameFile(dir.filePath(QStringLiteral("DEMO.out")), dir.filePath(QStringLiteral("Demo.out"))),
             ignores);
    // InFolder must match the folder part by the same rule, so SUB/x.inp lies in "sub" only on a
    // disk that ignores capitals.
    QCOMPARE(Run_Save_Open::InFolder(dir.filePath(QStringLiteral("SUB/x.inp")), dir.filePath(QStringLiteral("sub"))),
             ignores);
    // Names that differ in more than capitals are never the same file on any disk.
    QVERIFY(!Run_Save_Open::SameFile(dir.filePath(QStringLiteral("Demo.inp")), dir.filePath(QStringLiteral("Demo.out"))));
}

// Input file text (LF written as CR LF), then the expected working files by
// section number ("-" for a file that must not exist), then the unknown key.
void TestStore::split_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<FileMap>("files");
    QTest::addColumn<QString>("unknownKey");

    // A line of blanks ends a section just as an empty one does. The blank lines themselves go
    // into no working file, and each file ends with its last record.
    QTest::newRow("blank line ends a section")
        << crlf("STREAM REACH:\nR1 line\n\n  \nSUB-AREA:\nS1 line\n")
        << QMap<int, QByteArray>{{8, crlf("STREAM REACH:\nR1 line\n")}, {11, crlf("SUB-AREA:\nS1 line\n")}}
        << QString();
    // Headers are matched after leading blanks and regardless of capitals, but the working file
    // keeps the line exactly as written.
    QTest::newRow("indented lower-case header")
        << crlf("   stream reach:\nR1\n")
        << QMap<int, QByteArray>{{8, crlf("   stream reach:\nR1\n")}} << QString();
    // "STREAM REACH" lacks its colon, so it is reported as unknown and slot 8 must stay unwritten
    // even though its records follow.
    QTest::newRow("header without colon stops")
        << crlf("SUB-AREA:\nS1\n\nSTREAM REACH\nR1\n")
        << QMap<int, QByteArray>{{11, crlf("SUB-AREA:\nS1\n")}, {8, "-"}} << QStringLiteral("STREAM REACH");
    // A non-empty line after a blank line must be a header; " S2 orphan" is reported trimmed and
    // upper-cased as "S2 ORPHAN".
    QTest::newRow("line after blank must be a header")
        << crlf("SUB-AREA:\nS1\n\n  S2 orphan\n")
        << QMap<int, QByteArray>{{11, crlf("SUB-AREA:\nS1\n")}} << QStringLiteral("S2 ORPHAN");
    // The older identifier line is rewritten as the current identifier text padded so that FIELD41
    // and what follows keep their columns.
    QTest::newRow("old identifier keeps columns")
        << crlf("QV-31: BETA TEST                        FIELD41   X\nline2\n")
        << QMap<int, QByteArray>{{13, crlf("Quorvale: Version 1.0                   FIELD41   X\nline2\n")}}
        << QString();
    // A short older identifier line, lower case included, becomes the bare identifier text.
    QTest::newRow("old identifier short line")
        << crlf("qv-31: version 2001\n")
        << QMap<int, QByteArray>{{13, crlf("Quorvale: Version 1.0\n")}} << QString();
    // A last line without a line end still gets CR LF in its working file.
    QTest::newRow("last section without final newline")
        << QByteArray("VERIFICATION:\r\nV1\r\nV2")
        << QMap<int, QByteArray>{{14, crlf("VERIFICATION:\nV1\nV2\n")}} << QString();
    QTest::newRow("LF line ends read")
        << QByteArray("GLOBAL OUTPUT:\nG1\n\nTIME ANALYSIS:\nT1\n")
        << QMap<int, QByteArray>{{4, crlf("GLOBAL OUTPUT:\nG1\n")}, {12, crlf("TIME ANALYSIS:\nT1\n")}}
        << QString();
    // A byte-order mark another editor put first is no part of the header;
    // anywhere else the same bytes are data.
    QTest::newRow("byte-order mark before the first header")
        << "\xEF\xBB\xBF" + crlf("Quorvale: Version 1.0\nline2\n\nSUB-AREA:\nS1\n")
        << QMap<int, QByteArray>{{13, crlf("Quorvale: Version 1.0\nline2\n")}, {11, crlf("SUB-AREA:\nS1\n")}}
        << QString();
    // A file holding only the byte-order mark yields no working file and no unknown key.
    QTest::newRow("byte-order mark alone") << QByteArray("\xEF\xBB\xBF") << QMap<int, QByteArray>{} << QString();
    QTest::newRow("byte-order mark inside a record")
        << crlf("SUB-AREA:\n\xEF\xBB\xBFS1\n") << QMap<int, QByteArray>{{11, crlf("SUB-AREA:\n\xEF\xBB\xBFS1\n")}}
        << QString();
    // A section that appears twice keeps only its later copy in its slot.
    QTest::newRow("repeated header keeps last")
        << crlf("STORM ANALYSIS:\nA\n\nSTORM ANALYSIS:\nB\n")
        << QMap<int, QByteArray>{{9, crlf("STORM ANALYSIS:\nB\n")}} << QString();
    // Line ends of other editors and converters, and a file converted twice.
    QTest::newRow("lone CR line ends")
        << QByteArray("SUB-AREA:\rS1\r\rSTREAM REACH:\rR1\r")
        << QMap<int, QByteArray>{{11, crlf("SUB-AREA:\nS1\n")}, {8, crlf("STREAM REACH:\nR1\n")}} << QString();
    // CR CR LF counts as one line end, not as a line end followed by an empty line, so S1 and R1
    // stay in their sections.
    QTest::newRow("CR CR LF line ends")
        << QByteArray("SUB-AREA:\r\r\nS1\r\r\n\r\r\nSTREAM REACH:\r\r\nR1\r\r\n")
        << QMap<int, QByteArray>{{11, crlf("SUB-AREA:\nS1\n")}, {8, crlf("STREAM REACH:\nR1\n")}} << QString();
    // The single CR between B and C splits them into two records of one section.
    QTest::newRow("one stray CR between records")
        << QByteArray("STORM ANALYSIS:\r\n A\r\n B\r C\r\n")
        << QMap<int, QByteArray>{{9, crlf("STORM ANALYSIS:\n A\n B\n C\n")}} << QString();
    // Four lone CRs after S1 give empty lines, and the last line "R1" has no line end but still
    // gets CR LF.
    QTest::newRow("lone CRs in a row are empty lines")
        << QByteArray("SUB-AREA:\rS1\r\r\r\rSTREAM REACH:\rR1")
        << QMap<int, QByteArray>{{11, crlf("SUB-AREA:\nS1\n")}, {8, crlf("STREAM REACH:\nR1\n")}} << QString();
    // Sections edited by hand.
    QTest::newRow("header without a blank line before it")
        << crlf("STREAM REACH:\n          R1\nALTERNATE ANALYSIS:\nDEVELOPED Future\n          AREAS\n")
        << QMap<int, QByteArray>{{8, crlf("STREAM REACH:\n          R1\n")},
                                 {1, crlf("ALTERNATE ANALYSIS:\nDEVELOPED Future\n          AREAS\n")}}
        << QString();
    // The identifier's description lines T1 and T2 end where a header line with a field past
    // column 40 begins slot 3. TIME ANALYSIS: then begins slot 12 without a blank line.
    QTest::newRow("header with fields after the descriptions")
        << crlf("Quorvale: Version 1.0\nT1\nT2\nDURATION INCREMENT:                     0.1\nTIME ANALYSIS:\nT\n")
        << QMap<int, QByteArray>{{13, crlf("Quorvale: Version 1.0\nT1\nT2\n")},
                                 {3, crlf("DURATION INCREMENT:                     0.1\n")},
                                 {12, crlf("TIME ANALYSIS:\nT\n")}}
        << QString();
    // "Storm Analysis:" right after the identifier line stays a description line of slot 13; only
    // the header after the blank line starts slot 9.
    QTest::newRow("description line that reads like a header")
        << crlf("Quorvale: Version 1.0\nStorm Analysis:\n\nSTORM ANALYSIS:\nS\n")
        << QMap<int, QByteArray>{{13, crlf("Quorvale: Version 1.0\nStorm Analysis:\n")},
                                 {9, crlf("STORM ANALYSIS:\nS\n")}}
        << QString();
    // Header text in column 11 is a record of the open section, so slot 11 must not be written.
    QTest::newRow("header text further right is a record")
        << crlf("STREAM REACH:\n          SUB-AREA: R1\n")
        << QMap<int, QByteArray>{{8, crlf("STREAM REACH:\n          SUB-AREA: R1\n")}, {11, "-"}} << QString();
    // Names and identifiers the editor writes from column 1 or 11 are records,
    // whatever they spell; the header rule holds where no record can be.
    const QByteArray landUse = QByteArray("Verification:").leftJustified(50) + "45.  66.  77.  83.  ";
    const QByteArray durations = "DURATION INCREMENT:" + QByteArray(21, ' ') + "Hours     1.                           ";
    QTest::newRow("land use named like a header")
        << crlf("LOCAL LAND USE:\n" + landUse + "\n\nVERIFICATION:\nV\n")
        << QMap<int, QByteArray>{{15, crlf("LOCAL LAND USE:\n" + landUse + "\n")}, {14, crlf("VERIFICATION:\nV\n")}}
        << QString();
    // After a land use row, TIME ANALYSIS: still starts slot 12 without a blank line, and the
    // DURATION INCREMENT: line with its fields then starts slot 3.
    QTest::newRow("headers after land uses without a blank line")
        << crlf("LOCAL LAND USE:\n" + landUse + "\nTIME ANALYSIS:\nT\n" + durations + "\n")
        << QMap<int, QByteArray>{{15, crlf("LOCAL LAND USE:\n" + landUse + "\n")},
                                 {12, crlf("TIME ANALYSIS:\nT\n")},
                                 {3, crlf(durations + "\n")}}
        << QString();
    // Alternate lines are padded to 80 columns. Two of them are named like the SUB-AREA: and
    // STREAM REACH: headers, and slots 11 and 8 must stay unwritten because both remain records of
    // slot 1.
    const QByteArray alternates = QByteArray("Sub-Area:").leftJustified(80) + "\n          AREAS\n"
                                  + QByteArray("Stream Reach:").leftJustified(80) + "\n";
    QTest::newRow("alternates named like headers")
        << crlf("ALTERNATE ANALYSIS:\n" + alternates + "STORM ANALYSIS:\n          S\n")
        << QMap<int, QByteArray>{{1, crlf("ALTERNATE ANALYSIS:\n" + alternates)},
                                 {11, "-"},
                                 {8, "-"},
                                 {9, crlf("STORM ANALYSIS:\n          S\n")}}
        << QString();
    // Header lines that carry fields past column 40, as a text editor that
    // trims trailing blanks leaves them or as the editor writes them, begin
    // their section without a blank line before it, after names too.
    const QByteArray trimmedDurations = "DURATION INCREMENT:" + QByteArray(21, ' ') + "Hours     1.";
    // These header lines carry fields past column 40 but no trailing blanks, as an editor that
    // trims them leaves them.
    const QByteArray trimmedIdentifier = "Quorvale: Version 1.0" + QByteArray(19, ' ') + "0         0         0.01";
    QTest::newRow("header lines with fields after land uses")
        << crlf("LOCAL LAND USE:\n" + landUse + "\n" + trimmedDurations + "\n" + trimmedIdentifier + "\nD\n")
        << QMap<int, QByteArray>{{15, crlf("LOCAL LAND USE:\n" + landUse + "\n")},
                                 {3, crlf(trimmedDurations + "\n")},
                                 {13, crlf(trimmedIdentifier + "\nD\n")}}
        << QString();
    // Padded to 80 columns like the alternate lines, the durations line still begins slot 3 after
    // them.
    const QByteArray fullDurations = trimmedDurations.leftJustified(80);
    QTest::newRow("header line with fields after alternates")
        << crlf("ALTERNATE ANALYSIS:\n" + alternates + fullDurations + "\n")
        << QMap<int, QByteArray>{{1, crlf("ALTERNATE ANALYSIS:\n" + alternates)}, {3, crlf(fullDurations + "\n")}}
        << QString();
    // "Sub-Area:" at column 11 stays a record of slot 11, while "    STREAM REACH:" at column 5
    // starts slot 8 with its indent kept.
    QTest::newRow("identifier in column 11 named like a header")
        << crlf("SUB-AREA:\n          Sub-Area:\n    STREAM REACH:\n          R\n")
        << QMap<int, QByteArray>{{11, crlf("SUB-AREA:\n          Sub-Area:\n")},
                                 {8, crlf("    STREAM REACH:\n          R\n")}}
        << QString();
    // A line of blanks and a tab ends a section, and the trailing "\t" line after S1 goes nowhere.
    QTest::newRow("line of blanks and a tab ends a section")
        << crlf("Quorvale: Version 1.0\nT1\n  \t \nSUB-AREA:\nS1\n\t\n")
        << QMap<int, QByteArray>{{13, crlf("Quorvale: Version 1.0\nT1\n")}, {11, crlf("SUB-AREA:\nS1\n")}}
        << QString();
    QTest::newRow("tabs around a header")
        << crlf("\tSTREAM REACH:\t\t\nR1\n") << QMap<int, QByteArray>{{8, crlf("\tSTREAM REACH:\t\t\nR1\n")}}
        << QString();
    // A tab after the header text separates its fields as blanks would, so both lines are
    // recognized as headers.
    QTest::newRow("header whose fields follow a tab")
        << crlf("Quorvale: Version 1.0\t0\t0\t0.01\nT1\n\nDURATION INCREMENT:\t0.1\n")
        << QMap<int, QByteArray>{{13, crlf("Quorvale: Version 1.0\t0\t0\t0.01\nT1\n")},
                                 {3, crlf("DURATION INCREMENT:\t0.1\n")}}
        << QString();
    // Ctrl-Z (0x1A) as the file's last line ends the file and is written to no working file.
    QTest::newRow("end-of-file mark as the last line")
        << crlf("TIME ANALYSIS:\nT1\n") + "\x1A"
        << QMap<int, QByteArray>{{12, crlf("TIME ANALYSIS:\nT1\n")}} << QString();
    QTest::newRow("end-of-file mark with a line end")
        << crlf("TIME ANALYSIS:\nT1\n\n\x1A\n") << QMap<int, QByteArray>{{12, crlf("TIME ANALYSIS:\nT1\n")}}
        << QString();
    // A mark stuck to the end of the last record is cut off, and "T1" gets its CR LF.
    QTest::newRow("end-of-file mark after the last record")
        << QByteArray("TIME ANALYSIS:\r\nT1\x1A") << QMap<int, QByteArray>{{12, crlf("TIME ANALYSIS:\nT1\n")}}
        << QString();
    // After the mark, lines of blanks or tabs are ignored as well.
    QTest::newRow("end-of-file mark with blank lines after it")
        << crlf("TIME ANALYSIS:\nT1\n\n\x1A\n\n  \n\t\n") << QMap<int, QByteArray>{{12, crlf("TIME ANALYSIS:\nT1\n")}}
        << QString();
    // A header after the mark makes the mark itself the unknown key, and slot 11 stays unwritten.
    QTest::newRow("end-of-file mark with a header after it")
        << crlf("TIME ANALYSIS:\nT1\n\n\x1A\n\nSUB-AREA:\n")
        << QMap<int, QByteArray>{{12, crlf("TIME ANALYSIS:\nT1\n")}, {11, "-"}} << QStringLiteral("\x1A");
    // The mark at the end of a record, or on a line followed by more records, is kept as data.
    QTest::newRow("Ctrl-Z inside a record is data")
        << crlf("TIME ANALYSIS:\nT\x1A\n\x1A\nT2\n")
        << QMap<int, QByteArray>{{12, crlf("TIME ANALYSIS:\nT\x1A\n\x1A\nT2\n")}} << QString();
    // Lines longer than a read: found whole, each searched once.
    const QByteArray longLine(600000, 'x');
    QTest::newRow("one long line without an end")
        << longLine << QMap<int, QByteArray>{} << QString(40, QLatin1Char('X'));
    // A record longer than a single read is written whole into its section.
    QTest::newRow("long record between sections")
        << "SUB-AREA:\r\n" + longLine + "\r\n\r\nSTREAM REACH:\r\nR1"
        << QMap<int, QByteArray>{{11, "SUB-AREA:\r\n" + longLine + "\r\n"}, {8, crlf("STREAM REACH:\nR1\n")}}
        << QString();
    // Lines longer than the reader's bound pass through in pieces.
    const qsizetype piece = TextFile::LineReader::MaxPiece;
    const QByteArray huge(2 * piece + 77, 'y');
    QTest::newRow("record of several pieces")
        << "SUB-AREA:\r\n" + huge + "\r\nS2\r\n\r\nSTREAM REACH:\r\nR1"
        << QMap<int, QByteArray>{{11, "SUB-AREA:\r\n" + huge + "\r\nS2\r\n"}, {8, crlf("STREAM REACH:\nR1\n")}}
        << QString();
    // A line of 2 * MaxPiece + 5 blanks arrives in three pieces and still counts as one blank line
    // ending the section.
    const QByteArray spaces(2 * piece + 5, ' ');
    QTest::newRow("blank line of several pieces ends a section")
        << "SUB-AREA:\r\nS1\r\n" + spaces + "\r\n" + spaces + "\r\nSTREAM REACH:\r\nR1\r\n"
        << QMap<int, QByteArray>{{11, crlf("SUB-AREA:\nS1\n")}, {8, crlf("STREAM REACH:\nR1\n")}} << QString();
    // Here the first pieces are blank but the line ends in S1, so the whole line is one record.
    QTest::newRow("spaces then text in a long record")
        << "SUB-AREA:\r\n" + spaces + "S1"
        << QMap<int, QByteArray>{{11, "SUB-AREA:\r\n" + spaces + "S1\r\n"}} << QString();
    // Text after a long run of spaces is not taken as a header. Slot 11 stays unwritten and no
    // unknown key is reported.
    QTest::newRow("text after a long run of spaces is no header")
        << spaces + "SUB-AREA:\r\nS1\r\n" << QMap<int, QByteArray>{{11, "-"}} << QString();
    // The header is recognized from its first piece, and the whole line, longer than MaxPiece, is
    // kept in slot 8.
    const QByteArray longHeader = "STREAM REACH:" + QByteArray(27, ' ') + huge;
    QTest::newRow("header line of several pieces")
        << longHeader + "\r\nR1\r\n" << QMap<int, QByteArray>{{8, longHeader + "\r\nR1\r\n"}} << QString();
    // Reads come in 256 KB chunks, so a piece of a file ends at such a bound:
    // a CR just before it still joins its LF.
    for (int d = -2; d <= 2; ++d) {
        // 1 << 18 is 262144 bytes. With the 11 bytes of "SUB-AREA:\r\n" before it, the record's CR
        // lands at offset 5 * 262144 - 1 + d. For d = 0 that is the last byte of the fifth read,
        // with its LF first in the sixth, and d moves the cut two bytes either way.
        const QByteArray record(5 * (1 << 18) - 12 + d, 'c');
        QTest::addRow("CR LF across a piece cut %d", d)
            << "SUB-AREA:\r\n" + record + "\r\nS2\r\n"
            << QMap<int, QByteArray>{{11, "SUB-AREA:\r\n" + record + "\r\nS2\r\n"}} << QString();
        // The same record length puts the CR CR LF of the two-byte-longer header line across the
        // same read boundary, and it must still come out as one CR LF.
        QTest::addRow("CR CR LF across a piece cut %d", d)
            << "SUB-AREA:\r\r\n" + record + "\r\r\nS2\r\r\n"
            << QMap<int, QByteArray>{{11, "SUB-AREA:\r\n" + record + "\r\nS2\r\n"}} << QString();
        // Lone CRs across the cut must give the same lines, including the two empty lines that end
        // slot 11 before STREAM REACH:.
        QTest::addRow("lone CR across a piece cut %d", d)
            << "SUB-AREA:\r" + record + "\rS2\r\r\rSTREAM REACH:\r"
            << QMap<int, QByteArray>{{11, "SUB-AREA:\r\n" + record + "\r\nS2\r\n"}, {8, crlf("STREAM REACH:\n")}}
            << QString();
    }
    // Lone CRs right after a record of several pieces are still read as line ends and empty lines.
    QTest::newRow("lone CRs after a record of several pieces")
        << "SUB-AREA:\r" + huge + "\rS2\r\rSTREAM REACH:\rR1"
        << QMap<int, QByteArray>{{11, "SUB-AREA:\r\n" + huge + "\r\nS2\r\n"}, {8, crlf("STREAM REACH:\nR1\n")}}
        << QString();
}

void TestStore::split()
{
    QFETCH(QByteArray, input);
    QFETCH(FileMap, files);
    QFETCH(QString, unknownKey);
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("in.inp"));
    ProgramFolder::writeBytes(path, input);
    // Split writes the working files at the TmpFile paths. opened reports whether the input could
    // be read at all.
    const auto result = InputFileStore::Split(path, TmpFile);
    QVERIFY(result.opened);
    QCOMPARE(result.unknownKey, unknownKey);
    for (auto it = files.cbegin(); it != files.cend(); ++it) {
        // A value of "-" in a row means that slot's working file must not exist after the split.
        if (it.value() == "-")
            QVERIFY(!QFile::exists(TmpFile[it.key()]));
        else
            QCOMPARE(ProgramFolder::readBytes(TmpFile[it.key()]), it.value());
    }

    // In memory the same sections come out, and join the same.
    std::array<QByteArray, 17> sections;
    // SplitBytes must give the same sections in memory. The array is indexed by slot, so index 0
    // and index 16 stay unused by this check.
    QCOMPARE(InputFileStore::SplitBytes(input, sections).unknownKey, unknownKey);
    for (int slot = 1; slot <= 15; ++slot) {
        // A slot without a working file must be a null array, not merely an empty one.
        if (QFile::exists(TmpFile[slot]))
            QCOMPARE(sections[std::size_t(slot)], ProgramFolder::readBytes(TmpFile[slot]));
        else
            QVERIFY(sections[std::size_t(slot)].isNull());
    }
    const QString joined = folder.file(QStringLiteral("joined.inp"));
    // Joining the files and joining the in-memory sections must give identical bytes.
    QVERIFY(InputFileStore::Join(TmpFile, joined, nullptr));
    QCOMPARE(InputFileStore::JoinBytes(sections), ProgramFolder::readBytes(joined));
}

// What Open tells about lines that may not say what they seem to: each note
// names the lines.
void TestStore::readNotes_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QStringList>("notes");

    const QString tabText = QStringLiteral(" tabs. A tab counts as one column in this file, so the fields after it are "
                                           "not in the columns where they seem to be, and the windows read them where "
                                           "they are. Replace the tabs by blanks in a text editor before editing "
                                           "these lines.");
    const QString markText = QStringLiteral(" that a merge left around lines in conflict: both versions of those "
                                            "lines were read, and the marks as lines of their own. Settle the "
                                            "conflict in a text editor and open the file again.");
    QTest::newRow("section twice")
        << crlf("STORM ANALYSIS:\nA\nB\n\nSUB-AREA:\nS\n\nSTORM ANALYSIS:\nC\n")
        << QStringList{QStringLiteral("The section \"Storm Analysis:\" appears twice: at lines 1-3 and at lines 8-9. "
                                      "The copy at lines 8-9 is the one read; a Save keeps it alone and drops the "
                                      "other.")};
    // A copy that starts without a blank line before it counts too, so three copies are reported.
    QTest::newRow("section three times, one without a blank line")
        << crlf("TIME ANALYSIS:\n\nTIME ANALYSIS:\nT\nTIME ANALYSIS:\nU\nV\n")
        << QStringList{QStringLiteral("The section \"Time Analysis:\" appears 3 times: at line 1, at lines 3-4 and "
                                      "at lines 5-7. The copy at lines 5-7 is the one read; a Save keeps it alone "
                                      "and drops the others.")};
    QTest::newRow("section many times")
        << crlf(QByteArray("GLOBAL OUTPUT:\n\n").repeated(9))
        << QStringList{QStringLiteral("The section \"Global Output:\" appears 9 times: at line 1, at line 3, at line 5, "
                                      "at line 7, at line 9, 3 more and at line 17. The copy at line 17 is the one "
                                      "read; a Save keeps it alone and drops the others.")};
    // Tabs in two sections are reported in a single note that names both.
    QTest::newRow("tabbed records")
        << crlf("SUB-AREA:\n\t\tNORTH\tREACH1\n          S2\n\nSTREAM REACH:\n\tR1\n")
        << QStringList{QStringLiteral("Lines 2 and 6 of the sections \"Sub-Area:\" and \"Stream Reach:\" hold")
                       + tabText};
    QTest::newRow("tabs in many records")
        << crlf("STREAM REACH:\n" + QByteArray("\tR\n").repeated(12))
        << QStringList{QStringLiteral("Lines 2, 3, 4, 5, 6, 7, 8, 9, 10, 11 and 2 more of the section \"Stream "
                                      "Reach:\" hold")
                       + tabText};
    QTest::newRow("tab in the identifier's fields")
        << crlf("Quorvale: Version 1.0\t0\t0\n")
        << QStringList{QStringLiteral("Line 1 of the section \"Quorvale: Version 1.0\" holds") + tabText};
    QTest::newRow("merge marks in a section")
        << crlf("STORM ANALYSIS:\n<<<<<<< HEAD\n          100YR\n=======\n          10YR\n>>>>>>> branch\n")
        << QStringList{QStringLiteral("Lines 2, 4 and 6 of the section \"Storm Analysis:\" are marks") + markText};
    // A mark where a header is expected is reported alone, with no section named.
    QTest::newRow("merge mark where a header belongs")
        << crlf("STORM ANALYSIS:\nA\n\n<<<<<<< HEAD\nSUB-AREA:\n")
        << QStringList{QStringLiteral("Line 4 is a mark") + markText};
    QTest::newRow("description that reads like a header")
        << crlf("Quorvale: Version 1.0\nTitle\nSub-Area:\n          S1\n")
        << QStringList{QStringLiteral("Line 3 reads like the header \"Sub-Area:\" but stands where the description "
                                      "lines of the section \"Quorvale: Version 1.0\" stand: it was read as a "
                                      "description line. If it begins that section, put a blank line before it and "
                                      "open the file again.")};
    // Nothing to tell where nothing is in doubt.
    QTest::newRow("descriptions that read like headers, as the editor writes them")
        << crlf("Quorvale: Version 1.0\nStorm Analysis:\nSUB-AREA:\n\nSTORM ANALYSIS:\n          S\n")
        << QStringList{};
    QTest::newRow("header without a blank line before it")
        << crlf("STREAM REACH:\nR1\nALTERNATE ANALYSIS:\nA\n") << QStringList{};
    // Eight '<', seven '=' followed by a letter, and runs of blanks are not marks or tabs, so no
    // note is given.
    QTest::newRow("marks and tabs only look alike")
        << crlf("STORM ANALYSIS:\n<<<<<<<<\n=======x\n          A    B\n") << QStringList{};
    QByteArray demo = ProgramFolder::readBytes(QStringLiteral(QV_RESOURCES_DIR "/demo/Demo.inp"));
    QTest::newRow("demo") << demo << QStringList{};
    // The demo with its CR LF turned into lone CRs must also give no note.
    QTest::newRow("demo with lone CRs") << demo.replace("\r\n", "\r") << QStringList{};
}

void TestStore::readNotes()
{
    QFETCH(QByteArray, input);
    QFETCH(QStringList, notes);
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("in.inp"));
    ProgramFolder::writeBytes(path, input);
    const auto result = InputFileStore::Split(path, TmpFile);
    // Split and SplitBytes must report the same notes.
    QCOMPARE(result.notes, notes);
    std::array<QByteArray, 17> sections;
    QCOMPARE(InputFileStore::SplitBytes(input, sections).notes, notes);
}

// Open tells the notes and keeps the file's name: what it read is the whole file.
void TestStore::openTellsReadNotes()
{
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = folder.file(QStringLiteral("twice.inp"));
    ProgramFolder::writeBytes(path, crlf("STORM ANALYSIS:\nA\n\nSTORM ANALYSIS:\nB\n"));
    // Open reads the name set here, so it must come before OpenInputFile; the queued OK answers
    // the notes message.
    SetFileName(path);
    script.answer(Answer::OK);
    Run_Save_Open::OpenInputFile();
    QCOMPARE(script.messages(),
             QStringList{QStringLiteral("The input file ") + path
                         + QStringLiteral(" was read with these notes:\n\nThe section \"Storm Analysis:\" appears "
                                          "twice: at lines 1-2 and at lines 4-5. The copy at lines 4-5 is the one "
                                          "read; a Save keeps it alone and drops the other.")});
    // The notes are shown as a single exclamation message, and Open still keeps FileName.
    QCOMPARE(script.asked().first().icon, Dialogs::Icon::Exclamation);
    QCOMPARE(script.asked().first().title, QStringLiteral("Quorvale System"));
    QCOMPARE(FileName, path);
    // Slot 9 holds the later copy named in the note.
    QCOMPARE(ProgramFolder::readBytes(TmpFile[9]), crlf("STORM ANALYSIS:\nB\n"));
}

// Join writes the sections in a fixed order rather than by slot number: identifier (13) first,
// then 8, then 14. Lines of blanks inside a section are dropped, and sections holding nothing or
// only blanks add nothing. Each section written is followed by one blank line, not doubled when
// the section already ends in one.
void TestStore::joinOrderAndBlanks()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(TmpFile[14], crlf("VERIFICATION:\nV\n\n"));
    ProgramFolder::writeBytes(TmpFile[13], crlf("Quorvale: Version 1.0   x  \n"));
    ProgramFolder::writeBytes(TmpFile[8], crlf("STREAM REACH:\n   \nR1\n"));
    ProgramFolder::writeBytes(TmpFile[9], "   \r\n");
    ProgramFolder::writeBytes(TmpFile[4], "");
    const QString out = folder.file(QStringLiteral("out.inp"));
    QVERIFY(InputFileStore::Join(TmpFile, out, nullptr));
    QCOMPARE(ProgramFolder::readBytes(out),
             crlf("Quorvale: Version 1.0   x  \n\nSTREAM REACH:\nR1\n\nVERIFICATION:\nV\n\n"));
}

void TestStore::openSaveRoundTrip_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("saved");
    // Leading blank lines go and the identifier moves first. The extra blanks after R1 collapse
    // into one, while trailing blanks on a record stay.
    QTest::newRow("order and blank lines")
        << crlf("\n\nSTREAM REACH:\nR1  \n\n\nQuorvale: Version 1.0\n")
        << crlf("Quorvale: Version 1.0\n\nSTREAM REACH:\nR1  \n\n");
    QTest::newRow("byte-order mark left out")
        << "\xEF\xBB\xBF" + crlf("Quorvale: Version 1.0\n\nSTREAM REACH:\nR1\n")
        << crlf("Quorvale: Version 1.0\n\nSTREAM REACH:\nR1\n\n");
    // Bytes above 127 in names come through unchanged, as do trailing blanks.
    QTest::newRow("latin-1 names and trailing blanks")
        << QByteArray("SUB-AREA:\r\n          Caf\xe9 \xc5s   \r\n\r\n")
        << QByteArray("SUB-AREA:\r\n          Caf\xe9 \xc5s   \r\n\r\n");
    const QByteArray landRows = crlf("Quorvale: Version 1.0\n\nSUB-AREA:\n          NORTH     OUTLET\n"
                                     "                    LAND AREA Orchard, local                     B    0.50\n"
                                     "                    LAND AREA Vineyard, local                    C    0.30\n\n"
                                     "LOCAL LAND USE:\n"
                                     + QByteArray("Orchard, local").leftJustified(50) + "45.  66.  77.  83.  \n"
                                     + QByteArray("Vineyard, local").leftJustified(50) + "40.  60.  70.  80.  \n\n");
    // Land rows and local land uses written in the editor's own columns must save back byte for
    // byte.
    QTest::newRow("land rows in capitals, local land uses rebuilt") << landRows << landRows;
    // The demo as older editors, converters and version-control tools leave it.
    const QByteArray demo = ProgramFolder::readBytes(QStringLiteral(QV_RESOURCES_DIR "/demo/Demo.inp"));
    QTest::newRow("demo") << demo << demo;
    QTest::newRow("demo with lone CRs") << QByteArray(demo).replace("\r\n", "\r") << demo;
    QTest::newRow("demo with CR CR LF") << QByteArray(demo).replace("\r\n", "\r\r\n") << demo;
    // stormEnd is the offset of the CR LF after "100YR". Removing the byte at stormEnd + 1 drops
    // its LF and leaves a single stray CR.
    const qsizetype stormEnd = demo.indexOf("\r\n", demo.indexOf("100YR"));
    QTest::newRow("demo with one stray CR") << QByteArray(demo).remove(stormEnd + 1, 1) << demo;
    // A Ctrl-Z line followed by more lines of its section is data and is kept; the one at the
    // file's end is dropped.
    QTest::newRow("Ctrl-Z line inside a section")
        << crlf("Quorvale: Version 1.0\n\x1A\n\nSTREAM REACH:\nR1\n\x1A\n")
        << crlf("Quorvale: Version 1.0\n\x1A\n\nSTREAM REACH:\nR1\n\n");
    QTest::newRow("demo with LF and an end-of-file mark") << QByteArray(demo).replace("\r\n", "\n") + "\x1A" << demo;
    QTest::newRow("demo with an end-of-file mark and blank lines after it")
        << demo + "\x1A\r\n\r\n" << demo;
    QTest::newRow("demo with an end-of-file mark, blanks and a tab after it")
        << demo + "\x1A\r\n  \r\n\t\r\n\r\n" << demo;

}

void TestStore::openSaveRoundTrip()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, saved);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = folder.file(QStringLiteral("run.inp"));
    ProgramFolder::writeBytes(path, input);
    SetFileName(path);
    Run_Save_Open::OpenInputFile();
    // After Open, slot 16 holds the opened path in Latin-1 followed by CR LF.
    QCOMPARE(ProgramFolder::readBytes(TmpFile[16]), path.toLatin1() + "\r\n");
    // As the main window lists the sections at every activation: the sections
    // the file lacks get empty working files, which add nothing to it.
    Run_Save_Open::SectionListEntries();
    // The OK answers the "Data Saved in file:" message, which must be the last one shown.
    script.answer(Answer::OK);
    QVERIFY(Run_Save_Open::SaveInputFile());
    QCOMPARE(ProgramFolder::readBytes(path), saved);
    QCOMPARE(script.messages().last(), QStringLiteral("Data Saved in file: ") + path);
    QCOMPARE(script.asked().last().title, QStringLiteral("Quorvale System"));
}

// The demo with a land use, an alternate and the watershed's descriptions
// named like a section header, as the editor writes them.
void TestStore::ownFileWithHeaderNames_data()
{
    QTest::addColumn<QByteArray>("name");
    for (int i = 1; i <= SectionCount; ++i)
        QTest::newRow(qPrintable(SectionNames[i])) << SectionNames[i].toLatin1();
    QTest::newRow("older identifier") << QByteArray("QV-31: Beta Test");
    QTest::newRow("in capitals") << QByteArray("TIME ANALYSIS:");
}

// Open and Save of such a file tell nothing and write it as it was; each
// section holds what the editor wrote into it.
void TestStore::ownFileWithHeaderNames()
{
    QFETCH(QByteArray, name);
    const QByteArray demo = ProgramFolder::readBytes(QStringLiteral(QV_RESOURCES_DIR "/demo/Demo.inp"));
    const QByteArray landUse = "Orchard, irrigated";
    const QByteArray alternate = "DEVELOPED Future development of the east sub-area";
    // The alternate's identifier takes the name's first 10 columns.
    const QByteArray alternateLine = (name.left(10).leftJustified(10) + name.mid(10)).leftJustified(80);
    const QByteArray landUseLine = name.leftJustified(50) + "45.  66.  77.  83.  ";
    QByteArray file = demo;
    // The demo's land use row, the land use name in its 35-column field, the alternate line and
    // the watershed description are each replaced by the name. The description becomes two lines,
    // the name and then the name in capitals.
    file.replace(landUse.leftJustified(50) + "45.  66.  77.  83.  ", landUseLine)
        .replace(landUse.leftJustified(35), name.leftJustified(35))
        .replace(alternate.leftJustified(80), alternateLine)
        .replace("Demo watershed: three sub-areas draining through two reaches",
                 name + "\r\n" + name.toUpper());
    // This makes sure every replacement found its text in the demo, so the test cannot pass on an
    // unchanged file.
    QVERIFY(file.contains(landUseLine) && file.contains(alternateLine) && !file.contains(landUse));

    ProgramFolder folder(true);
    DialogScript script;
    const QString path = folder.file(QStringLiteral("named.inp"));
    ProgramFolder::writeBytes(path, file);
    SetFileName(path);
    Run_Save_Open::OpenInputFile();
    QCOMPARE(FileName, path);
    // Each named line must land in the section the editor wrote it into, not start a section of
    // its own.
    QVERIFY(ProgramFolder::readBytes(TmpFile[SecLocalLandUse]).contains(landUseLine + "\r\n"));
    QVERIFY(ProgramFolder::readBytes(TmpFile[SecAlternate]).contains(alternateLine + "\r\n"));
    QVERIFY(ProgramFolder::readBytes(TmpFile[SecIdentifier]).endsWith("\r\n" + name + "\r\n" + name.toUpper() + "\r\n"));
    Run_Save_Open::SectionListEntries();
    script.answer(Answer::OK);
    QVERIFY(Run_Save_Open::SaveInputFile());
    // Only the saved message may appear: the names must raise no note on Open.
    QCOMPARE(script.messages(), QStringList{QStringLiteral("Data Saved in file: ") + path});
    QCOMPARE(ProgramFolder::readBytes(path), file);
}

void TestStore::openMissingFile()
{
    ProgramFolder folder(true);
    DialogScript script;
    // A working file left from before; a failed Open must still remove it.
    ProgramFolder::writeBytes(TmpFile[8], "STREAM REACH:\r\n");
    const QString missing = folder.file(QStringLiteral("nope.inp"));
    SetFileName(missing);
    script.answer(Answer::OK);
    Run_Save_Open::OpenInputFile();
    QCOMPARE(script.messages(), QStringList{QStringLiteral("Error --- File ") + missing + QStringLiteral(" Not Found")});
    QCOMPARE(script.asked().first().icon, Dialogs::Icon::Exclamation);
    // A missing file leaves the project untitled.
    QCOMPARE(FileName, UntitledName);
    QVERIFY(!QFile::exists(TmpFile[8]));
}

void TestStore::unknownHeaderLeavesProjectUntitled()
{
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = folder.file(QStringLiteral("whole.inp"));
    const QByteArray original = crlf("SUB-AREA:\nS1\n\nMYSTERY:\nM\n\nSTREAM REACH:\nR1\n");
    ProgramFolder::writeBytes(path, original);
    SetFileName(path);
    script.answer(Answer::OK);
    Run_Save_Open::OpenInputFile();
    // The message quotes the unknown header and ends in a blank.
    QCOMPARE(script.messages(), QStringList{QStringLiteral("Section Header: MYSTERY: not found! ")});
    QCOMPARE(FileName, UntitledName);
    // Sections before the unknown header are written, but slot 16 is not, so no name is
    // remembered.
    QCOMPARE(ProgramFolder::readBytes(TmpFile[11]), crlf("SUB-AREA:\nS1\n"));
    QVERIFY(!QFile::exists(TmpFile[16]));
    // Save As proposes the opened file's name; answering No leaves it whole.
    script.respond([](const Dialogs::Request &r) {
        return Dialogs::Response{Answer::OK, r.fileName == QLatin1String("whole.inp") ? QStringLiteral("/x/whole.inp")
                                                                                     : QString()};
    });
    script.answer(Answer::No);
    QVERIFY(!Run_Save_Open::SaveAsInputFile(QStringLiteral("Save Quorvale file")));
    // Request 0 was the unknown-header message, so request 1 is the file dialog proposing the
    // opened file's own name.
    QCOMPARE(script.asked().at(1).fileName, QStringLiteral("whole.inp"));
    QCOMPARE(ProgramFolder::readBytes(path), original);
}

// A foreign file: its binary first line is shown escaped and cut short.
void TestStore::unknownBinaryHeaderIsReadable()
{
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = folder.file(QStringLiteral("picture.png"));
    // Seven binary bytes, 200 'z' bytes, then ordinary lines: the first line is the unknown
    // header.
    ProgramFolder::writeBytes(path, QByteArray("\x89PNG\x00\x01\x1a", 7) + QByteArray(200, 'z') + "\r\nmore\r\n");
    SetFileName(path);
    script.answer(Answer::OK);
    Run_Save_Open::OpenInputFile();
    QCOMPARE(script.messages().size(), 1);
    const QString text = script.messages().first();
    // Bytes that are not printable appear as \x escapes, and letters are upper-cased like any
    // unknown key, so 'z' shows as 'Z'.
    QVERIFY2(text.startsWith(QStringLiteral("Section Header: \\x89PNG\\x00\\x01\\x1AZZZ")), qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("... not found! ")));
    // The line is cut to under 120 characters and ends in "...", and no control character may
    // reach the message.
    QVERIFY(text.size() < 120);
    for (const QChar c : text)
        QVERIFY(c.unicode() >= 0x20);
}

void TestStore::saveFailureChangesNothing()
{
    ProgramFolder folder(true);
    DialogScript script;
    // The input file's name is taken by a folder: it cannot be created.
    const QString path = folder.file(QStringLiteral("run.inp"));
    // A folder with the input's name makes the write fail.
    QDir().mkdir(path);
    const QString out = folder.file(QStringLiteral("run.out"));
    ProgramFolder::writeBytes(out, "old output");
    ProgramFolder::writeBytes(TmpFile[16], "previous.inp\r\n");
    ProgramFolder::writeBytes(TmpFile[8], "STREAM REACH:\r\n");
    SetFileName(path);
    DataChanged = true;
    script.answer(Answer::OK);
    QVERIFY(!Run_Save_Open::SaveInputFile());
    QCOMPARE(script.messages().size(), 1);
    QVERIFY(script.messages().first().contains(path));
    QVERIFY(!script.messages().first().startsWith(QStringLiteral("Data Saved")));
    // A failed save keeps DataChanged set, leaves slot 16 as it was, and deletes no output file.
    QVERIFY(DataChanged);
    QCOMPARE(ProgramFolder::readBytes(TmpFile[16]), QByteArray("previous.inp\r\n"));
    QCOMPARE(ProgramFolder::readBytes(out), QByteArray("old output"));
}

void TestStore::openWithoutWorkingFolder()
{
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = folder.file(QStringLiteral("run.inp"));
    ProgramFolder::writeBytes(path, "STREAM REACH:\r\nR1\r\n");
    // The working folder is gone and a plain file stands in its place.
    QDir(TempDir).removeRecursively();
    // TempDir ends in a separator, so chopped(1) is the folder's own path, where a plain file now
    // blocks it from being recreated.
    ProgramFolder::writeBytes(TempDir.chopped(1), "x");
    SetFileName(path);
    script.answer(Answer::OK);
    Run_Save_Open::OpenInputFile();
    QCOMPARE(script.messages().size(), 1);
    // Open reports the working files as unwritable and leaves the project untitled.
    QVERIFY(script.messages().first().contains(QStringLiteral("could not be written")));
    QCOMPARE(FileName, UntitledName);
    // The plain file is removed so the working folder can be made again.
    QFile::remove(TempDir.chopped(1));
}

void TestStore::saveDeletesOnlyOwnOutputs()
{
    ProgramFolder folder(true);
    DialogScript script;
    // A dotted folder beside a file without extension: only run.* outputs go.
    const QString dotted = folder.file(QStringLiteral("my.dir"));
    QDir().mkdir(dotted);
    const QString path = dotted + QStringLiteral("/run");
    const QString foreign = folder.file(QStringLiteral("my.out"));
    ProgramFolder::writeBytes(foreign, "keep");
    for (const char *ext : {"out", "hyd", "ecn", "err", "dbg"})
        ProgramFolder::writeBytes(path + QLatin1Char('.') + QLatin1String(ext), "x");
    SetFileName(path);
    script.answer(Answer::OK);
    QVERIFY(Run_Save_Open::SaveInputFile());
    for (const char *ext : {"out", "hyd", "ecn", "err", "dbg"})
        QVERIFY(!QFile::exists(path + QLatin1Char('.') + QLatin1String(ext)));
    QCOMPARE(ProgramFolder::readBytes(foreign), QByteArray("keep"));
    // The input file itself, which has no extension, is written and kept.
    QVERIFY(QFile::exists(path));
}

void TestStore::saveKeepsInputNamedLikeOutput_data()
{
    QTest::addColumn<QString>("ext");
    for (const char *ext : {"out", "hyd", "ecn", "err", "dbg"})
        QTest::newRow(ext) << QString::fromLatin1(ext);
}

// The input is named like one of the outputs. Saving it must write the input there and delete the
// other four outputs only.
void TestStore::saveKeepsInputNamedLikeOutput()
{
    QFETCH(QString, ext);
    ProgramFolder folder(true);
    DialogScript script;
    const QString base = folder.file(QStringLiteral("run."));
    for (const char *other : {"out", "hyd", "ecn", "err", "dbg"})
        ProgramFolder::writeBytes(base + QLatin1String(other), "old output");
    ProgramFolder::writeBytes(TmpFile[SecIdentifier], "Quorvale: Version 1.0\r\n");
    SetFileName(base + ext);
    script.answer(Answer::OK);
    QVERIFY(Run_Save_Open::SaveInputFile());
    // With only the identifier section present, the saved file is that line followed by one blank
    // line.
    QVERIFY(ProgramFolder::readBytes(base + ext).startsWith("Quorvale: Version 1.0\r\n\r\n"));
    for (const char *other : {"out", "hyd", "ecn", "err", "dbg"})
        if (ext != QLatin1String(other))
            QVERIFY2(!QFile::exists(base + QLatin1String(other)), other);
}

void TestStore::saveAsCancelAndNo()
{
    ProgramFolder folder(true);
    DialogScript script;
    frmMain *main = frmMain::instance();
    // Item 14 stays disabled while the project has no saved name, including after a cancelled Save
    // As.
    QVERIFY(!main->mnuFileItem(14)->isEnabled());
    script.cancelFile();
    QVERIFY(!Run_Save_Open::SaveAsInputFile(QStringLiteral("Save Quorvale file")));
    QCOMPARE(script.asked().first().filter, QStringLiteral("Input File (*.inp)|*.inp|All files (*.*)|*.*"));
    QCOMPARE(script.asked().first().title, QStringLiteral("Save Quorvale file"));
    QVERIFY(!main->mnuFileItem(14)->isEnabled());

    const QString chosen = folder.file(QStringLiteral("sub/new.inp"));
    QDir().mkdir(folder.file(QStringLiteral("sub")));
    // Answers queue in order: the file dialog gets the chosen path, Yes confirms "Save: <path>",
    // and OK closes the saved message.
    script.chooseFile(chosen).answer(Answer::Yes).answer(Answer::OK);
    DataChanged = true;
    QVERIFY(Run_Save_Open::SaveAsInputFile());
    QCOMPARE(FileName, chosen);
    QCOMPARE(OutFileName, folder.file(QStringLiteral("sub/new.out")));
    QCOMPARE(LastDir, folder.file(QStringLiteral("sub/")));
    // Requests so far: 0 the cancelled file dialog, 1 the file dialog that chose, 2 the Yes/No
    // confirmation.
    QCOMPARE(script.asked().at(2).text, QStringLiteral("Save: ") + chosen);
    QCOMPARE(script.asked().at(2).buttons, Dialogs::Buttons::YesNo);
    QCOMPARE(main->windowTitle(), QStringLiteral("Quorvale Editor 2001   Current File - ") + chosen);
    QVERIFY(main->mnuFileItem(14)->isEnabled());
    QVERIFY(!DataChanged);
    QVERIFY(QFile::exists(chosen));
    // Save As leaves the working directory at AppDir, not in the chosen folder.
    QCOMPARE(QDir::currentPath() + QLatin1Char('/'), AppDir);
}

void TestStore::newFileDeletesWorkingFiles()
{
    ProgramFolder folder(true);
    ProgramFolder::writeBytes(TmpFile[8], "STREAM REACH:\r\n");
    ProgramFolder::writeBytes(TmpFile[16], "x\r\n");
    SetFileName(folder.file(QStringLiteral("a.inp")));
    DataChanged = true;
    Run_Save_Open::NewFile();
    QCOMPARE(FileName, UntitledName);
    // NewFile resets the name but does not clear DataChanged.
    QVERIFY(DataChanged);
    // NewFile deletes every *.tmp working file in TempDir, and item 15 stays enabled while item 14
    // is disabled.
    QVERIFY(QDir(TempDir).entryList({QStringLiteral("*.tmp")}, QDir::Files).isEmpty());
    QVERIFY(!frmMain::instance()->mnuFileItem(14)->isEnabled());
    QVERIFY(frmMain::instance()->mnuFileItem(15)->isEnabled());
}

// Open, save, open, save over every file of the splitter's corpus: the second
// round gives the same input file and the same working files.
void TestStore::secondRoundTripIsStable()
{
    const QDir corpus(QStringLiteral(QV_FUZZ_CORPUS "/fuzz_split"));
    const QStringList names = corpus.entryList(QDir::Files);
    QVERIFY(!names.isEmpty());
    for (const QString &name : names) {
        ProgramFolder folder;
        const QString path = folder.file(QStringLiteral("a.inp"));
        ProgramFolder::writeBytes(path, ProgramFolder::readBytes(corpus.filePath(name)));
        QList<QByteArray> rounds;
        QList<QList<QByteArray>> working;
        for (int round = 0; round < 2; ++round) {
            QDir temp(TempDir);
            // Working files are cleared before each split, so a section left over from round 0
            // cannot pass as a section of round 1.
            for (const QString &n : temp.entryList({QStringLiteral("*.tmp")}, QDir::Files))
                temp.remove(n);
            InputFileStore::Split(path, TmpFile);
            QList<QByteArray> files;
            for (int i = 1; i <= 15; ++i)
                files << ProgramFolder::readBytes(TmpFile[i]);
            working << files;
            // Join writes over the input, so round 1 reads what round 0 saved; the second round
            // must change neither the file nor any section.
            QVERIFY(InputFileStore::Join(TmpFile, path, nullptr));
            rounds << ProgramFolder::readBytes(path);
        }
        QVERIFY2(rounds[0] == rounds[1], qPrintable(name));
        QVERIFY2(working[0] == working[1], qPrintable(name));
    }
}

// A save that would write the remembered name and the Local Land Use working
// file as they stand leaves them alone (each rewrite costs a sync); a changed
// one is written.
void TestStore::saveLeavesUnchangedFilesAlone()
{
    ProgramFolder folder(true);
    DialogScript script;
    // The local land use file is written before Open, so the save has something to compare
    // against.
    ProgramFolder::writeBytes(LocalLandUseFile, "\"Orchard\",\"45\",\"66\",\"77\",\"83\"\r\n\"\"\r\n");
    const QString path = folder.file(QStringLiteral("run.inp"));
    ProgramFolder::writeBytes(path, "SUB-AREA:\r\n          NORTH     OUTLET\r\n"
                                    "                    LAND AREA Orchard                            A    1.\r\n"
                                    "\r\nLOCAL LAND USE:\r\n"
                                    + QByteArray("Orchard").leftJustified(50) + "45.  66.  77.  83.  \r\n");
    SetFileName(path);
    Run_Save_Open::OpenInputFile();
    // The inode marks the file: rewriting it through a save file gives a new inode, while an
    // unchanged file keeps the same one.
    const quint64 remembered = inode(TmpFile[16]);
    const QByteArray section = ProgramFolder::readBytes(TmpFile[15]);
    script.answer(Answer::OK);
    QVERIFY(Run_Save_Open::SaveInputFile());
    const quint64 built = inode(TmpFile[15]);
    QVERIFY(built != 0);
    // The first save rebuilds slot 15 but leaves slot 16 alone, because the name it would write is
    // already there.
    QCOMPARE(inode(TmpFile[16]), remembered);
    QCOMPARE(ProgramFolder::readBytes(TmpFile[16]), QFile::encodeName(path) + "\r\n");
    QCOMPARE(ProgramFolder::readBytes(TmpFile[15]), section + "\r\n"); // built with its closing empty line
    script.answer(Answer::OK);
    // A second save with nothing changed rewrites neither file, so both inodes stay.
    QVERIFY(Run_Save_Open::SaveInputFile());
    QCOMPARE(inode(TmpFile[15]), built);
    QCOMPARE(inode(TmpFile[16]), remembered);

    // Saved under another name, the name is remembered anew.
    const QString other = folder.file(QStringLiteral("other.inp"));
    SetFileName(other);
    script.answer(Answer::OK);
    // A new name changes slot 16's content, so that file is rewritten. The input under the other
    // name gets the same bytes as before.
    QVERIFY(Run_Save_Open::SaveInputFile());
    QCOMPARE(ProgramFolder::readBytes(TmpFile[16]), QFile::encodeName(other) + "\r\n");
    QCOMPARE(ProgramFolder::readBytes(other), ProgramFolder::readBytes(path));
}

QTEST_MAIN(TestStore)
#include "tst_store.moc"
