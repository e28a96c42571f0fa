// The local land-use and soil files of 20,000 records, some typed by hand
// (bare items, a quote in a name, items past the record, a trailing comma):
// File > Local Land Use and File > Local Soil opened and accepted with nothing
// typed, and the records alone read and written back, beside reading the
// file's lines and copying it with a sync, the least a rewrite must do.
// Usage: bench_localfiles [RECORDS] [RUNS]
#include "common/BenchSupport.h"

#include "core/QvForm.h"
#include "core/logic/Dialogs.h"
#include "core/logic/Editglob.h"
#include "sections/common/EntryForm.h"
#include "sections/runoff/logic/LocalLandUseData.h"
#include "sections/runoff/logic/LocalSoilData.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>

namespace {

// Builds `records` land-use lines ended by CR LF. Most are quoted: i = 1 gives "Local use
// 1","41","61","71","81". Every 100th has a bare name with a stray quote and items past the
// record. Every 50th of a hundred has bare items, an empty item and a trailing comma. The file
// ends with a line of two quotes alone.
QByteArray LandUseFile(int records)
{
    QByteArray bytes;
    for (int i = 1; i <= records; ++i) {
        const QByteArray n = QByteArray::number(i);
        const QByteArray cn = "\"" + QByteArray::number(40 + i % 20) + "\",\"" + QByteArray::number(60 + i % 20)
                              + "\",\"" + QByteArray::number(70 + i % 20) + "\",\"" + QByteArray::number(80 + i % 15)
                              + "\"";
        // With 20,000 records, each of the two hand-typed shapes occurs 200 times.
        if (i % 100 == 0)
            bytes += "Lot " + n + "\", wide,40,60,70,80\r\n";
        else if (i % 100 == 50)
            bytes += "Plain " + n + ",61,,75,\r\n";
        else
            bytes += "\"Local use " + n + "\"," + cn + "\r\n";
    }
    return bytes + "\"\"\r\n";
}

// Soil lines: i = 3 gives "Soil 3","A", because multiples of 3 take "A"; other numbers take "B/C".
// Every 100th line has a stray quote and an extra bare item before "A". The last line is two
// quotes.
QByteArray SoilFile(int records)
{
    QByteArray bytes;
    for (int i = 1; i <= records; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (i % 100 == 0)
            bytes += "Soil " + n + "\", deep,\"A\"\r\n";
        else
            bytes += "\"Soil " + n + "\",\"" + (i % 3 ? "B/C" : "A") + "\"\r\n";
    }
    return bytes + "\"\"\r\n";
}

// Truncate keeps a longer earlier content from outliving the new bytes; if the open fails, nothing
// is written.
void WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

// An unreadable file gives empty bytes, so it never compares equal to a generated file.
QByteArray ReadFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The window opened as the File menu opens it and accepted at once.
void OpenAndAccept(const QString &name)
{
    // The events processed before and after the click are inside the timing, so it covers showing
    // the window and what the accept posts.
    Globsubs::ShowForm(name);
    auto *form = qobject_cast<EntryForm *>(Forms::get(name));
    QApplication::processEvents();
    form->cmdFinished_Click();
    QApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int records = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 5;
    // The folder and all it holds are removed when main returns; the project's working files are
    // set up inside it, so the benchmark leaves nothing behind.
    QTemporaryDir dir;
    Editglob::InitProjectState(dir.path());
    int dialogs = 0;
    // Every dialog is answered OK at once and counted, so no run waits on a modal question; the
    // count is printed at the end.
    Dialogs::setHandler([&](const Dialogs::Request &) {
        ++dialogs;
        return Dialogs::Response{Dialogs::Answer::OK, {}};
    });

    const QByteArray landUses = LandUseFile(records);
    const QByteArray soils = SoilFile(records);
    const QString copy = dir.filePath(QStringLiteral("copy.txt"));
    const QString lines = dir.filePath(QStringLiteral("lines.txt"));
    std::printf("%d records of each file; %d runs of each; figures are the median (min-max)\n", records, runs);

    // The entries refer to the Editglob path and to the bytes built above; both outlive the loop.
    const struct
    {
        const char *what;
        const char *window;
        const QString &path;
        const QByteArray &bytes;
    } files[] = {{"local land use", "frmLocalLanduse", Editglob::LocalLandUseFile, landUses},
                 {"local soil", "frmLocalSoil", Editglob::LocalSoilFile, soils}};
    for (const auto &f : files) {
        Bench::Timing window, logic, copies, lineCopies;
        bool same = true;
        for (int round = 0; round < runs; ++round) {
            // Each round starts from the generated bytes, whatever the last round wrote.
            WriteFile(f.path, f.bytes);
            window.add(Bench::Seconds([&] { OpenAndAccept(QString::fromLatin1(f.window)); }));
            // Stays false once any round's accept changed the file.
            same = same && ReadFile(f.path) == f.bytes;
            // Restored again so the records-only timing reads the original file, not what the
            // window wrote.
            WriteFile(f.path, f.bytes);
            logic.add(Bench::Seconds([&] {
                if (f.path == Editglob::LocalLandUseFile)
                    LocalLandUseData::Write(f.path, LocalLandUseData::Read(f.path), nullptr);
                else
                    LocalSoilData::Write(f.path, LocalSoilData::Read(f.path), nullptr);
            }));
            copies.add(Bench::Seconds([&] { Bench::CopyFile(f.path, copy, true); }));
            lineCopies.add(Bench::Seconds([&] { Bench::StdCopyLines(f.path, lines); }));
        }
        std::printf("%s file, %.1f kB:\n", f.what, double(f.bytes.size()) / 1024);
        // Ratio of medians: a 12 ms window beside a 3 ms copy prints 4.0x.
        std::printf("  window opened and accepted:  %s, %.1fx the copy with sync\n", window.text().c_str(),
                    window.median() / copies.median());
        std::printf("  records read and written:    %s, %.1fx the copy with sync\n", logic.text().c_str(),
                    logic.median() / copies.median());
        std::printf("  copy with sync:              %s\n", copies.text().c_str());
        std::printf("  lines read and written:      %s\n", lineCopies.text().c_str());
        std::printf("  accepted file equals the file as it was: %s\n", same ? "yes" : "NO");
    }
    std::printf("dialogs: %d\n", dialogs);
    // The handler is dropped before the forms are deleted.
    Dialogs::setHandler(nullptr);
    qDeleteAll(Forms::created());
    return 0;
}
