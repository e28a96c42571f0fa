/*
 * Tests running the engine and its helper programs through Run_Save_Open, and how EarlierFile
 * judges whether a run wrote a file. Each test gets a fresh ProgramFolder from init, sets the
 * input with SetFileName, then calls RunProgram or AppendHecRasSection and checks the control
 * file, the outputs, ViewFileIndex, DisplayFile, the viewer form and any dialog that DialogScript
 * recorded. The tests share global state (FileName, DisplayTitle, ViewFileIndex, DisplayFile) with
 * the code under test, so init resets the title and index before every test, and cleanup fails a
 * test that leaves a shell run still counted as running. Times hooks make the disk's clock look
 * frozen or whole-second, so the tests can check how each verdict is reached. The binary also has
 * a second mode, chosen by --exit-during-wait, which exitLeavesProgramRunning starts as a child
 * process.
 */
#include "DialogScript.h"
#include "ProgramFolder.h"

#include "core/logic/CallShell.h"
#include "core/logic/EarlierFile.h"
#include "core/logic/Editglob.h"
#include "core/logic/InputFileStore.h"
#include "core/logic/Pagination.h"
#include "core/RunSaveOpen.h"
#include "core/Runner.h"
#include "core/logic/TextFile.h"
#include "core/frmFileDisp.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <optional>

#include <sys/stat.h>
#include <unistd.h>

using namespace Editglob;

namespace {
// The program and control file that most tests hand to RunProgram; the tests read the control file
// back from folder_->file(EngineControl).
const QString Engine = QStringLiteral("qv31.exe");
const QString EngineControl = QStringLiteral("qv31.fil");

// A copy of the demo input with `marker` in its watershed description.
QString demoInput(const ProgramFolder &folder, const QString &name, const QString &marker = QString())
{
    // Every derived input starts from the folder's Demo.inp, so it is the demo plus at most one
    // marker.
    QByteArray bytes = ProgramFolder::readBytes(folder.file(QStringLiteral("Demo.inp")));
    // QByteArray::replace changes every occurrence of the label, e.g. marker STANDIN:SLOW turns
    // "Demo watershed:" into "Demo watershed STANDIN:SLOW:"; the rows use such markers to steer
    // how the run behaves.
    if (!marker.isEmpty())
        bytes.replace("Demo watershed:", "Demo watershed " + marker.toLatin1() + ":");
    // The copy is written under name inside the folder, so a name with a folder part needs that
    // folder made first, as controlFileAndOutputs does.
    const QString path = folder.file(name);
    ProgramFolder::writeBytes(path, bytes);
    return path;
}

// The frmFileDisp form from Forms::instance, looked up on each call so the checks see the form the
// run code showed.
frmFileDisp *viewer() { return Forms::instance<frmFileDisp>(); }

// The second mode of this program: a stand-in for the editor that exits while
// it waits for a slow run, as "Exit" does.
int exitDuringWait(const QString &folder)
{
    // The project is set up for the parent test's folder before any timer fires, so the run finds
    // the Slow.inp made there with the slow marker.
    InitProjectState(folder);
    SetFileName(QDir(folder).filePath(QStringLiteral("Slow.inp")));
    // A single space asks for no viewer, so nothing but the run takes place before the exit.
    DisplayTitle = QStringLiteral(" ");
    // Both calls are queued so they run once exec has started; the slow run is still waiting when
    // the half-second timer ends the loop, and exec then returns 0, which the parent test sees as
    // a normal exit.
    QTimer::singleShot(0, [] { Run_Save_Open::RunProgram(EngineControl, Engine); });
    QTimer::singleShot(500, [] { QCoreApplication::exit(0); });
    return QCoreApplication::exec();
}
} // namespace

class TestRunner : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void controlFileAndOutputs_data();
    void controlFileAndOutputs();
    void chooseViewFile_data();
    void chooseViewFile();
    void runShowsViewer_data();
    void runShowsViewer();
    void runThatEndsBadly_data();
    void runThatEndsBadly();
    void earlierFile_data();
    void earlierFile();
    void wholeSecondsOfAnOlderFile_data();
    void wholeSecondsOfAnOlderFile();
    void outputsUntouchedDuringRun();
    void runWithinOneTimeStep_data();
    void runWithinOneTimeStep();
    void notFound_data();
    void notFound();
    void nestedRunWaitsForItsOwnProgram();
    void runKeepsItsOwnFile();
    void exitLeavesProgramRunning();
    void appendHecRas_data();
    void appendHecRas();
    void appendHecRasRefusesWithoutHeader_data();
    void appendHecRasRefusesWithoutHeader();
    void reformatterAndConverter();
    void printedPageHasEveryLocation();
    void demoOpensSavesAndRuns();

private:
    // Replaced in init and reset in cleanup, so every test works in a folder of its own.
    std::unique_ptr<ProgramFolder> folder_;
};

void TestRunner::init()
{
    folder_ = std::make_unique<ProgramFolder>();
    // After this the folder is expected to hold Demo.inp, DemoHecRas.txt, DemoOld.dat and the
    // programs the tests run.
    folder_->installTools();
    // A single space asks for no viewer, and 0 is the index that controlFileAndOutputs expects a
    // run to leave alone.
    DisplayTitle = QStringLiteral(" ");
    ViewFileIndex = 0;
}

void TestRunner::cleanup()
{
    folder_.reset();
    // Checked after the folder is gone, so a test that leaves a run counted as running fails here.
    QCOMPARE(CallShell::RunningCount(), 0);
}

void TestRunner::controlFileAndOutputs_data()
{
    // base is the expected stem of the outputs: the input name without its last extension, plus a
    // dot. For example Run.inp gives Run., RunNoDot gives RunNoDot., and the dot of a folder name
    // is not taken as the extension, so sub.dir/Run gives sub.dir/Run.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");
    QTest::newRow("extension") << "Run.inp" << "Run.";
    QTest::newRow("no dot") << "RunNoDot" << "RunNoDot.";
    QTest::newRow("dotted folder") << "sub.dir/Run" << "sub.dir/Run.";
    // A folder name with characters outside Latin-1, so the control file must carry the path in
    // QFile::encodeName's encoding.
    QTest::newRow("folder beyond Latin-1") << QStringLiteral("\u0432\u043e\u0434\u0430/Run.inp")
                                           << QStringLiteral("\u0432\u043e\u0434\u0430/Run.");
}

void TestRunner::controlFileAndOutputs()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    // Both folders are made in every row, so the folder part of any row's name exists before
    // demoInput writes there.
    QDir(folder_->path()).mkpath(QStringLiteral("sub.dir"));
    QDir(folder_->path()).mkpath(QStringLiteral("\u0432\u043e\u0434\u0430"));
    const QString input = demoInput(*folder_, name);
    SetFileName(input);
    QCOMPARE(Run_Save_Open::RunProgram(EngineControl, Engine), CallShell::WaitResult::Finished);
    // The control file holds the input's encoded path followed by two CRLFs, e.g.
    // "<folder>/Run.inp\r\n\r\n".
    QCOMPARE(ProgramFolder::readBytes(folder_->file(EngineControl)), QFile::encodeName(input) + "\r\n\r\n");
    // All five outputs must exist beside the input under the base name; the failing extension is
    // the message.
    for (const char *ext : {"out", "err", "dbg", "hyd", "ecn"})
        QVERIFY2(QFile::exists(folder_->file(base + QLatin1String(ext))), ext);
    // With no viewer asked for, DisplayFile is the stem itself, ending in the dot.
    QCOMPARE(DisplayFile, folder_->file(base));
    // " " asks for no viewer and leaves the index alone.
    QCOMPARE(ViewFileIndex, 0);
    QVERIFY(!viewer()->isLoaded());
}

void TestRunner::chooseViewFile_data()
{
    QTest::addColumn<QByteArray>("errBytes"); // "-" for no file
    QTest::addColumn<bool>("viewerWanted");
    QTest::addColumn<int>("expected");
    // With the viewer wanted, an error file of at most one line gives 4 (the printed page) and two
    // or more lines give 5 (the error file), even when the second line is blank. Without the
    // viewer, one line keeps the passed index 7, while two lines still give 5.
    QTest::newRow("missing") << QByteArray("-") << true << 4;
    QTest::newRow("empty") << QByteArray() << true << 4;
    QTest::newRow("one line") << QByteArray("ok\r\n") << true << 4;
    QTest::newRow("one line no end") << QByteArray("ok") << true << 4;
    QTest::newRow("two lines") << QByteArray("errors\r\nline 2\r\n") << true << 5;
    QTest::newRow("blank second line") << QByteArray("errors\r\n\r\n") << true << 5;
    QTest::newRow("one line, no viewer") << QByteArray("ok\r\n") << false << 7;
    QTest::newRow("two lines, no viewer") << QByteArray("a\nb\n") << false << 5;
}

void TestRunner::chooseViewFile()
{
    QFETCH(QByteArray, errBytes);
    QFETCH(bool, viewerWanted);
    QFETCH(int, expected);
    const QString err = folder_->file(QStringLiteral("X.err"));
    // In the missing row nothing is written, so the function gets a path that does not exist.
    if (errBytes != "-")
        ProgramFolder::writeBytes(err, errBytes);
    // 7 is the current index, which the one-line, no-viewer row expects back unchanged.
    QCOMPARE(Run_Save_Open::ChooseViewFileIndex(err, 7, viewerWanted), expected);
}

void TestRunner::runShowsViewer_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("asked");         // the command asks for the viewer, as Run does
    QTest::addColumn<bool>("openDuringRun"); // on the input file
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("shown");
    // index is the expected ViewFileIndex: 4 for the printed page, 5 for the error file, and 1 for
    // the input file that the wait-time timer opens.
    QTest::newRow("clean run: printed page") << QString() << true << false << 4 << true;
    QTest::newRow("errors: error file") << QStringLiteral("STANDIN:ERRORS") << true << false << 5 << true;
    QTest::newRow("no output: viewer stays closed, the user is told")
        << QStringLiteral("STANDIN:NOOUTPUT") << true << false << 4 << false;
    QTest::newRow("errors, viewer open during the run") << QStringLiteral("STANDIN:ERRORS") << true << true << 5 << true;
    QTest::newRow("no output, viewer open during the run: closed")
        << QStringLiteral("STANDIN:NOOUTPUT") << true << true << 4 << false;
    // As Import's reformatter: the viewer opened during the wait stays on its file.
    QTest::newRow("not asked, viewer open during the run: kept") << QString() << false << true << 1 << true;
    QTest::newRow("not asked, no output, viewer open during the run: kept")
        << QStringLiteral("STANDIN:NOOUTPUT") << false << true << 1 << true;
}

void TestRunner::runShowsViewer()
{
    QFETCH(QString, marker);
    QFETCH(bool, asked);
    QFETCH(bool, openDuringRun);
    QFETCH(int, index);
    QFETCH(bool, shown);
    SetFileName(demoInput(*folder_, QStringLiteral("Run.inp"), marker));
    // The printed-page title stands for a command that asks for the viewer, as Run does; a single
    // space asks for none.
    DisplayTitle = asked ? QStringLiteral("Quorvale Printed Page File") : QStringLiteral(" ");
    DialogScript script;
    // When nothing is to be shown the user is told instead, so one OK answer is queued for that
    // message.
    if (!shown)
        script.answer(Dialogs::Answer::OK);
    bool openedDuringRun = false;
    // The timer below uses this object as its context, so its callback is dropped if the test ends
    // before the loop runs it.
    QObject waitScope;
    if (openDuringRun)
        QTimer::singleShot(0, &waitScope, [&] {
            ViewFileIndex = 1;
            Globsubs::ShowForm(viewer());
            // Records that the viewer really showed the input during the wait, not after it.
            openedDuringRun = viewer()->ShownFile() == FileName;
        });
    QCOMPARE(Run_Save_Open::RunProgram(EngineControl, Engine), CallShell::WaitResult::Finished);
    QCOMPARE(openedDuringRun, openDuringRun);
    QCOMPARE(script.pending(), 0);
    // There is exactly one dialog, and only when nothing is shown.
    QCOMPARE(script.asked().size(), shown ? 0 : 1);
    QCOMPARE(ViewFileIndex, index);
    QCOMPARE(viewer()->isLoaded(), shown);
    QCOMPARE(viewer()->isVisible(), shown);
    if (shown) {
        // The shown file is the output of the expected index beside the input, e.g. index 5 gives
        // Run.err.
        QCOMPARE(viewer()->ShownFile(), folder_->file(QStringLiteral("Run.") + ViewExt[index]));
        // The window's label must carry the title belonging to the chosen index.
        QCOMPARE(viewer()->findChild<QLabel *>(QStringLiteral("lblWindow"))->text(), frmFileDisp::Titles().at(index));
    }
}

void TestRunner::runThatEndsBadly_data()
{
    QTest::addColumn<QString>("marker");
    QTest::addColumn<bool>("earlier");  // outputs of an earlier run lie beside the input
    QTest::addColumn<QStringList>("told"); // what the one message says; empty: no message
    QTest::addColumn<QString>("shown");    // the extension the viewer shows; empty: none
    // These are fragments rather than whole messages: the test checks that the single message
    // contains each fragment of its row.
    const QString incomplete = QStringLiteral("its output may be incomplete.");
    const QString killed = QStringLiteral("was ended by signal 9");
    const QString notWritten = QStringLiteral("Run.out was not written.");
    const QString stays = QStringLiteral("not written by this run; they hold an earlier run's output:");
    // In the rows beside earlier outputs, the names listed after stays must be named as earlier
    // files put back; a crash, for instance, must name Run.err and Run.hyd, while Run.out is this
    // run's cut page.
    QTest::newRow("crash, page cut") << "STANDIN:CRASH" << false << QStringList{killed, incomplete} << "out";
    QTest::newRow("crash beside an earlier run's outputs")
        << "STANDIN:CRASH" << true << QStringList{killed, incomplete, stays, "Run.err", "Run.hyd"} << "out";
    QTest::newRow("error code, complete output")
        << "STANDIN:EXIT3" << true << QStringList{"ended with exit code 3", incomplete} << "out";
    QTest::newRow("error code and errors: the error file first")
        << "STANDIN:EXIT3 STANDIN:ERRORS" << false << QStringList{"ended with exit code 3"} << "err";
    QTest::newRow("error code, nothing written, beside an earlier run's outputs")
        << "STANDIN:FAIL" << true << QStringList{"ended with exit code 4", notWritten, stays, "Run.err"} << "";
    QTest::newRow("nothing written beside an earlier run's outputs")
        << "STANDIN:NOOUTPUT" << true << QStringList{"has ended, but its printed-page file", notWritten, stays} << "";
    // Errors with a clean exit give no message at all, and the error file shown is this run's.
    QTest::newRow("errors beside an earlier run's outputs: this run's") << "STANDIN:ERRORS" << true << QStringList{}
                                                                        << "err";
}

// A run that crashed or returned an error code is told beside what is shown,
// and a file the run did not write is never shown as its output: an earlier
// run's goes back in its place, and the user is told it is not this run's.
void TestRunner::runThatEndsBadly()
{
    QFETCH(QString, marker);
    QFETCH(bool, earlier);
    QFETCH(QStringList, told);
    QFETCH(QString, shown);
    SetFileName(demoInput(*folder_, QStringLiteral("Run.inp"), marker));
    // The bytes each earlier output held, by extension, so they can be compared after the run.
    QMap<QString, QByteArray> earlierBytes;
    if (earlier)
        for (int n = 4; n <= 8; ++n) {
            earlierBytes[ViewExt[n]] = "earlier " + ViewExt[n].toLatin1() + "\r\nline 2\r\n";
            ProgramFolder::writeBytes(folder_->file(QStringLiteral("Run.") + ViewExt[n]), earlierBytes[ViewExt[n]]);
        }
    DisplayTitle = QStringLiteral("Quorvale Printed Page File");
    DialogScript script;
    // While the message waits, no output may keep the time the run gave it
    // to see its writes: an editor ended then would leave it so.
    QStringList setBackDuringMessage;
    if (!told.isEmpty())
        script.respond([&](const Dialogs::Request &) {
            for (int n = 4; n <= 8; ++n) {
                const QFileInfo output(folder_->file(QStringLiteral("Run.") + ViewExt[n]));
                if (output.exists() && output.lastModified() < QDateTime::currentDateTime().addSecs(-3600))
                    setBackDuringMessage << output.fileName();
            }
            // OK with no extra data closes the message.
            return Dialogs::Response{Dialogs::Answer::OK, {}};
        });
    QCOMPARE(Run_Save_Open::RunProgram(EngineControl, Engine), CallShell::WaitResult::Finished);
    QCOMPARE(setBackDuringMessage, QStringList());

    QCOMPARE(script.pending(), 0);
    // There is at most one message per run.
    QCOMPARE(script.messages().size(), told.isEmpty() ? 0 : 1);
    for (const QString &part : told)
        QVERIFY2(script.messages().first().contains(part), qPrintable(script.messages().first()));
    QCOMPARE(viewer()->isLoaded(), !shown.isEmpty());
    const QString page = folder_->file(QStringLiteral("Run.out"));
    if (!shown.isEmpty()) {
        QCOMPARE(viewer()->ShownFile(), folder_->file(QStringLiteral("Run.") + shown));
        // Whatever is shown must hold this run's bytes, not an earlier file's.
        QVERIFY(!ProgramFolder::readBytes(viewer()->ShownFile()).startsWith("earlier"));
    }
    if (marker == QLatin1String("STANDIN:CRASH")) // the page as the crash left it, cut mid-line
        QVERIFY(!ProgramFolder::readBytes(page).endsWith("\r\n"));
    // Every earlier output the run did not replace is there as it was, and
    // nothing is left beside it.
    for (auto it = earlierBytes.cbegin(); it != earlierBytes.cend(); ++it) {
        const QString output = folder_->file(QStringLiteral("Run.") + it.key());
        // Which earlier files the run replaced, by marker. A run with exit code 3 or an
        // errors-only run writes all five, a crash writes only the page, and FAIL or NOOUTPUT
        // writes none, so in those rows every earlier file must hold its earlier bytes.
        const bool replaced = marker.contains(QLatin1String("EXIT3")) || marker == QLatin1String("STANDIN:ERRORS")
                              || (marker == QLatin1String("STANDIN:CRASH") && it.key() == QLatin1String("out"));
        QCOMPARE(ProgramFolder::readBytes(output) == it.value(), !replaced);
    }
    // No *.earlier* name may be left in the folder once the run has returned.
    QCOMPARE(QDir(folder_->path()).entryList({QStringLiteral("*.earlier*")}), QStringList());
}

namespace {

// Compares the stat fields that a change to the file would move: device and inode (which file it
// is), size, link count, mode, and the modification and status-change times to the nanosecond.
// Access time is left out, so the tests' own reads do not break equality.
struct Stat
{
    struct stat st {};
    bool operator==(const Stat &o) const
    {
        return st.st_dev == o.st.st_dev && st.st_ino == o.st.st_ino && st.st_size == o.st.st_size
               && st.st_nlink == o.st.st_nlink && st.st_mode == o.st.st_mode
               && st.st_mtim.tv_sec == o.st.st_mtim.tv_sec && st.st_mtim.tv_nsec == o.st.st_mtim.tv_nsec
               && st.st_ctim.tv_sec == o.st.st_ctim.tv_sec && st.st_ctim.tv_nsec == o.st.st_ctim.tv_nsec;
    }
};

// The file itself (`follow`) or the name (a link as it is).
Stat statOf(const QString &path, bool follow = true)
{
    Stat s;
    const QByteArray name = QFile::encodeName(path);
    // On failure the inode is set to 0, so a name that cannot be read compares unequal to any
    // existing file.
    if ((follow ? ::stat(name.constData(), &s.st) : ::lstat(name.constData(), &s.st)) != 0)
        s.st.st_ino = 0;
    return s;
}

// A disk whose times stood still while the program ran: whole seconds, and
// a write within one of them moves none.
struct TimesStandStill
{
    // The hook is installed when the object is built, and the one it displaces is kept; the
    // destructor puts that one back, so the frozen clock lasts exactly as long as the object.
    EarlierFile::TimesHook previous = EarlierFile::setTimesHook([](const QString &, qint64 &modified,
                                                                   qint64 &statusChanged) {
        // Every file reports the same fixed modified and status-change time, in nanoseconds, so no
        // write can show in the times.
        modified = statusChanged = qint64(1700000000) * 1000000000;
    });
    ~TimesStandStill() { EarlierFile::setTimesHook(std::move(previous)); }
};

} // namespace

void TestRunner::earlierFile_data()
{
    QTest::addColumn<QByteArray>("before"); // "-": no file
    QTest::addColumn<QString>("run");       // what the program does: "same" rewrites the bytes
    QTest::addColumn<bool>("standStill");   // the disk's times do not move during the run
    QTest::addColumn<bool>("refuse");       // the run's file is refused
    QTest::addColumn<QString>("judged");    // "written", "unchanged" or "untouched"
    QTest::addColumn<QByteArray>("after");  // "-": no file
    // Each row pairs what the program does with the verdict. Rewriting the same bytes counts as
    // written when times move, because the status-change time moved, but as unchanged when the
    // times stand still.
    QTest::newRow("left as it was") << QByteArray("a\r\n") << "nothing" << false << false << "untouched"
                                    << QByteArray("a\r\n");
    QTest::newRow("rewritten alike: its change time moved") << QByteArray("a\r\n") << "same" << false << false
                                                            << "written" << QByteArray("a\r\n");
    QTest::newRow("written") << QByteArray("a\r\n") << "new" << false << false << "written" << QByteArray("new\r\n");
    QTest::newRow("written where there was none")
        << QByteArray("-") << "new" << false << false << "written" << QByteArray("new\r\n");
    QTest::newRow("written, refused: the earlier bytes back in the same file")
        << QByteArray("a\r\n") << "new" << false << true << "written" << QByteArray("a\r\n");
    QTest::newRow("written where there was none, refused: stays")
        << QByteArray("-") << "new" << false << true << "written" << QByteArray("new\r\n");
    // A removed file counts as untouched and has its earlier bytes back under its name without any
    // putBack call.
    QTest::newRow("removed: the earlier bytes take its name again")
        << QByteArray("a\r\n") << "remove" << false << false << "untouched" << QByteArray("a\r\n");
    QTest::newRow("times stand still, rewritten alike: unchanged")
        << QByteArray("a\r\n") << "same" << true << false << "unchanged" << QByteArray("a\r\n");
    QTest::newRow("times stand still, left as it was: unchanged")
        << QByteArray("a\r\n") << "nothing" << true << false << "unchanged" << QByteArray("a\r\n");
    // Other bytes of the same size: with frozen times, only the content can tell this write apart.
    QTest::newRow("times stand still, other bytes of the same size")
        << QByteArray("a\r\n") << "b" << true << false << "written" << QByteArray("b\r\n");
    QTest::newRow("times stand still, other bytes, refused")
        << QByteArray("a\r\n") << "b" << true << true << "written" << QByteArray("a\r\n");
}

// Whether a program wrote its file is judged from what the file was and what
// it is, and nothing is set on the file meanwhile: its times, mode, links and
// the file it is stay the user's, and a refused file gets its earlier bytes
// back in the same file.
void TestRunner::earlierFile()
{
    QFETCH(QByteArray, before);
    QFETCH(QString, run);
    QFETCH(bool, standStill);
    QFETCH(bool, refuse);
    QFETCH(QString, judged);
    QFETCH(QByteArray, after);
    const QString path = folder_->file(QStringLiteral("X.inp"));
    // A name left beside it by an editor killed during a run is someone's file.
    const QString leftover = path + QStringLiteral(".earlier");
    // The leftover must survive: its bytes are checked afterwards, and it must be the only X.inp.*
    // name left.
    ProgramFolder::writeBytes(leftover, "leftover\r\n");
    const QString otherLink = folder_->file(QStringLiteral("hard link"));
    if (before != "-") {
        ProgramFolder::writeBytes(path, before);
        // Owner-only permissions and a second hard link give a mode and a link count that the run
        // must keep.
        QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
        // The second name shares the inode, so reading it shows whether the earlier bytes went
        // back into the same file rather than a new one.
        QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(otherLink).constData()), 0);
    }
    // Taken before the EarlierFile exists, so the check below shows that its constructor changes
    // nothing on the file.
    const Stat taken = statOf(path);
    // Optional, so the frozen clock starts only in the rows that ask for it, and only after taken
    // has been read.
    std::optional<TimesStandStill> stillTimes;
    if (standStill)
        stillTimes.emplace();
    {
        // Scoped, so the EarlierFile is destroyed before the checks below, which look at the file
        // as that leaves it.
        EarlierFile earlier(path);
        QCOMPARE(statOf(path), taken); // nothing set on it: a kill now leaves it as it was
        if (run == QLatin1String("same"))
            ProgramFolder::writeBytes(path, before);
        else if (run == QLatin1String("remove"))
            QVERIFY(QFile::remove(path));
        else if (run != QLatin1String("nothing"))
            ProgramFolder::writeBytes(path, run == QLatin1String("new") ? QByteArray("new\r\n") : QByteArray("b\r\n"));
        QCOMPARE(earlier.written(), judged != QLatin1String("untouched"));
        QCOMPARE(earlier.unchanged(), judged == QLatin1String("unchanged"));
        QCOMPARE(earlier.hadEarlier(), before != "-");
        // putBack should succeed only when there was an earlier file; with none, the new file
        // stays as it is.
        if (refuse)
            QCOMPARE(earlier.putBack(), before != "-");
    }
    QCOMPARE(QFile::exists(path) ? ProgramFolder::readBytes(path) : QByteArray("-"), after);
    QCOMPARE(ProgramFolder::readBytes(leftover), QByteArray("leftover\r\n"));
    // For a file that existed and was not removed, the inode, the mode and the hard link must all
    // be the same, so any restore wrote into the file itself.
    if (before != "-" && run != QLatin1String("remove")) {
        const Stat now = statOf(path);
        QCOMPARE(now.st.st_ino, taken.st.st_ino);
        QCOMPARE(now.st.st_mode, taken.st.st_mode);
        QCOMPARE(statOf(otherLink).st.st_ino, taken.st.st_ino);
        QCOMPARE(ProgramFolder::readBytes(otherLink), after);
        // A file left alone must match in every compared stat field.
        if (run == QLatin1String("nothing"))
            QCOMPARE(now, taken);
    }
    QCOMPARE(QDir(folder_->path()).entryList({QStringLiteral("X.inp.*")}), QStringList{QStringLiteral("X.inp.earlier")});
}

void TestRunner::wholeSecondsOfAnOlderFile_data()
{
    QTest::addColumn<QString>("run"); // what the program does: "same" rewrites the bytes
    QTest::addColumn<bool>("written");
    QTest::newRow("left as it was: untouched") << "nothing" << false;
    QTest::newRow("rewritten alike") << "same" << true;
    QTest::newRow("other bytes of the same size") << "b" << true;
}

// On a disk that keeps whole seconds (exFAT, FAT, some shares), a file last
// written seconds before the run is told apart from one the run wrote: the
// disk's own clock has moved past its time, so a write would have moved it.
void TestRunner::wholeSecondsOfAnOlderFile()
{
    QFETCH(QString, run);
    QFETCH(bool, written);
    const QString path = folder_->file(QStringLiteral("X.out"));
    ProgramFolder::writeBytes(path, "a\r\n");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    // The file's modified time is set ten seconds back, so a whole-second clock has moved past it
    // before the run.
    QVERIFY(file.setFileTime(QDateTime::currentDateTimeUtc().addSecs(-10), QFileDevice::FileModificationTime));
    file.close();
    // Truncates times to whole seconds and makes the status-change time equal the modified time,
    // as such a disk would report them.
    const EarlierFile::TimesHook previous =
        EarlierFile::setTimesHook([](const QString &, qint64 &modified, qint64 &statusChanged) {
            // For example, 1234567890123456789 becomes 1234567890000000000.
            modified -= modified % 1000000000;
            statusChanged = modified;
        });
    // Puts the earlier hook back on any exit from the test, including a failed QCOMPARE.
    const auto restore = qScopeGuard([&previous] { EarlierFile::setTimesHook(previous); });
    EarlierFile earlier(path, EarlierFile::Keep::Snapshot);
    if (run == QLatin1String("same"))
        ProgramFolder::writeBytes(path, "a\r\n");
    else if (run == QLatin1String("b"))
        ProgramFolder::writeBytes(path, "b\r\n");
    QCOMPARE(earlier.written(), written);
    // Never unchanged here: the file's second is older than the disk's clock, so even the same
    // bytes written again are not reported as unchanged.
    QVERIFY(!earlier.unchanged());
    // No hidden .quorvale-clock-* file may be left in the folder.
    QCOMPARE(QDir(folder_->path()).entryList({QStringLiteral(".quorvale-clock-*")}, QDir::Files | QDir::Hidden),
             QStringList());
}

// An editor killed at any moment of a run leaves the earlier outputs as they
// were: nothing is set on them while the program runs, and a linked output's
// file is written only by the program itself.
void TestRunner::outputsUntouchedDuringRun()
{
    // The slow marker keeps the program running long enough for the timer to look at the folder
    // during the wait.
    SetFileName(demoInput(*folder_, QStringLiteral("Run.inp"), QStringLiteral("STANDIN:SLOW")));
    QDir(folder_->path()).mkdir(QStringLiteral("elsewhere"));
    const QString target = folder_->file(QStringLiteral("elsewhere/err.txt"));
    const QString hard = folder_->file(QStringLiteral("elsewhere/hyd.txt"));
    ProgramFolder::writeBytes(target, "earlier err\r\nline 2\r\n");
    ProgramFolder::writeBytes(hard, "earlier hyd\r\n");
    // Run.err is a symbolic link into another folder and Run.hyd is a hard link, so both kinds of
    // link are covered.
    QVERIFY(QFile::link(target, folder_->file(QStringLiteral("Run.err"))));
    const QByteArray hardName = QFile::encodeName(folder_->file(QStringLiteral("Run.hyd")));
    QCOMPARE(::link(QFile::encodeName(hard).constData(), hardName.constData()), 0);
    for (const char *ext : {"out", "dbg", "ecn"})
        ProgramFolder::writeBytes(folder_->file(QStringLiteral("Run.") + QLatin1String(ext)), "earlier\r\n");
    // The link target is in the list too, and the stats are taken without following links, so the
    // link and its target are each compared.
    const QStringList names{QStringLiteral("Run.out"), QStringLiteral("Run.err"), QStringLiteral("Run.dbg"),
                            QStringLiteral("Run.hyd"), QStringLiteral("Run.ecn"), QStringLiteral("elsewhere/err.txt")};
    QList<Stat> before;
    for (const QString &name : names)
        before << statOf(folder_->file(name), false);
    QList<Stat> during;
    QStringList folderDuring;
    QObject waitScope;
    // Runs once inside the wait, taking every stat and the folder listing while the program runs.
    QTimer::singleShot(0, &waitScope, [&] {
        for (const QString &name : names)
            during << statOf(folder_->file(name), false);
        folderDuring = QDir(folder_->path()).entryList(QDir::Files | QDir::System);
    });
    QCOMPARE(Run_Save_Open::RunProgram(EngineControl, Engine), CallShell::WaitResult::Finished);
    QCOMPARE(during.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i)
        QVERIFY2(during.at(i) == before.at(i), qPrintable(names.at(i)));
    // No name containing earlier may appear in the folder during the run.
    QCOMPARE(folderDuring.filter(QStringLiteral("earlier")), QStringList());
    // The program wrote through the link and into the linked file.
    QVERIFY(QFileInfo(folder_->file(QStringLiteral("Run.err"))).isSymLink());
    // Run.err is still a link, and its target now holds what the program wrote.
    QVERIFY(ProgramFolder::readBytes(target).startsWith("QV-31 stand-in engine"));
    // before.at(3) is Run.hyd. The same inode means the program wrote into the hard-linked file
    // rather than replacing it.
    QCOMPARE(statOf(hard).st.st_ino, before.at(3).st.st_ino);
    QVERIFY(ProgramFolder::readBytes(hard) != "earlier hyd\r\n");
}

void TestRunner::runWithinOneTimeStep_data()
{
    QTest::addColumn<QString>("marker"); // of the second run
    QTest::addColumn<QStringList>("unchanged");
    QTest::addColumn<QString>("shown");
    // unchanged lists the outputs that the message must name as unchanged. With the errors marker,
    // Run.out and Run.err hold other bytes than the first run's, so only dbg, hyd and ecn are
    // listed.
    QTest::newRow("same input") << QString()
                                << QStringList{"Run.out", "Run.err", "Run.dbg", "Run.hyd", "Run.ecn"} << "out";
    QTest::newRow("errors asked: the error file is the run's")
        << QStringLiteral("STANDIN:ERRORS") << QStringList{"Run.dbg", "Run.hyd", "Run.ecn"} << "err";
}

// On a disk whose times do not move within a second (or 2 s), a second run
// at once rewrites its outputs with the times they had: those holding the
// same bytes are named as unchanged, never as an earlier run's output.
void TestRunner::runWithinOneTimeStep()
{
    QFETCH(QString, marker);
    QFETCH(QStringList, unchanged);
    QFETCH(QString, shown);
    SetFileName(demoInput(*folder_, QStringLiteral("Run.inp")));
    // The first run, with times still moving, leaves the outputs that the second run rewrites.
    QCOMPARE(Run_Save_Open::RunProgram(EngineControl, Engine), CallShell::WaitResult::Finished);
    // From here on every file reports one frozen time, as if the second run came within the same
    // time step.
    const TimesStandStill stillTimes;
    // Rewrites Run.inp in place, with the row's marker if it has one; FileName still names this
    // file.
    demoInput(*folder_, QStringLiteral("Run.inp"), marker);
    DisplayTitle = QStringLiteral("Quorvale Printed Page File");
    DialogScript script;
    // One message is expected, because the unchanged outputs are told to the user.
    script.answer(Dialogs::Answer::OK);
    QCOMPARE(Run_Save_Open::RunProgram(EngineControl, Engine), CallShell::WaitResult::Finished);
    QCOMPARE(script.pending(), 0);
    const QString message = script.messages().constFirst();
    QVERIFY2(!message.contains(QStringLiteral("earlier run")), qPrintable(message));
    // Names are listed from the first "unchanged" onward; each output must appear there exactly
    // when the row lists it.
    const QString list = message.mid(message.indexOf(QStringLiteral("unchanged")));
    for (const QString &name : QStringList{"Run.out", "Run.err", "Run.dbg", "Run.hyd", "Run.ecn"})
        QVERIFY2(list.contains(name) == unchanged.contains(name), qPrintable(message));
    QCOMPARE(viewer()->ShownFile(), folder_->file(QStringLiteral("Run.") + shown));
}

void TestRunner::notFound_data()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("controlWritable");
    QTest::newRow("program missing") << "missing.exe" << true;
    // A data file given as the program: it exists but cannot be run.
    QTest::newRow("not executable") << "Demo.inp" << true;
    QTest::newRow("control file not writable") << "qv31.exe" << false;
}

void TestRunner::notFound()
{
    QFETCH(QString, program);
    QFETCH(bool, controlWritable);
    SetFileName(demoInput(*folder_, QStringLiteral("Run.inp")));
    DisplayTitle = QStringLiteral("Quorvale Printed Page File");
    if (!controlWritable)
        QDir(folder_->path()).mkdir(EngineControl); // a folder where the control file should go
    QCOMPARE(Run_Save_Open::RunProgram(EngineControl, program), CallShell::WaitResult::NotStarted);
    // A run that did not start writes no output and opens no viewer.
    QVERIFY(!QFile::exists(folder_->file(QStringLiteral("Run.out"))));
    QVERIFY(!viewer()->isLoaded());
    // Even though the program never started, the control file was written and holds the input.
    if (controlWritable)
        QCOMPARE(ProgramFolder::readBytes(folder_->file(EngineControl)), FileName.toLatin1() + "\r\n\r\n");
}

void TestRunner::nestedRunWaitsForItsOwnProgram()
{
    // The outer run on Slow.inp waits, and a second run on Fast.inp, started by the timer,
    // finishes inside that wait.
    const QString slow = demoInput(*folder_, QStringLiteral("Slow.inp"), QStringLiteral("STANDIN:SLOW"));
    const QString fast = demoInput(*folder_, QStringLiteral("Fast.inp"));
    QStringList finished;
    bool innerRan = false;
    // A second run chosen while the first waits: it runs inside the wait. It
    // rewrites the control file, so it waits until the slow run has surely
    // read it (the slow run takes three seconds), even on a loaded machine.
    QTimer::singleShot(1000, [&] {
        // At one second the slow run has not yet written its page.
        QVERIFY(!QFile::exists(folder_->file(QStringLiteral("Slow.out"))));
        SetFileName(fast);
        innerRan = Run_Save_Open::RunProgram(EngineControl, Engine) == CallShell::WaitResult::Finished;
        finished << QStringLiteral("inner");
        QVERIFY(QFile::exists(folder_->file(QStringLiteral("Fast.out"))));
    });
    SetFileName(slow);
    QCOMPARE(Run_Save_Open::RunProgram(EngineControl, Engine), CallShell::WaitResult::Finished);
    finished << QStringLiteral("outer");
    QVERIFY(innerRan);
    // The inner run finishes first, and the outer run returns only after its own program has
    // ended, not the inner one's.
    QCOMPARE(finished, QStringList({QStringLiteral("inner"), QStringLiteral("outer")}));
    QVERIFY(QFile::exists(folder_->file(QStringLiteral("Slow.out"))));
    // The control file holds what the last run wrote.
    QCOMPARE(ProgramFolder::readBytes(folder_->file(EngineControl)), fast.toLatin1() + "\r\n\r\n");
}

void TestRunner::runKeepsItsOwnFile()
{
    const QString slow = demoInput(*folder_, QStringLiteral("Slow.inp"), QStringLiteral("STANDIN:SLOW"));
    const QString other = demoInput(*folder_, QStringLiteral("Other.inp"));
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("Other.out")), "other output\r\nline 2\r\n");
    // Another file opened while the engine runs on the first one.
    QTimer::singleShot(100, [&] { SetFileName(other); });
    SetFileName(slow);
    DisplayTitle = QStringLiteral("Quorvale Printed Page File");
    QCOMPARE(Run_Save_Open::RunProgram(EngineControl, Engine), CallShell::WaitResult::Finished);
    // The run leaves the newer FileName in place.
    QCOMPARE(FileName, other);
    // Yet the viewer, its title and DisplayFile all follow the run's own input, not Other.out.
    QCOMPARE(viewer()->ShownFile(), folder_->file(QStringLiteral("Slow.out")));
    QVERIFY(viewer()->windowTitle().endsWith(slow));
    QCOMPARE(DisplayFile, folder_->file(QStringLiteral("Slow.out")));
}

void TestRunner::exitLeavesProgramRunning()
{
    demoInput(*folder_, QStringLiteral("Slow.inp"), QStringLiteral("STANDIN:SLOW"));
    // Runs this binary in its second mode, with its output discarded and the offscreen platform so
    // it needs no display.
    QProcess editor;
    editor.setStandardOutputFile(QProcess::nullDevice());
    editor.setStandardErrorFile(QProcess::nullDevice());
    editor.setEnvironment(QProcess::systemEnvironment() << QStringLiteral("QT_QPA_PLATFORM=offscreen"));
    editor.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--exit-during-wait"), folder_->path()});
    // The child has up to 30 seconds; it exits on its own half-second timer.
    QVERIFY(editor.waitForFinished(30000));
    QCOMPARE(editor.exitStatus(), QProcess::NormalExit);
    // The editor has ended; the engine it started goes on and finishes.
    QVERIFY(!QFile::exists(folder_->file(QStringLiteral("Slow.out"))));
    // Waits up to 20 seconds for Slow.ecn to appear from the engine that the ended child started.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder_->file(QStringLiteral("Slow.ecn"))), 20000);
}

void TestRunner::appendHecRas_data()
{
    QTest::addColumn<QByteArray>("workFile"); // "-" for a missing file
    QTest::addColumn<QByteArray>("expected");
    // The header is padded with spaces to a fixed width, as in the reformatted file below; records
    // are the two lines that follow it.
    const QByteArray header = "STREAM CROSS SECTION:                   \r\n";
    const QByteArray records = "          XSR1      210.5               204.      MILLCR    1250.     \r\n"
                               "                    204.      0.        0.        0.        0.0015    \r\n";
    const QByteArray existing = "          XS1       104.5               100.      1.        0.        \r\n";
    // Rows whose work file has no real content get the header and the records. Rows that already
    // begin with a header get only the records, with a trailing blank line dropped and a missing
    // final CRLF added.
    QTest::newRow("missing") << QByteArray("-") << header + records;
    QTest::newRow("empty") << QByteArray() << header + records;
    QTest::newRow("blank lines only") << QByteArray("\r\n  \r\n") << header + records;
    QTest::newRow("window-written, empty line at end")
        << "STREAM CROSS SECTION:\r\n" + existing + "\r\n" << "STREAM CROSS SECTION:\r\n" + existing + records;
    QTest::newRow("header only: no second header") << header << header + records;
    QTest::newRow("cut from input file, no end") << "STREAM CROSS SECTION:\r\n" + existing.chopped(2)
                                                  << "STREAM CROSS SECTION:\r\n" + existing + records;
}

void TestRunner::appendHecRas()
{
    QFETCH(QByteArray, workFile);
    QFETCH(QByteArray, expected);
    const QString reformatted = folder_->file(QStringLiteral("Ras.inp"));
    ProgramFolder::writeBytes(reformatted,
                              "title\r\nsource\r\n\r\nnote\r\nSTREAM CROSS SECTION:                   \r\n"
                              "          XSR1      210.5               204.      MILLCR    1250.     \r\n"
                              "                    204.      0.        0.        0.        0.0015    \r\n");
    if (workFile != "-")
        ProgramFolder::writeBytes(folder_->tmp(SecXsect), workFile);
    SetFileName(reformatted);
    DialogScript script;
    Run_Save_Open::AppendHecRasSection();
    QCOMPARE(ProgramFolder::readBytes(folder_->tmp(SecXsect)), expected);
    // An append that succeeds raises no dialog.
    QVERIFY(script.asked().isEmpty());
}

void TestRunner::appendHecRasRefusesWithoutHeader_data()
{
    QTest::addColumn<QByteArray>("reformatted"); // "-" for a missing file
    QTest::addColumn<QString>("told");
    const QString noOutput = QStringLiteral("wrote no cross sections");
    const QString noHeader = QStringLiteral("Stream Cross Section header");
    QTest::newRow("missing") << QByteArray("-") << noOutput;
    QTest::newRow("empty") << QByteArray() << noOutput;
    QTest::newRow("other header on line 5") << QByteArray("1\r\n2\r\n3\r\n4\r\nSUB-AREA:\r\n          X\r\n") << noHeader;
    QTest::newRow("record on line 5") << QByteArray("1\r\n2\r\n3\r\n4\r\n          XS9       1.\r\n") << noHeader;
    QTest::newRow("header on line 4") << QByteArray("1\r\n2\r\n3\r\nSTREAM CROSS SECTION:\r\n") << noHeader;
    QTest::newRow("header without colon")
        << QByteArray("1\r\n2\r\n3\r\n4\r\nSTREAM CROSS SECTION\r\n          XS9       1.\r\n") << noHeader;
}

void TestRunner::appendHecRasRefusesWithoutHeader()
{
    QFETCH(QByteArray, reformatted);
    QFETCH(QString, told);
    const QString path = folder_->file(QStringLiteral("Ras.inp"));
    if (reformatted != "-")
        ProgramFolder::writeBytes(path, reformatted);
    // The existing work file, which every refusal must leave byte for byte.
    const QByteArray before = "STREAM CROSS SECTION:\r\n          XS1       104.5\r\n\r\n";
    ProgramFolder::writeBytes(folder_->tmp(SecXsect), before);
    SetFileName(path);
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    // The refusal shows in the false return.
    QVERIFY(!Run_Save_Open::AppendHecRasSection());
    QCOMPARE(ProgramFolder::readBytes(folder_->tmp(SecXsect)), before);
    QCOMPARE(script.asked().size(), 1);
    const QString message = script.asked().first().text;
    // The one message names both the input path and the reason.
    QVERIFY2(message.contains(path) && message.contains(told), qPrintable(message));
}

void TestRunner::reformatterAndConverter()
{
    // The reformatter's output goes straight into the cross-section section.
    SetFileName(folder_->file(QStringLiteral("DemoHecRas.txt")));
    // Runs the rating reformatter with its own control file on the HEC-RAS text; its error file
    // must come to a single line.
    QCOMPARE(Run_Save_Open::RunProgram(QStringLiteral("qv31_HECRAS.fil"), QStringLiteral("QV31_HECRAS_Rating.exe")),
             CallShell::WaitResult::Finished);
    QCOMPARE(TextFile::countLines(folder_->file(QStringLiteral("DemoHecRas.err")), 5), 1);
    SetFileName(folder_->file(QStringLiteral("DemoHecRas.inp")));
    DialogScript script;
    Run_Save_Open::AppendHecRasSection();
    const QStringList xsect = TextFile::readLines(folder_->tmp(SecXsect));
    // Ten lines: the header and the records that the reformatter wrote.
    QCOMPARE(xsect.size(), 10);
    QCOMPARE(xsect.first().trimmed(), QStringLiteral("STREAM CROSS SECTION:"));
    // Columns are 1-based and inclusive: the record "          XSR1..." has ten spaces, so its
    // name fills columns 11 to 20.
    QCOMPARE(TextFile::cols(xsect.at(1), 11, 20), QStringLiteral("XSR1"));
    // The second line has twenty spaces, "204." padded to column 30, then "0." from column 31.
    QCOMPARE(TextFile::cols(xsect.at(2), 31, 40), QStringLiteral("0."));

    SetFileName(folder_->file(QStringLiteral("DemoOld.dat")));
    // Then the converter turns the old-format data file into DemoOld.inp.
    QCOMPARE(Run_Save_Open::RunProgram(QStringLiteral("qv31Conv.fil"), QStringLiteral("QV31_Converter.exe")),
             CallShell::WaitResult::Finished);
    QCOMPARE(TextFile::countLines(folder_->file(QStringLiteral("DemoOld.err")), 5), 1);
    const QStringList converted = TextFile::readLines(folder_->file(QStringLiteral("DemoOld.inp")));
    QVERIFY(converted.first().startsWith(QLatin1String("Quorvale: Version 1.0")));
    // mid(40) starts at column 41; from there on, the converted first line must match the demo
    // input's first line.
    QCOMPARE(converted.first().mid(40), TextFile::readLines(folder_->file(QStringLiteral("Demo.inp"))).first().mid(40));
}

void TestRunner::printedPageHasEveryLocation()
{
    // What the plot reader needs: after each peak-flow banner, three lines,
    // then the location row; every sub-area and reach end and the outlet has
    // a hydrograph for each storm, for the base data and the alternate. Each
    // has a flow: a sub-area of land rows alone has their area.
    SetFileName(demoInput(*folder_, QStringLiteral("Run.inp")));
    QCOMPARE(Run_Save_Open::RunProgram(EngineControl, Engine), CallShell::WaitResult::Finished);
    const QStringList out = TextFile::readLines(folder_->file(QStringLiteral("Run.out")));
    QStringList locations;
    // i + 4 < size keeps the location row, four lines below the banner, in range.
    for (int i = 0; i + 4 < out.size(); ++i)
        if (TextFile::colsRaw(out.at(i), 45, 79) == QLatin1String("------------ Peak Flow ------------")) {
            const QString row = out.at(i + 4);
            // The key joins columns 1 to 10 and 21 to 30 with a slash, e.g. REACH1/Upstream; a
            // sub-area has an empty second part, e.g. NORTH/.
            locations << TextFile::cols(row, 1, 10) + QLatin1Char('/') + TextFile::cols(row, 21, 30);
            QVERIFY2(TextFile::cols(row, 31, 40).toDouble() > 0, qPrintable(row));
        }
    const QStringList oneStorm = {"NORTH/",           "SOUTH/",           "EAST/",  "REACH1/Upstream",
                                  "REACH1/Downstream", "REACH2/Upstream", "REACH2/Downstream", "OUTLET/"};
    QStringList everyRun;
    // Six runs of eight locations give 48 keys, which must come in exactly this order.
    for (int run = 0; run < 2 * 3; ++run) // base data and one alternate, three storms each
        everyRun += oneStorm;
    QCOMPARE(locations, everyRun);
    int headers = 0;
    for (const QString &line : out) {
        const qsizetype ff = line.indexOf(QLatin1Char('\f'));
        // A form feed only ever opens a page header, in column 1.
        QVERIFY(ff < 0 || (ff == 0 && line.mid(1).startsWith(QLatin1String("Quorvale"))));
        const QString text = ff == 0 ? line.mid(1) : line;
        if (text.startsWith(QLatin1String("Quorvale"))) {
            QCOMPARE(TextFile::colsRaw(text, 37, 40), QStringLiteral("Page"));
            // The first header has no form feed, and every later one does.
            QCOMPARE(ff == 0, headers > 0);
            ++headers;
        }
    }
    // The page must run to at least two headers.
    QVERIFY(headers > 1);
    // Printed, each page header starts a sheet of its own.
    const QList<QStringList> pages = Pagination::Paginate(out, 1000, 0);
    QCOMPARE(pages.size(), headers);
    for (const QStringList &page : pages)
        QCOMPARE(TextFile::colsRaw(page.first(), 37, 40), QStringLiteral("Page"));
}

void TestRunner::demoOpensSavesAndRuns()
{
    // Splits Demo.inp into the TmpFile section files, and no unknown section key may be met.
    const InputFileStore::SplitResult split = InputFileStore::Split(folder_->file(QStringLiteral("Demo.inp")), TmpFile);
    QVERIFY(split.opened);
    QVERIFY(split.unknownKey.isEmpty());
    for (int section : {SecIdentifier, SecSubArea, SecReach, SecAlternate, SecStorm, SecXsect, SecTimeA})
        QVERIFY2(TextFile::countLines(TmpFile[section], 2) == 2, qPrintable(SectionNames[section]));
    const QString saved = folder_->file(QStringLiteral("Saved.inp"));
    QString error;
    // Joins the sections back into Saved.inp, which must then run clean: a one-line error file and
    // a page of at least 100 lines.
    QVERIFY2(InputFileStore::Join(TmpFile, saved, &error), qPrintable(error));
    SetFileName(saved);
    QCOMPARE(Run_Save_Open::RunProgram(EngineControl, Engine), CallShell::WaitResult::Finished);
    QCOMPARE(TextFile::countLines(folder_->file(QStringLiteral("Saved.err")), 5), 1);
    QVERIFY(TextFile::countLines(folder_->file(QStringLiteral("Saved.out")), 100) == 100);
}

int main(int argc, char **argv)
{
    // QApplication, because the tests show widgets and the second mode runs the same event loop.
    QApplication app(argc, argv);
    // The second mode takes the folder in argv[2]; any other arguments go to the QtTest suite.
    if (argc >= 3 && QByteArray(argv[1]) == "--exit-during-wait")
        return exitDuringWait(QString::fromLocal8Bit(argv[2]));
    TestRunner test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_runner.moc"
