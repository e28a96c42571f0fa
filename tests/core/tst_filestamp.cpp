#include "core/logic/FileStamp.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

using Run_Save_Open::FileStamp;

namespace {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// A kept stamp of /tmp/Demo.inp whose digest line is `digest`.
QByteArray keptStamp(const QByteArray &digest)
{
    return "Quorvale file stamp 1\r\n2f746d702f44656d6f2e696e70\r\n1\r\n512\r\n1765550000123456789\r\n2049\r\n131077\r\n"
           + digest + "\r\n";
}

constexpr qint64 Second = 1000000000;

} // namespace

class TestFileStamp : public QObject
{
    Q_OBJECT

private slots:
    void digestIsTheSameInEveryProcess_data();
    void digestIsTheSameInEveryProcess();
    void keptStampOfAnotherBuild_data();
    void keptStampOfAnotherBuild();
    void shareThatAnswersFromItsCache_data();
    void shareThatAnswersFromItsCache();
};

void TestFileStamp::digestIsTheSameInEveryProcess_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("digest");
    // The values xxHash publishes and its own library gives (seed 0).
    QTest::newRow("empty") << QByteArray() << QByteArray("ef46db3751d8e999");
    QTest::newRow("a line") << QByteArray("Nobody inspects the spammish repetition") << QByteArray("fbcea83c8a378bf1");
    QTest::newRow("one stripe") << QByteArray("012345678901234567890123456789ab") << QByteArray("f0a1034068425577");
    QByteArray large(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    for (qsizetype i = 0; i < large.size(); ++i)
        large[i] = char((i * 7 + i / 1000) % 251);
    QTest::newRow("three blocks and more") << large << QByteArray("e383452bed827cad");
}

// The digest is kept for the next session, which runs in another process,
// perhaps on another machine: it is a function of the bytes alone.
void TestFileStamp::digestIsTheSameInEveryProcess()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, digest);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Demo.inp"));
    writeFile(path, bytes);
    const FileStamp stamp = Run_Save_Open::StampFile(path);
    QCOMPARE(stamp.digest, digest);
    QCOMPARE(stamp.size, bytes.size());
    QCOMPARE(Run_Save_Open::StampFromBytes(Run_Save_Open::StampBytes(stamp)).digest, digest);
}

void TestFileStamp::keptStampOfAnotherBuild_data()
{
    QTest::addColumn<QByteArray>("digestLine");
    QTest::addColumn<bool>("read");
    QTest::addColumn<QByteArray>("digest"); // taken from it
    QTest::newRow("this build's") << QByteArray("xxh64 d691931c4dd0ef15") << true << QByteArray("d691931c4dd0ef15");
    // An older build named its process's own digest function by a number.
    QTest::newRow("an older build's") << QByteArray("404d4e689de8228 6e9d440bbcc0560b") << true << QByteArray();
    QTest::newRow("another function's") << QByteArray("sha1 0123abcd") << true << QByteArray();
    QTest::newRow("cut short") << QByteArray("xxh64 d691931c4dd0ef") << true << QByteArray();
    QTest::newRow("none") << QByteArray("-") << true << QByteArray();
    QTest::newRow("damaged") << QByteArray("xxh64 D691931C4DD0EF15") << false << QByteArray();
    QTest::newRow("three words") << QByteArray("xxh64 d691 931c") << false << QByteArray();
}

// A stamp an older build kept is compared by its size, time and file alone;
// only a digest of the same function is compared with a digest.
void TestFileStamp::keptStampOfAnotherBuild()
{
    QFETCH(QByteArray, digestLine);
    QFETCH(bool, read);
    QFETCH(QByteArray, digest);
    const FileStamp stamp = Run_Save_Open::StampFromBytes(keptStamp(digestLine));
    QCOMPARE(!stamp.isNull(), read);
    if (!read)
        return;
    QCOMPARE(stamp.path, QStringLiteral("/tmp/Demo.inp"));
    QCOMPARE(stamp.size, 512);
    QCOMPARE(stamp.modified, 1765550000123456789);
    QCOMPARE(stamp.inode, 131077u);
    QCOMPARE(stamp.digest, digest);
}

void TestFileStamp::shareThatAnswersFromItsCache_data()
{
    QTest::addColumn<QByteArray>("stamped"); // the file's bytes when stamped
    QTest::addColumn<QByteArray>("cachedAtStamp"); // the bytes the cache's size and time stand for; "" none
    QTest::addColumn<QByteArray>("now");
    QTest::addColumn<bool>("cachedNow"); // the cache still answers what it answered at the stamp
    QTest::addColumn<bool>("changed");
    const QByteArray demo = "Quorvale: Version 1.0\r\n\r\nSTREAM REACH:\r\nR1\r\n\r\n";
    const QByteArray appended = demo + "R2\r\n";
    const QByteArray shorter = "Quorvale: Version 1.0\r\n\r\nSTREAM REACH:\r\n\r\n";
    QTest::newRow("appended by another machine, the cache holds the size stamped")
        << demo << QByteArray() << appended << true << true;
    QTest::newRow("cut by another machine, the cache holds the size stamped")
        << demo << QByteArray() << shorter << true << true;
    QTest::newRow("stamped while the cache held an older size, unchanged since")
        << appended << demo << appended << false << false;
    QTest::newRow("stamped while the cache held an older size, changed since")
        << appended << demo << shorter + "R3\r\n" << false << true;
    QTest::newRow("unchanged, the cache holds the size stamped") << demo << QByteArray() << demo << true << false;
}

// A share with caching (sshfs) answers the size and time it last fetched,
// in whole seconds: the stamp judges the file by its bytes to their end.
void TestFileStamp::shareThatAnswersFromItsCache()
{
    QFETCH(QByteArray, stamped);
    QFETCH(QByteArray, cachedAtStamp);
    QFETCH(QByteArray, now);
    QFETCH(bool, cachedNow);
    QFETCH(bool, changed);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Demo.inp"));
    FileStamp cache; // what the cache answers; null: what the server has
    const auto previous = Run_Save_Open::setMetadataHook([&cache](const FileStamp &system) {
        FileStamp answer = cache.isNull() ? system : cache;
        answer.modified -= answer.modified % Second;
        answer.statusChanged -= answer.statusChanged % Second;
        return answer;
    });
    const auto restore = qScopeGuard([&previous] { Run_Save_Open::setMetadataHook(previous); });

    if (!cachedAtStamp.isEmpty()) {
        writeFile(path, cachedAtStamp);
        cache = Run_Save_Open::StampFile(path);
    }
    writeFile(path, stamped);
    const FileStamp stamp = Run_Save_Open::StampFile(path);
    QCOMPARE(stamp.size, stamped.size());
    if (cachedNow)
        cache = stamp;
    else
        cache = FileStamp();
    writeFile(path, now);
    QCOMPARE(Run_Save_Open::ChangedSince(stamp), changed);
}

QTEST_GUILESS_MAIN(TestFileStamp)
#include "tst_filestamp.moc"
