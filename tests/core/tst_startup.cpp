#include "DialogScript.h"
#include "ProgramFolder.h"

#include "core/logic/Editglob.h"
#include "core/RunSaveOpen.h"
#include "sections/setup/logic/UnitSystem.h"
#include "core/frmMain.h"
#include "sections/runoff/logic/StandardLandUse.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <utime.h>

using namespace Qt::StringLiterals;

using namespace Editglob;
using namespace Standard_Land_Use;

class TestStartup : public QObject
{
    Q_OBJECT
private slots:
    void stateAfterStartup();
    void keepsPreviousWorkingFiles();
    void tempFolderCannotBeCreated();
    void oneEditorAtATimePerFolder();
    void lockThatNamesNoEditor_data();
    void lockThatNamesNoEditor();
    void startupForgetsThePreviousProject();
    void leftoversOfCutWrites_data();
    void leftoversOfCutWrites();
    void standardLandUse_data();
    void standardLandUse();
};

void TestStartup::stateAfterStartup()
{
    ProgramFolder folder(true);
    const QString app = QDir::currentPath() + QLatin1Char('/');
    QCOMPARE(AppDir, app);
    QCOMPARE(TempDir, app + QStringLiteral("temp/"));
    QCOMPARE(LastDir, AppDir);
    QVERIFY(QDir(TempDir).exists());
    QCOMPARE(FileName, QStringLiteral("> Untitled <"));
    QCOMPARE(EditorTitle, QStringLiteral("Quorvale Editor 2001"));
    QVERIFY(RunProgramTitle.isEmpty());
    QVERIFY(EnglishUnits);
    QVERIFY(!DataChanged);
    QCOMPARE(HelpListFile, app + QStringLiteral("QuorvaleHelp.lst"));
    QCOMPARE(LocalLandUseFile, app + QStringLiteral("Local_Land_Use_Data.txt"));
    QCOMPARE(LocalSoilFile, app + QStringLiteral("Local_Soil_HSG.txt"));
    QCOMPARE(TmpFile[1], TempDir + QStringLiteral("~Alter.tmp"));
    QCOMPARE(TmpFile[13], TempDir + QStringLiteral("~QV31id.tmp"));
    QCOMPARE(TmpFile[16], TempDir + QStringLiteral("~filename.tmp"));
    QCOMPARE(SectionNames[13], QStringLiteral("Quorvale: Version 1.0"));
    QCOMPARE(SectionNames[15], QStringLiteral("Local Land Use:"));
    QCOMPARE(ViewExt[2], QString());
    QCOMPARE(ViewExt[8], QStringLiteral("ecn"));
    QCOMPARE(frmMain::instance()->windowTitle(), QStringLiteral("Quorvale System Controller /  Editor "));
    QCOMPARE(frmMain::instance()->pos(), QPoint(0, 0));
    QCOMPARE(StdLandUse[1][1], QStringLiteral("Open Space (Poor)"));
}

void TestStartup::keepsPreviousWorkingFiles()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    QDir().mkdir(QStringLiteral("temp"));
    ProgramFolder::writeBytes(dir.filePath(QStringLiteral("temp/~Reach.tmp")), "STREAM REACH:\r\nR1\r\n");
    frmMain *main = frmMain::instance();
    main->unload();
    main->load();
    QCOMPARE(ProgramFolder::readBytes(TmpFile[8]), QByteArray("STREAM REACH:\r\nR1\r\n"));
    main->unload();
    QDir::setCurrent(previous);
}

void TestStartup::tempFolderCannotBeCreated()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    QDir::setCurrent(dir.path());
    // A plain file named temp stands in the way of the folder.
    ProgramFolder::writeBytes(dir.filePath(QStringLiteral("temp")), "not a folder");
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    frmMain *main = frmMain::instance();
    main->unload();
    main->load();
    QVERIFY(!InitProjectState(QDir::currentPath()));
    QCOMPARE(script.messages().size(), 1);
    QVERIFY(script.messages().first().contains(TempDir));
    main->unload();
    QDir::setCurrent(previous);
}

// A second editor started where one runs says so and ends, the working files
// untouched; a lock left by an editor that was killed holds nothing.
void TestStartup::oneEditorAtATimePerFolder()
{
    QTemporaryDir dir;
    const QString previous = QDir::currentPath();
    const auto back = qScopeGuard([&previous] { QDir::setCurrent(previous); });
    QDir(dir.path()).mkdir(QStringLiteral("temp"));
    const QString reach = dir.filePath(QStringLiteral("temp/~Reach.tmp"));
    const QByteArray project("STREAM REACH:\r\nR1\r\n");
    ProgramFolder::writeBytes(reach, project);
    const QString lock = dir.filePath(QStringLiteral("temp/~Editor.lock"));

    QProcess first;
    first.setWorkingDirectory(dir.path());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(QV_EDITOR), QStringList());
    QVERIFY(first.waitForStarted());
    const auto stop = qScopeGuard([&first] {
        first.kill();
        first.waitForFinished();
    });
    const QByteArray firstPid = QByteArray::number(first.processId());
    // Started once its lock names it.
    QTRY_VERIFY_WITH_TIMEOUT(ProgramFolder::readBytes(lock).startsWith(firstPid + '\n'), 30000);

    QDir::setCurrent(dir.path());
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    frmMain *main = frmMain::instance();
    main->unload();
    main->load();
    QCOMPARE(script.messages().size(), 1);
    QVERIFY2(script.messages().first().startsWith(
                 u"The Quorvale editor is already running in this folder (process "_s + QString::fromLatin1(firstPid) + u")"_s),
             qPrintable(script.messages().first()));
    QVERIFY(script.messages().first().contains(TempDir));
    QVERIFY(!main->isLoaded());
    QCOMPARE(ProgramFolder::readBytes(reach), project);
    QCOMPARE(first.state(), QProcess::Running);
    // What looks like a write the first editor left is not this one's to remove.
    const QString cutWrite = dir.filePath(QStringLiteral("temp/~Reach.tmp.Ab12Cd"));
    ProgramFolder::writeBytes(cutWrite, "STREAM");
    script.answer(Dialogs::Answer::OK);
    main->load();
    QVERIFY(!main->isLoaded());
    QVERIFY(QFile::exists(cutWrite));

    first.kill();
    QVERIFY(first.waitForFinished());
    QVERIFY(QFile::exists(lock));
    script.clear();
    main->load();
    QVERIFY(script.asked().isEmpty());
    QVERIFY(main->isLoaded());
    QVERIFY(ProgramFolder::readBytes(lock).startsWith(QByteArray::number(QCoreApplication::applicationPid()) + '\n'));
    QCOMPARE(ProgramFolder::readBytes(reach), project);
    main->unload();

    // Moving to another folder gives this one up.
    ProgramFolder other;
    QVERIFY(!QFile::exists(lock));
}

void TestStartup::lockThatNamesNoEditor_data()
{
    QTest::addColumn<int>("age"); // seconds since the lock was written
    QTest::addColumn<bool>("taken");
    QTest::newRow("cut short long ago") << 60 << true;
    QTest::newRow("being written by an editor starting") << 0 << false;
}

// An empty lock, as a crash while it was made or a power cut leaves it.
void TestStartup::lockThatNamesNoEditor()
{
    QFETCH(int, age);
    QFETCH(bool, taken);
    QTemporaryDir dir;
    QDir(dir.path()).mkdir(QStringLiteral("temp"));
    QFile lock(dir.filePath(QStringLiteral("temp/~Editor.lock")));
    QVERIFY(lock.open(QIODevice::WriteOnly));
    QVERIFY(lock.setFileTime(QDateTime::currentDateTime().addSecs(-age), QFileDevice::FileModificationTime));
    lock.close();
    QString otherEditor;
    QCOMPARE(InitProjectState(dir.path(), &otherEditor), taken);
    QCOMPARE(otherEditor, taken ? QString() : QStringLiteral("just started"));
    QCOMPARE(lock.size() > 0, taken);
}

// What one project (or one test) leaves behind must not reach the next start.
void TestStartup::startupForgetsThePreviousProject()
{
    ProgramFolder folder;
    SetFileName(folder.file(QStringLiteral("old.inp")));
    DataChanged = true;
    SetUnitSystem(false, false);
    Help_Stuff::FormHelpKey = QStringLiteral("SA");
    Help_Stuff::CurrentHelpId = 4;
    CurrentAlternate = 2;
    RainGageIds << QStringLiteral("G1");
    RainGageTwoYear << 2.5f;
    RainGageCount = 1;
    Run_Save_Open::ProposedSaveName = folder.file(QStringLiteral("foreign.inp"));
    DisplayTitle = QStringLiteral("Quorvale Printed Page File");
    ViewFileIndex = 5;

    QVERIFY(InitProjectState(folder.path()));
    QCOMPARE(FileName, UntitledName);
    QVERIFY(OutFileName.isEmpty());
    QVERIFY(!DataChanged);
    QVERIFY(EnglishUnits);
    QVERIFY(FlowUnit.isEmpty());
    QVERIFY(OutAreaUnit.isEmpty());
    QVERIFY(Help_Stuff::FormHelpKey.isEmpty());
    QCOMPARE(Help_Stuff::CurrentHelpId, Help_Stuff::NoHelp);
    QCOMPARE(CurrentAlternate, 0);
    QCOMPARE(RainGageIds, QList<QString>{QString()});
    QCOMPARE(RainGageTwoYear, QList<float>{0.0f});
    QCOMPARE(RainGageCount, 0);
    QVERIFY(Run_Save_Open::ProposedSaveName.isEmpty());
    QVERIFY(DisplayTitle.isEmpty());
    QCOMPARE(ViewFileIndex, 0);
    QCOMPARE(TmpFile[16], folder.path() + QStringLiteral("/temp/~filename.tmp"));
}

void TestStartup::leftoversOfCutWrites_data()
{
    QTest::addColumn<QString>("name"); // in the working folder, or below the system's temporary folder ("sys/")
    QTest::addColumn<bool>("removed");
    QTest::newRow("save file of a working file") << "~Reach.tmp.Ab12Cd" << true;
    QTest::newRow("save file of the remembered name") << "~filename.tmp.x9Y8z7" << true;
    QTest::newRow("save file of the mark of an open") << "~opening.tmp.QQQQQQ" << true;
    QTest::newRow("five letters") << "~Reach.tmp.Ab12C" << false;
    QTest::newRow("not a letter") << "~Reach.tmp.Ab-2Cd" << false;
    QTest::newRow("more after it") << "~Reach.tmp.Ab12Cd.bak" << false;
    QTest::newRow("another file's") << "notes.tmp.Ab12Cd" << false;
    QTest::newRow("comparison of an editor that ended") << "sys/Quorvale-%dead-Ab12Cd/joined.inp" << true;
    QTest::newRow("comparison of an editor that runs") << "sys/Quorvale-%live-Ab12Cd/joined.inp" << false;
    QTest::newRow("comparison folder holding more") << "sys/Quorvale-%dead-Ab12Cd/notes.txt" << false;
    QTest::newRow("another program's folder") << "sys/Other-%dead-Ab12Cd/joined.inp" << false;
    QTest::newRow("older comparison, left long ago") << "sys/Quorvale-Ab12Cd/joined.inp" << true;
    QTest::newRow("older comparison, recent") << "sys/Quorvale-Ab12Cd/joined.inp" << false;
}

// A start, and New, remove what writes cut short by a kill left behind, and
// nothing else: in the system's temporary folder only what no running editor
// can be using.
void TestStartup::leftoversOfCutWrites()
{
    QFETCH(QString, name);
    QFETCH(bool, removed);
    QTemporaryDir sys;
    const QByteArray previousTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(sys.path()));
    const auto back = qScopeGuard([&previousTemp] { qputenv("TMPDIR", previousTemp); });
    QProcess ended;
    ended.start(QStringLiteral("true"), QStringList());
    QVERIFY(ended.waitForStarted());
    const QString dead = QString::number(ended.processId());
    QVERIFY(ended.waitForFinished());
    name.replace(QStringLiteral("%dead"), dead).replace(QStringLiteral("%live"), QString::number(QCoreApplication::applicationPid()));

    for (const char *command : {"start", "New"}) {
        ProgramFolder folder;
        const bool inSystem = name.startsWith(QLatin1String("sys/"));
        const QString path = inSystem ? sys.filePath(name.mid(4)) : TempDir + name;
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        ProgramFolder::writeBytes(path, "STREAM REACH:\r\n");
        ProgramFolder::writeBytes(TmpFile[SecReach], "STREAM REACH:\r\nR1\r\n");
        if (QTest::currentDataTag() == QLatin1String("older comparison, left long ago")) {
            const utimbuf twoDaysAgo{std::time(nullptr) - 2 * 24 * 3600, std::time(nullptr) - 2 * 24 * 3600};
            QCOMPARE(::utime(QFile::encodeName(path).constData(), &twoDaysAgo), 0);
            QCOMPARE(::utime(QFile::encodeName(QFileInfo(path).path()).constData(), &twoDaysAgo), 0);
        }
        if (qstrcmp(command, "start") == 0)
            QVERIFY(InitProjectState(folder.path()));
        else
            QVERIFY(Run_Save_Open::NewFile());
        QVERIFY2(QFile::exists(path) != removed, command);
        QCOMPARE(QDir(QFileInfo(path).path()).exists(), !removed || !inSystem);
        if (qstrcmp(command, "start") == 0)
            QCOMPARE(ProgramFolder::readBytes(TmpFile[SecReach]), QByteArray("STREAM REACH:\r\nR1\r\n"));
        if (inSystem)
            QDir(QFileInfo(path).path()).removeRecursively();
    }
}

void TestStartup::standardLandUse_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("numbers");
    QTest::newRow("close seeded") << u"Close Seeded (C - Good)"_s << 50 << QStringList{u"55"_s, u"69"_s, u"78"_s, u"83"_s};
    QTest::newRow("open space poor") << u"Open Space (Poor)"_s << 1 << QStringList{u"68"_s, u"79"_s, u"86"_s, u"89"_s};
    QTest::newRow("pasture poor same numbers") << u"Pasture (Poor)"_s << 53 << QStringList{u"68"_s, u"79"_s, u"86"_s, u"89"_s};
    QTest::newRow("impervious") << u"Impervious"_s << 4 << QStringList{u"98"_s, u"98"_s, u"98"_s, u"98"_s};
    QTest::newRow("range herbaceous no A") << u"Range (Herbaceous - Poor)"_s << 67 << QStringList{u""_s, u"80"_s, u"87"_s, u"93"_s};
    QTest::newRow("sagebrush good no A") << u"Range (Sagebrush - Good)"_s << 78 << QStringList{u""_s, u"35"_s, u"47"_s, u"55"_s};
    QTest::newRow("desert shrub has A") << u"Range (Desert Shrub - Poor)"_s << 79 << QStringList{u"63"_s, u"77"_s, u"85"_s, u"88"_s};
    QTest::newRow("capitals, blanks") << u"  RANGE (DESERT SHRUB - GOOD) "_s << 81 << QStringList{u"49"_s, u"68"_s, u"79"_s, u"84"_s};
}

void TestStartup::standardLandUse()
{
    QFETCH(QString, name);
    QFETCH(int, row);
    QFETCH(QStringList, numbers);
    LoadStandardLandUse();
    QCOMPARE(FindStandardLandUse(name), row);
    for (int g = 0; g < 4; ++g)
        QCOMPARE(StdLandUse[g + 2][row], numbers.at(g));
    // Every curve number is a whole number without point or blank.
    for (int r = 1; r <= StdLandUseRows; ++r)
        for (int f = 2; f <= 5; ++f)
            for (QChar c : StdLandUse[f][r])
                QVERIFY(c.isDigit());
}

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
