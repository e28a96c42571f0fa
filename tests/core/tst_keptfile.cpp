#include "DialogScript.h"
#include "FileSizeLimit.h"
#include "ProgramFolder.h"

#include "core/PrintedOutput.h"
#include "core/RunSaveOpen.h"
#include "core/logic/Editglob.h"
#include "core/logic/PrintedFile.h"
#include "core/logic/SafeReplace.h"
#include "core/logic/TextFile.h"
#include "sections/runoff/logic/LocalLandUseData.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QScopeGuard>
#include <QTest>

#include <cerrno>
#include <limits>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

using namespace Editglob;
using Dialogs::Answer;

namespace {

struct stat statOf(const QString &path)
{
    struct stat st {};
    ::stat(QFile::encodeName(path).constData(), &st);
    return st;
}

QByteArray attribute(const QString &path, const char *name)
{
    char value[512];
    const ssize_t n = ::getxattr(QFile::encodeName(path).constData(), name, value, sizeof value);
    return n < 0 ? QByteArray() : QByteArray(value, int(n));
}

// An access ACL as the system stores it: the owner and one other user may
// read and write, the group read.
QByteArray accessAcl()
{
    QByteArray acl;
    const auto put = [&acl](quint16 tag, quint16 perm, quint32 id) {
        acl.append(reinterpret_cast<const char *>(&tag), 2);
        acl.append(reinterpret_cast<const char *>(&perm), 2);
        acl.append(reinterpret_cast<const char *>(&id), 4);
    };
    const quint32 version = 2;
    acl.append(reinterpret_cast<const char *>(&version), 4);
    put(0x01, 6, 0xFFFFFFFF); // owner
    put(0x02, 6, 4321);       // another user
    put(0x04, 4, 0xFFFFFFFF); // group
    put(0x10, 6, 0xFFFFFFFF); // mask
    put(0x20, 0, 0xFFFFFFFF); // others
    return acl;
}

bool printTo(const QString &path, QString *told = nullptr)
{
    QPrinter printer(QPrinter::ScreenResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    const QString message = PrintedOutput::Print(
        printer,
        [](QPrinter &p) {
            QPainter painter;
            if (!painter.begin(&p))
                return false;
            painter.drawText(100, 100, QStringLiteral("a printout"));
            return painter.end();
        },
        QStringLiteral("Unable to print, check printer."));
    if (told)
        *told = message;
    return message.isEmpty();
}

// Saves `path` the way `way` names, as the program does.
bool saveBy(const QString &way, const QString &path)
{
    if (way == QLatin1String("project")) {
        ProgramFolder::writeBytes(TmpFile[8], "STREAM REACH:\r\n");
        SetFileName(path);
        return Run_Save_Open::SaveInputFile();
    }
    if (way == QLatin1String("local file")) {
        QString error;
        return LocalLandUseData::Write(path, {}, &error, {});
    }
    if (way == QLatin1String("picture"))
        return TextFile::writeBytes(path, "BM a picture", TextFile::LineWriter::Atomic);
    return printTo(path);
}

// Ends a child process at `step` of a write, as a kill would.
void writeKilledAt(const char *step, const QString &path, bool named)
{
    const pid_t child = ::fork();
    if (child == 0) {
        SafeReplace::SetUnnamedRefused(named);
        const QByteArray at(step);
        SafeReplace::SetStepHook([at](const char *reached) {
            if (at == reached)
                ::_exit(9);
        });
        TextFile::writeBytes(path, QByteArray(4096, 'n'), TextFile::LineWriter::Atomic);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 9);
}

QStringList leftovers(const QString &folder)
{
    return QDir(folder).entryList({QStringLiteral(".~qv*"), QStringLiteral("~qvcopy*")},
                                  QDir::Files | QDir::Hidden);
}

} // namespace

class TestKeptFile : public QObject
{
    Q_OBJECT

private slots:
    void keepsWhatTheUserSet_data();
    void keepsWhatTheUserSet();
    void folderTakesNoNewFile_data();
    void folderTakesNoNewFile();
    void printoutWhereNoNewFileCanBeMade();
    void longPrintoutName();
    void printoutThroughDanglingChain();
    void killDuringSaveWithNamedTemporary();
    void killDuringInPlaceWrite_data();
    void killDuringInPlaceWrite();
    void inPlaceWriteThatFindsNoRoom();
};

// Saved in each way, the file stays the one the user had: its other name
// sees the new bytes, and its mode, ACL and attributes stay.
void TestKeptFile::keepsWhatTheUserSet_data()
{
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("set");
    for (const char *way : {"project", "local file", "picture", "printout"})
        for (const char *set : {"second link", "mode 0640", "ACL and attribute"})
            QTest::addRow("%s, %s", way, set) << QString::fromLatin1(way) << QString::fromLatin1(set);
}

void TestKeptFile::keepsWhatTheUserSet()
{
    QFETCH(QString, way);
    QFETCH(QString, set);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = folder.file(way == QLatin1String("printout") ? QStringLiteral("kept.pdf")
                                                                       : QStringLiteral("kept.inp"));
    const QByteArray old("the old bytes of the user's file\r\n");
    ProgramFolder::writeBytes(path, old);
    const QByteArray name = QFile::encodeName(path);
    const QString other = folder.file(QStringLiteral("other name"));
    if (set == QLatin1String("second link"))
        QCOMPARE(::link(name.constData(), QFile::encodeName(other).constData()), 0);
    if (set == QLatin1String("mode 0640"))
        QCOMPARE(::chmod(name.constData(), 0640), 0);
    const QByteArray acl = accessAcl();
    if (set == QLatin1String("ACL and attribute")
        && (::setxattr(name.constData(), "user.note", "kept", 4, 0) != 0
            || ::setxattr(name.constData(), "system.posix_acl_access", acl.constData(), size_t(acl.size()), 0) != 0))
        QSKIP("This file system takes no extended attribute or ACL.");
    const struct stat before = statOf(path);
    if (way == QLatin1String("project"))
        script.answer(Answer::OK);

    QVERIFY(saveBy(way, path));
    const QByteArray now = ProgramFolder::readBytes(path);
    QVERIFY(now != old);
    const struct stat after = statOf(path);
    QCOMPARE(after.st_mode, before.st_mode);
    QCOMPARE(after.st_uid, before.st_uid);
    QCOMPARE(after.st_gid, before.st_gid);
    if (set == QLatin1String("second link")) {
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_nlink, nlink_t(2));
        QCOMPARE(ProgramFolder::readBytes(other), now);
    }
    if (set == QLatin1String("ACL and attribute")) {
        QCOMPARE(attribute(path, "user.note"), QByteArray("kept"));
        QCOMPARE(attribute(path, "system.posix_acl_access"), acl);
    }
    QCOMPARE(leftovers(folder.path()), QStringList());
    QVERIFY(!QFile::exists(SafeReplace::RecordPath()));
}

// A folder that takes no new file, or a share that cannot rename over one:
// the user is told which folder and why, and chooses a way that keeps the
// old file safe, another name by default.
void TestKeptFile::folderTakesNoNewFile_data()
{
    QTest::addColumn<bool>("share"); // the rename fails instead, as on a share
    QTest::addColumn<Answer>("answer");
    QTest::newRow("no new file, written in place") << false << Answer::Yes;
    QTest::newRow("no new file, saved under another name") << false << Answer::No;
    QTest::newRow("no new file, cancelled") << false << Answer::Cancel;
    QTest::newRow("share, written in place") << true << Answer::Yes;
    QTest::newRow("share, saved under another name") << true << Answer::No;
}

void TestKeptFile::folderTakesNoNewFile()
{
    QFETCH(bool, share);
    QFETCH(Answer, answer);
    ProgramFolder folder(true);
    DialogScript script;
    const QString path = folder.file(QStringLiteral("shared.inp"));
    const QString elsewhere = folder.file(QStringLiteral("elsewhere.inp"));
    const QByteArray old("STREAM REACH:\r\nold\r\n");
    ProgramFolder::writeBytes(path, old);
    const ino_t number = statOf(path).st_ino;
    ProgramFolder::writeBytes(TmpFile[8], "STREAM REACH:\r\n");
    const QString target = QFileInfo(path).canonicalFilePath();
    const auto hook = TextFile::setAccessHook([&](const QString &file, TextFile::Access access) {
        return !share && access == TextFile::Access::NewBeside && file == target ? QStringLiteral("Permission denied")
                                                                                  : QString();
    });
    const auto rename = SafeReplace::SetRenameHook([&](const QString &, const QString &to) {
        return share && to == target ? EPERM : 0;
    });
    const auto restore = qScopeGuard([&] {
        TextFile::setAccessHook(hook);
        SafeReplace::SetRenameHook(rename);
    });
    SetFileName(path);
    script.answer(answer);
    if (answer == Answer::No)
        script.chooseFile(elsewhere).answer(Answer::Yes).answer(Answer::OK);
    if (answer == Answer::Yes)
        script.answer(Answer::OK);
    const bool saved = Run_Save_Open::SaveInputFile();

    QVERIFY(!script.asked().isEmpty());
    const Dialogs::Request &question = script.asked().first();
    QVERIFY(question.text.contains(QFileInfo(target).absolutePath()));
    QVERIFY(question.text.contains(share ? QStringLiteral("cannot replace a file")
                                         : QStringLiteral("No new file can be made in the folder")));
    QCOMPARE(question.defaultButton, std::optional<Answer>(Answer::No));
    QCOMPARE(script.pending(), 0);
    QCOMPARE(saved, answer != Answer::Cancel);
    if (answer == Answer::Yes) {
        QCOMPARE(ProgramFolder::readBytes(path), QByteArray("STREAM REACH:\r\n\r\n"));
        QCOMPARE(statOf(path).st_ino, number);
        QVERIFY(script.messages().last().startsWith(QStringLiteral("Data Saved")));
    } else {
        QCOMPARE(ProgramFolder::readBytes(path), old);
    }
    if (answer == Answer::No) {
        QCOMPARE(ProgramFolder::readBytes(elsewhere), QByteArray("STREAM REACH:\r\n\r\n"));
        QCOMPARE(FileName, elsewhere);
    }
    if (answer == Answer::Cancel)
        QVERIFY(!script.messages().last().startsWith(QStringLiteral("Data Saved")));
    QCOMPARE(leftovers(folder.path()), QStringList());
}

// A printout to a new name where no file can be made says which folder and
// why; over an older one it may be written in place.
void TestKeptFile::printoutWhereNoNewFileCanBeMade()
{
    ProgramFolder folder;
    DialogScript script;
    const auto hook = TextFile::setAccessHook([](const QString &, TextFile::Access access) {
        return access == TextFile::Access::NewBeside ? QStringLiteral("Permission denied") : QString();
    });
    const auto restore = qScopeGuard([&] { TextFile::setAccessHook(hook); });
    const QString fresh = folder.file(QStringLiteral("new.pdf"));
    QString told;
    QVERIFY(!printTo(fresh, &told));
    QVERIFY2(told.contains(QStringLiteral("No new file can be made in the folder ") + QDir(folder.path()).canonicalPath()),
             qPrintable(told));
    QVERIFY(told.contains(QStringLiteral("Permission denied")));
    QVERIFY(told.endsWith(QStringLiteral("\nPrint to a file in another folder.")));
    QVERIFY(!QFile::exists(fresh));

    const QString older = folder.file(QStringLiteral("older.pdf"));
    ProgramFolder::writeBytes(older, "%PDF-1.4 older\n");
    script.answer(Answer::Yes);
    QVERIFY(printTo(older, &told));
    QCOMPARE(PrintedFile::WhyNotWhole(older), QString());
    QCOMPARE(leftovers(folder.path()), QStringList());
}

// A name as long as a folder allows prints, and prints again over itself;
// nothing of the program's is left where it painted. Accented names, one
// byte apart, are cut between characters whatever the length of the
// process number in the temporary names.
void TestKeptFile::longPrintoutName()
{
    ProgramFolder folder;
    const QString accented = QString(125, QChar(0xfc)) + QStringLiteral(".pdf");
    for (const QString &name : {QString(244, u'p') + QStringLiteral(".pdf"), QString(251, u'p') + QStringLiteral(".pdf"),
                                accented.mid(1), accented, QStringLiteral("a") + accented.mid(1)}) {
        const QString path = folder.file(name);
        QString told;
        QVERIFY2(printTo(path, &told), qPrintable(told));
        QVERIFY2(printTo(path, &told), qPrintable(told));
        QCOMPARE(PrintedFile::WhyNotWhole(path), QString());
    }
    QCOMPARE(leftovers(folder.path()), QStringList());
    const QString own = QStringLiteral(".~qv%1-*").arg(QCoreApplication::applicationPid());
    QCOMPARE(QDir(QDir::tempPath()).entryList({own}, QDir::Files | QDir::Hidden), QStringList());
    QCOMPARE(QDir(TempDir).entryList({own}, QDir::Files | QDir::Hidden), QStringList());
}

// A printout through a chain of links not yet reaching a file makes the file
// at its end, and the links stay links.
void TestKeptFile::printoutThroughDanglingChain()
{
    ProgramFolder folder;
    QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("real")));
    QVERIFY(QFile::link(QStringLiteral("d2.pdf"), folder.file(QStringLiteral("d1.pdf"))));
    QVERIFY(QFile::link(QStringLiteral("real/final.pdf"), folder.file(QStringLiteral("d2.pdf"))));
    QString told;
    QVERIFY2(printTo(folder.file(QStringLiteral("d1.pdf")), &told), qPrintable(told));
    QCOMPARE(PrintedFile::WhyNotWhole(folder.file(QStringLiteral("real/final.pdf"))), QString());
    QVERIFY(QFileInfo(folder.file(QStringLiteral("d1.pdf"))).isSymLink());
    QVERIFY(QFileInfo(folder.file(QStringLiteral("d2.pdf"))).isSymLink());
}

// On a disk without unnamed temporary files a kill leaves the program's own
// new file beside the user's: the next write of that file, or the next start,
// removes it, and nothing else.
void TestKeptFile::killDuringSaveWithNamedTemporary()
{
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("Big.inp"));
    const QByteArray old("old project\r\n");
    ProgramFolder::writeBytes(path, old);
    writeKilledAt("named", path, true);
    QCOMPARE(ProgramFolder::readBytes(path), old);
    const QStringList left = leftovers(folder.path());
    QCOMPARE(left.size(), 1);
    QVERIFY(left.first().endsWith(QStringLiteral(".Big.inp")));
    // Another user's names that look alike, and a running editor's, stay.
    const QStringList kept{QStringLiteral(".~qv1-abcdef.Big.inp"), QStringLiteral(".~qvx-abcdef.Big.inp"),
                           QStringLiteral("Big.inp.vTYaCq")};
    for (const QString &name : kept)
        ProgramFolder::writeBytes(folder.file(name), "someone's");
    QVERIFY(TextFile::writeBytes(path, "new project\r\n", TextFile::LineWriter::Atomic));
    QCOMPARE(ProgramFolder::readBytes(path), QByteArray("new project\r\n"));
    QVERIFY(!QFile::exists(folder.file(left.first())));
    for (const QString &name : kept)
        QVERIFY(QFile::exists(folder.file(name)));

    // Made by hand with a process number no editor has now: gone at the start.
    ProgramFolder::writeBytes(TmpFile[FileNameSlot], QFile::encodeName(path) + "\r\n");
    const QString dead = QStringLiteral(".~qv%1-Abc123.Big.inp").arg(std::numeric_limits<int>::max());
    ProgramFolder::writeBytes(folder.file(dead), "cut");
    QCOMPARE(SafeReplace::SettleAfterKill(), QString());
    QVERIFY(!QFile::exists(folder.file(dead)));
}

// A kill during a write into the file itself leaves the copy of its old
// bytes, and the next start names it.
void TestKeptFile::killDuringInPlaceWrite_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("plain name") << QStringLiteral("linked.inp");
    // The record of the write holds the names as the system spells them.
    QTest::newRow("accented name") << QStringLiteral("\u00dcberlauf M\u00fchlbach.inp");
}

void TestKeptFile::killDuringInPlaceWrite()
{
    QFETCH(QString, name);
    ProgramFolder folder;
    DialogScript script;
    const QString path = folder.file(name);
    const QByteArray old(8192, 'o');
    ProgramFolder::writeBytes(path, old);
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(folder.file(QStringLiteral("link"))).constData()),
             0);
    writeKilledAt("half", path, false);
    QVERIFY(ProgramFolder::readBytes(path) != old);
    const QStringList copies = QDir(folder.path()).entryList({QStringLiteral("~qvcopy*")}, QDir::Files);
    QCOMPARE(copies.size(), 1);
    QCOMPARE(ProgramFolder::readBytes(folder.file(copies.first())), old);
    script.answer(Answer::OK);
    const QString told = SafeReplace::SettleAfterKill();
    QVERIFY(told.contains(path));
    QVERIFY(told.contains(folder.file(copies.first())));
    QCOMPARE(script.messages(), QStringList{told});
    QVERIFY(!QFile::exists(SafeReplace::RecordPath()));
    QCOMPARE(ProgramFolder::readBytes(folder.file(copies.first())), old);
}

// A write into the file itself that finds no room for all its bytes (past a
// file-size limit, as on a full disk) puts the old bytes back, says why, and
// leaves no copy.
void TestKeptFile::inPlaceWriteThatFindsNoRoom()
{
    ProgramFolder folder;
    const QString path = folder.file(QStringLiteral("linked.inp"));
    const QByteArray old("a small project\r\n");
    ProgramFolder::writeBytes(path, old);
    QCOMPARE(::link(QFile::encodeName(path).constData(), QFile::encodeName(folder.file(QStringLiteral("link"))).constData()),
             0);
    QString error;
    {
        const FileSizeLimit limit(1024);
        QVERIFY(!TextFile::writeBytes(path, QByteArray(4096, 'n'), TextFile::LineWriter::Atomic, &error));
    }
    QVERIFY2(error.contains(QStringLiteral("too large")), qPrintable(error));
    QCOMPARE(ProgramFolder::readBytes(path), old);
    QCOMPARE(statOf(path).st_nlink, nlink_t(2));
    QCOMPARE(leftovers(folder.path()), QStringList());
    QVERIFY(!QFile::exists(SafeReplace::RecordPath()));
}

QTEST_MAIN(TestKeptFile)
#include "tst_keptfile.moc"
