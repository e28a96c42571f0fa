#include "DialogScript.h"
#include "FileSizeLimit.h"
#include "ProgramFolder.h"

#include "core/logic/CallShell.h"
#include "core/logic/Editglob.h"
#include "core/logic/Pagination.h"
#include "core/ProjectEvents.h"
#include "core/RunSaveOpen.h"
#include "core/Runner.h"
#include "core/logic/TextFile.h"
#include "core/logic/PrintedFile.h"
#include "core/TextView.h"
#include "core/frmFileDisp.h"
#include "core/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <atomic>
#include <thread>

using namespace Editglob;
using Pages = QList<QStringList>;

namespace {
// A window with the main window's View menu, for the menu routine alone.
class MenuWindow : public QvForm
{
public:
    MenuWindow()
    {
        QMenu *view = menuBar()->addMenu(QStringLiteral("View"));
        view->setObjectName(QStringLiteral("mnuView"));
        for (int n : {0, 1, 4, 5, 6, 7, 8})
            view->addAction(QStringLiteral("Item"))->setObjectName(QStringLiteral("mnuViewItem_%1").arg(n));
    }
    QString enabledItems() const
    {
        QString s;
        for (int n : {0, 1, 4, 5, 6, 7, 8})
            if (findChild<QAction *>(QStringLiteral("mnuViewItem_%1").arg(n))->isEnabled())
                s += QString::number(n);
        return s;
    }
    bool menuVisible() const { return findChild<QMenu *>(QStringLiteral("mnuView"))->menuAction()->isVisible(); }

protected:
    void buildControls(QWidget *) override {}
};

frmFileDisp *viewer() { return Forms::instance<frmFileDisp>(); }
TextView *viewerText() { return viewer()->findChild<TextView *>(QStringLiteral("RichTextBox1")); }
QString viewerLabel() { return viewer()->findChild<QLabel *>(QStringLiteral("lblWindow"))->text(); }
QAction *viewerItem(int n) { return viewer()->findChild<QAction *>(QStringLiteral("mnuViewItem_%1").arg(n)); }

// The viewer's View items that are enabled, and whether its View menu shows.
QString viewerOffers()
{
    QString s;
    for (int n : {1, 4, 5, 6, 7, 8})
        if (viewerItem(n)->isEnabled())
            s += QString::number(n);
    return s + (viewer()->findChild<QMenu *>(QStringLiteral("mnuView"))->menuAction()->isVisible() ? "" : " hidden");
}

// Pages of a PDF written by Qt.
int pdfPages(const QString &path)
{
    const QByteArray pdf = ProgramFolder::readBytes(path);
    return int(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

// Prints the viewer's text through its Print item into the A4 PDF `pdf`,
// the print dialog answered by `script` with the range `range`.
void printViewer(DialogScript &script, const QString &pdf, QPrinter::PrintRange range = QPrinter::AllPages)
{
    script.print([pdf, range](QPrinter *p) {
        p->setOutputFormat(QPrinter::PdfFormat);
        p->setOutputFileName(pdf);
        p->setPageSize(QPageSize(QPageSize::A4));
        p->setPrintRange(range);
    });
    viewer()->findChild<QAction *>(QStringLiteral("mnuPrint"))->trigger();
}
} // namespace

class TestViewer : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void viewMenu_data();
    void viewMenu();
    void viewMenuKeepsVisibilityWhenChanged();
    void loadShowsFileAsIs();
    void missingFileLeavesViewerClosed();
    void viewItemOfMissingFile();
    void viewerMenuReloads();
    void lineEndsOfOtherTools_data();
    void lineEndsOfOtherTools();
    void fileGrowingWhileRead();
    void followsSavesOfItsFile_data();
    void followsSavesOfItsFile();
    void followsTheProjectDuringAWait_data();
    void followsTheProjectDuringAWait();
    void paginate_data();
    void paginate();
    void printToPdf();
    void printSelection();
    void printsWhatIsShown();
    void printedFileReadBack_data();
    void printedFileReadBack();
    void printFailureIsReported_data();
    void printFailureIsReported();
    void printCancelled();

private:
    std::unique_ptr<ProgramFolder> folder_;
};

void TestViewer::init()
{
    folder_ = std::make_unique<ProgramFolder>();
    DataChanged = false;
    ViewFileIndex = 0;
}

void TestViewer::cleanup() { folder_.reset(); }

void TestViewer::viewMenu_data()
{
    QTest::addColumn<QString>("fileName");     // relative to the folder; "" for untitled
    QTest::addColumn<QStringList>("files");    // "ext:lines"
    QTest::addColumn<int>("reachLines");
    QTest::addColumn<QString>("enabled");
    QTest::addColumn<bool>("visible");
    QTest::newRow("untitled, nothing") << "" << QStringList() << 0 << "" << false;
    QTest::newRow("untitled, reaches") << "" << QStringList() << 2 << "0" << true;
    QTest::newRow("reach header only") << "" << QStringList() << 1 << "" << false;
    QTest::newRow("named file") << "W.inp" << QStringList() << 0 << "1" << true;
    QTest::newRow("outputs of two lines count")
        << "W.inp" << QStringList{"out:2", "err:1", "dbg:3", "hyd:0", "ecn:2"} << 2 << "01468" << true;
    QTest::newRow("every output") << "W.inp" << QStringList{"out:5", "err:2", "dbg:2", "hyd:2", "ecn:2"} << 0
                                  << "145678" << true;
    QTest::newRow("name without dot") << "W" << QStringList{"out:2"} << 0 << "14" << true;
    QTest::newRow("untitled, outputs named after no project")
        << "" << QStringList{"out:2", "err:2"} << 0 << "" << false;
}

void TestViewer::viewMenu()
{
    QFETCH(QString, fileName);
    QFETCH(QStringList, files);
    QFETCH(int, reachLines);
    QFETCH(QString, enabled);
    QFETCH(bool, visible);
    SetFileName(fileName.isEmpty() ? UntitledName : folder_->file(fileName));
    const QString base = folder_->file(fileName.isEmpty() ? Run_Save_Open::StripExtension(UntitledName)
                                                          : fileName.section(QLatin1Char('.'), 0, 0) + '.');
    for (const QString &f : files)
        ProgramFolder::writeBytes(base + f.section(':', 0, 0), QByteArray("line\r\n").repeated(f.section(':', 1).toInt()));
    ProgramFolder::writeBytes(folder_->tmp(SecReach), QByteArray("STREAM REACH:\r\n").repeated(reachLines));
    MenuWindow window;
    window.findChild<QMenu *>(QStringLiteral("mnuView"))->menuAction()->setVisible(!visible);
    Run_Save_Open::UpdateViewMenu(&window);
    QCOMPARE(window.enabledItems(), enabled);
    QCOMPARE(window.menuVisible(), visible);
}

void TestViewer::viewMenuKeepsVisibilityWhenChanged()
{
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("W.out")), "a\r\nb\r\n");
    ProgramFolder::writeBytes(folder_->tmp(SecReach), "STREAM REACH:\r\n          R1\r\n");
    DataChanged = true;
    for (bool before : {false, true}) {
        MenuWindow window;
        window.findChild<QMenu *>(QStringLiteral("mnuView"))->menuAction()->setVisible(before);
        Run_Save_Open::UpdateViewMenu(&window);
        QCOMPARE(window.enabledItems(), QStringLiteral("0"));
        QCOMPARE(window.menuVisible(), before);
    }
}

void TestViewer::loadShowsFileAsIs()
{
    const QByteArray bytes = "Quorvale                            Page     1\r\n  caf\xe9 \xb5\r\n\fnext page\r\nlast";
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("W.out")), bytes);
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());
    QVERIFY(viewer()->isVisible());
    QCOMPARE(viewerText()->toPlainText().toLatin1(), QByteArray(bytes).replace("\r\n", "\n"));
    QVERIFY(viewerText()->isReadOnly());
    // One byte one column: the view's font has one advance for every letter.
    const QFontMetrics metrics(viewerText()->font());
    QCOMPARE(metrics.horizontalAdvance(QLatin1Char('i')), metrics.horizontalAdvance(QLatin1Char('M')));
    QCOMPARE(viewerLabel(), QStringLiteral("Quorvale Printed Page File"));
    QCOMPARE(viewer()->windowTitle(), QStringLiteral("File Display   Current File - ") + FileName);
    QCOMPARE(DisplayFile, folder_->file(QStringLiteral("W.out")));
    QVERIFY(!TextFile::isBlank(DisplayTitle));
    // The viewer never offers the schematic; its own View menu was brought up to date.
    QVERIFY(!viewerItem(0)->isVisible());
    QVERIFY(viewerItem(4)->isEnabled());
    QVERIFY(!viewerItem(5)->isEnabled());
    QCOMPARE(viewerItem(7)->text(), QStringLiteral("Hydrograph"));

    viewer()->findChild<QPushButton *>(QStringLiteral("cmdCancel"))->click();
    QVERIFY(!viewer()->isLoaded());
    QVERIFY(!viewer()->isVisible());
}

void TestViewer::missingFileLeavesViewerClosed()
{
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());
    QVERIFY(!viewer()->isLoaded());
    QVERIFY(!viewer()->isVisible());
}

// A file missing behind a View item is reported, never a silent close.
void TestViewer::viewItemOfMissingFile()
{
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("W.out")), "printed\r\npage\r\n");
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    viewerItem(1)->trigger();
    QCOMPARE(script.messages().size(), 1);
    QVERIFY(script.messages().first().contains(folder_->file(QStringLiteral("W.inp"))));
    QVERIFY(viewer()->isVisible());
    QCOMPARE(viewer()->ShownFile(), folder_->file(QStringLiteral("W.out")));
    QCOMPARE(ViewFileIndex, 4);
}

void TestViewer::viewerMenuReloads()
{
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("W.out")), "printed\r\npage\r\n");
    // Saved by another editor: its byte-order mark is no part of the text.
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("W.err")), "\xEF\xBB\xBF" "error\r\nfile\r\n");
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());
    viewerItem(5)->trigger();
    QCOMPARE(ViewFileIndex, 5);
    QCOMPARE(viewerText()->toPlainText(), QStringLiteral("error\nfile\n"));
    QCOMPARE(viewerLabel(), QStringLiteral("Quorvale Error File"));
    QCOMPARE(viewer()->ShownFile(), folder_->file(QStringLiteral("W.err")));
    // Opening it again while open only brings it forward.
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());
    QCOMPARE(viewerLabel(), QStringLiteral("Quorvale Error File"));
}

void TestViewer::lineEndsOfOtherTools_data()
{
    QTest::addColumn<QByteArray>("end");
    QTest::newRow("lone CR") << QByteArray("\r");
    QTest::newRow("CRs before an LF") << QByteArray("\r\r\n");
}

// A page whose lines end in lone CRs, or in CRs before an LF, is shown and
// printed line by line, as one with CR LF.
void TestViewer::lineEndsOfOtherTools()
{
    QFETCH(QByteArray, end);
    QByteArrayList rows;
    for (int i = 0; i < 200; ++i)
        rows << "row " + QByteArray::number(i);
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("W.out")), rows.join(end) + end);
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());
    QVERIFY(viewer()->isVisible());
    QCOMPARE(viewerText()->toPlainText().toLatin1(), rows.join('\n') + '\n');

    const QString pdf = folder_->file(QStringLiteral("print.pdf"));
    DialogScript script;
    printViewer(script, pdf);
    QCOMPARE(script.pending(), 0);
    QVERIFY(!script.unexpected());
    QVERIFY(pdfPages(pdf) >= 3);
}

// The engine writing its printed page while it is viewed: the viewer shows
// it as far as it was read, never refusing it, and all of it once the run
// has ended.
void TestViewer::fileGrowingWhileRead()
{
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    const QString out = folder_->file(QStringLiteral("W.out"));
    const QByteArray rows = (QByteArray(78, '7') + "\r\n").repeated(50);
    ProgramFolder::writeBytes(out, rows.repeated(20));
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());
    // The engine writes its page, 64 MB, while the test views it.
    constexpr int Blocks = 16000;
    std::atomic<int> written = 0;
    std::thread engine([&] {
        QFile file(out);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
            for (int n = 0; n < Blocks && file.write(rows) == rows.size(); ++n)
                written = n + 1;
        written = Blocks;
    });
    DialogScript script;
    QTRY_VERIFY(written > 0);
    QByteArray shown;
    for (int load = 0; load < 20 && viewer()->isLoaded(); ++load) {
        const bool writing = written < Blocks;
        viewerItem(4)->trigger();
        if (viewer()->isLoaded())
            shown = viewerText()->lines().bytes();
        if (!writing)
            break;
    }
    engine.join();
    QVERIFY(!script.unexpected());
    QVERIFY(viewer()->isLoaded());
    const QByteArray whole = ProgramFolder::readBytes(out);
    QVERIFY(shown.size() > rows.size() * 20);
    QVERIFY(whole.startsWith(shown));
    // The run has ended: the viewer follows the file to its end.
    emit ProjectEvents::instance().outputsChanged(FileName);
    QCOMPARE(viewerText()->lines().bytes(), whole);
}

void TestViewer::followsSavesOfItsFile_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("open"); // the viewer after the save
    QTest::addColumn<bool>("unremovable"); // the outputs cannot be removed (another owner's in a shared folder)
    QTest::newRow("input file: shows what was saved") << 1 << "W.inp" << true << false;
    QTest::newRow("printed page removed: closed") << 4 << "W.inp" << false << false;
    QTest::newRow("another file saved: kept") << 4 << "X.inp" << true << false;
    QTest::newRow("printed page that could not be removed: closed, named") << 4 << "W.inp" << false << true;
    QTest::newRow("input file, outputs that could not be removed: not offered") << 1 << "W.inp" << true << true;
}

// A save rewrites the input file and removes its outputs: the viewer never
// goes on showing them as they were.
void TestViewer::followsSavesOfItsFile()
{
    QFETCH(int, index);
    QFETCH(QString, saved);
    QFETCH(bool, open);
    QFETCH(bool, unremovable);
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    ProgramFolder::writeBytes(FileName, "old input\r\n");
    const QString out = folder_->file(QStringLiteral("W.out"));
    ProgramFolder::writeBytes(out, "printed\r\npage\r\n");
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("W.err")), "errors\r\nline 2\r\n");
    const TextFile::AccessHook previous =
        TextFile::setAccessHook([unremovable](const QString &path, TextFile::Access access) {
            return unremovable && access == TextFile::Access::Remove && !path.endsWith(QStringLiteral(".inp"))
                       ? QStringLiteral("Operation not permitted")
                       : QString();
        });
    const auto restore = qScopeGuard([&previous] { TextFile::setAccessHook(previous); });
    ViewFileIndex = index;
    Globsubs::ShowForm(viewer());
    QVERIFY(viewer()->isVisible());
    QVERIFY(viewerItem(4)->isEnabled());
    const QString shown = viewer()->ShownFile();
    const QByteArray before = ProgramFolder::readBytes(shown);

    ProgramFolder::writeBytes(folder_->tmp(SecReach), "STREAM REACH:\r\n          R1\r\n");
    SetFileName(folder_->file(saved));
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    QVERIFY(Run_Save_Open::SaveInputFile());
    QCOMPARE(script.pending(), 0);
    QCOMPARE(viewer()->isLoaded(), open);
    QCOMPARE(viewer()->isVisible(), open);
    if (unremovable) {
        const QString message = script.messages().constFirst();
        QVERIFY2(message.contains(out + QStringLiteral(": Operation not permitted")), qPrintable(message));
        QCOMPARE(script.asked().constFirst().icon, Dialogs::Icon::Exclamation);
        QVERIFY(QFile::exists(out));
        QVERIFY(!Run_Save_Open::PrintedPageOffered());
        Globsubs::ShowForm(viewer());
        QVERIFY(!viewerItem(4)->isEnabled());
        QVERIFY(!viewerItem(5)->isEnabled());
        // Nor in a later session that reopens the project.
        UnremovedOutputs.clear();
        QVERIFY(!Run_Save_Open::PrintedPageOffered());
        QVERIFY(Run_Save_Open::UnremovedOutput(out));
        // Until a run writes it.
        ProgramFolder::writeBytes(out, "this run's\r\npage\r\n");
        emit ProjectEvents::instance().outputsChanged(FileName);
        QVERIFY(viewerItem(4)->isEnabled());
        QVERIFY(!viewerItem(5)->isEnabled());
        QVERIFY(Run_Save_Open::PrintedPageOffered());
        return;
    }
    if (!open)
        return;
    QCOMPARE(viewer()->ShownFile(), shown);
    const QByteArray now = ProgramFolder::readBytes(shown);
    QCOMPARE(now == before, saved != QLatin1String("W.inp"));
    QCOMPARE(viewerText()->toPlainText().toLatin1(), QByteArray(now).replace("\r\n", "\n"));
    // Its View menu offers the outputs of the file saved, which has none now.
    QVERIFY(!viewerItem(4)->isEnabled());
}

void TestViewer::followsTheProjectDuringAWait_data()
{
    QTest::addColumn<int>("command"); // File menu item
    QTest::addColumn<QString>("dataFile");
    QTest::addColumn<QString>("during"); // what the View menu offers while the program runs
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("savedAs"); // then saved under this name, if any
    QTest::addColumn<QString>("afterSave");
    QTest::newRow("convert") << 6 << "DemoOld.dat" << " hidden" << "1" << "" << "";
    // Not its own until saved: an unsaved project offers no file.
    QTest::newRow("import into a new project")
        << 7 << "DemoHecRas.txt" << " hidden" << " hidden" << "Imported.inp" << "1";
}

// Convert and Import clear the project before their program runs: from then
// on the viewer offers no file of the project that is gone, nor one named
// after no project, and afterwards the files of the project they leave.
void TestViewer::followsTheProjectDuringAWait()
{
    QFETCH(int, command);
    QFETCH(QString, dataFile);
    QFETCH(QString, during);
    QFETCH(QString, after);
    QFETCH(QString, savedAs);
    QFETCH(QString, afterSave);
    folder_.reset();
    folder_ = std::make_unique<ProgramFolder>(true);
    folder_->installTools();
    DialogScript script;
    const QString project = folder_->file(QStringLiteral("A.inp"));
    ProgramFolder::writeBytes(project, ProgramFolder::readBytes(folder_->file(QStringLiteral("Demo.inp"))));
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("A.out")), "printed\r\npage\r\n");
    // Outputs named after no project, in the folder the editor runs in.
    for (const char *ext : {"out", "err"})
        ProgramFolder::writeBytes(folder_->file(Run_Save_Open::StripExtension(UntitledName) + QLatin1String(ext)),
                                  "not\r\nmine\r\n");
    auto trigger = [](int item) { frmMain::instance()->mnuFileItem(item)->trigger(); };
    script.chooseFile(project);
    trigger(2);
    QCOMPARE(FileName, project);
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());
    QCOMPARE(viewerOffers(), QStringLiteral("14"));

    // A slow program, so that the viewer is seen while it runs.
    const QString data = folder_->file(QStringLiteral("Slow_") + dataFile);
    QByteArray bytes = ProgramFolder::readBytes(folder_->file(dataFile));
    if (command == 6)
        bytes.replace("Old demo watershed:", "Old demo watershed STANDIN:SLOW:");
    else
        bytes.prepend("# STANDIN:SLOW\r\n");
    ProgramFolder::writeBytes(data, bytes);
    QString offeredMeanwhile;
    QObject waitScope;
    QObject::connect(&ProjectEvents::instance(), &ProjectEvents::externalProgramStarted, &waitScope, [&] {
        QTimer::singleShot(0, &waitScope, [&] {
            QCOMPARE(CallShell::RunningCount(), 1);
            offeredMeanwhile = viewerOffers();
            // Disabled, the items answer nothing.
            for (int n : {1, 4, 5})
                viewerItem(n)->trigger();
        });
    });
    script.chooseFile(data);
    trigger(command);
    QCOMPARE(script.pending(), 0);
    QVERIFY(!script.unexpected());
    QCOMPARE(offeredMeanwhile, during);
    QCOMPARE(FileName, Run_Save_Open::StripExtension(data) + QStringLiteral("inp"));
    QCOMPARE(viewerOffers(), after);
    // It keeps the file it shows, as it does when another file is opened.
    QVERIFY(viewer()->isVisible());
    QCOMPARE(viewer()->ShownFile(), folder_->file(QStringLiteral("A.out")));

    if (savedAs.isEmpty())
        return;
    script.chooseFile(folder_->file(savedAs)).answer(Dialogs::Answer::Yes).answer(Dialogs::Answer::OK);
    trigger(15);
    QCOMPARE(script.pending(), 0);
    QCOMPARE(viewerOffers(), afterSave);
}

void TestViewer::paginate_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("perPage");
    QTest::addColumn<Pages>("pages");
    const QString m = QStringLiteral("     ");
    QTest::newRow("nothing") << QStringList() << 3 << Pages();
    QTest::newRow("full pages break") << QStringList{"a", "b", "c", "d"} << 3 << Pages{{m + "a", m + "b", m + "c"}, {m + "d"}};
    QTest::newRow("blank lines count") << QStringList{"", "b"} << 1 << Pages{{m}, {m + "b"}};
    QTest::newRow("bare form feed prints nothing")
        << QStringList{"a", "\f", "b"} << 10 << Pages{{m + "a"}, {m + "b"}};
    QTest::newRow("form feed then text starts the page with it")
        << QStringList{"a", "\fQuorvale  Page 2", "b"} << 10 << Pages{{m + "a"}, {m + "Quorvale  Page 2", m + "b"}};
    QTest::newRow("form feed after text breaks after it")
        << QStringList{"a\f", "b"} << 10 << Pages{{m + "a"}, {m + "b"}};
    QTest::newRow("form feed after column 80")
        << QStringList{QString(80, 'x') + "\f", "b"} << 10 << Pages{{m + QString(80, 'x')}, {m + "b"}};
    QTest::newRow("form feed inside a line prints the line whole")
        << QStringList{"a\fb", "c"} << 10 << Pages{{m + "ab"}, {m + "c"}};
    QTest::newRow("form feeds before and inside a line")
        << QStringList{"a", "\fb\fc", "d"} << 10 << Pages{{m + "a"}, {m + "bc"}, {m + "d"}};
    QTest::newRow("form feed at top of page adds no empty page")
        << QStringList{"\f", "a", "b", "\fc"} << 2 << Pages{{m + "a", m + "b"}, {m + "c"}};
    QTest::newRow("two form feeds") << QStringList{"a", "\f", "\f", "b"} << 10 << Pages{{m + "a"}, {m + "b"}};
}

void TestViewer::paginate()
{
    QFETCH(QStringList, lines);
    QFETCH(int, perPage);
    QFETCH(Pages, pages);
    QCOMPARE(Pagination::Paginate(lines, perPage), pages);
}

void TestViewer::printToPdf()
{
    // Three printed pages separated by form feeds, the second one too long
    // for one sheet.
    QStringList lines;
    lines << "Quorvale                            Page     1" << "first page";
    lines << "\fQuorvale                            Page     2";
    for (int i = 0; i < 150; ++i)
        lines << QStringLiteral("row %1").arg(i);
    lines << "\f" << "Quorvale                            Page     3" << "end";
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("W.out")), lines.join("\r\n").toLatin1() + "\r\n");
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());

    const QString pdf = folder_->file(QStringLiteral("print.pdf"));
    int perPage = 0;
    DialogScript script;
    printViewer(script, pdf);
    QCOMPARE(script.asked().size(), 1);
    QCOMPARE(script.asked().first().kind, Dialogs::Kind::Print);
    {
        QPrinter probe;
        probe.setOutputFormat(QPrinter::PdfFormat);
        probe.setPageSize(QPageSize(QPageSize::A4));
        probe.setOutputFileName(folder_->file(QStringLiteral("probe.pdf")));
        QPainter painter(&probe);
        painter.setFont(QFont(QFont(QStringLiteral("Courier"), 10), painter.device()));
        perPage = painter.viewport().height() / QFontMetrics(painter.font(), painter.device()).lineSpacing();
        painter.end();
    }
    QVERIFY(perPage > 10 && perPage < 150);
    const int expected = int(Pagination::Paginate(lines, perPage).size());
    QCOMPARE(expected, 1 + (151 + perPage - 1) / perPage + 1);
    QCOMPARE(pdfPages(pdf), expected);
}

void TestViewer::printSelection()
{
    // Three sheets of rows; a selection of a few rows prints on one sheet,
    // from the selected characters on.
    QByteArray bytes;
    for (int i = 0; i < 200; ++i)
        bytes += "row " + QByteArray::number(i) + "\r\n";
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("W.out")), bytes);
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());
    viewerText()->setSelection({10, 2}, {14, 3});
    QCOMPARE(viewerText()->selectedText(), QStringLiteral("w 10\nrow 11\nrow 12\nrow 13\nrow"));

    const auto printPages = [&](QPrinter::PrintRange range) {
        const QString pdf = folder_->file(QStringLiteral("print%1.pdf").arg(int(range)));
        DialogScript script;
        printViewer(script, pdf, range);
        // The dialog offers the selection, and neither page ranges nor a file.
        if (script.asked().last().printOptions != Dialogs::PrintSelection)
            return -1;
        return pdfPages(pdf);
    };
    QVERIFY(printPages(QPrinter::AllPages) >= 3);
    QCOMPARE(printPages(QPrinter::Selection), 1);
    viewerText()->selectAll();
    QCOMPARE(viewerText()->selectedText(), viewerText()->toPlainText());
    QVERIFY(printPages(QPrinter::Selection) >= 3);
}

// Print prints the text the window shows, not the file on disk: a later run
// may have rewritten it, or it may be gone.
void TestViewer::printsWhatIsShown()
{
    QByteArray bytes;
    for (int i = 0; i < 200; ++i)
        bytes += "row " + QByteArray::number(i) + "\r\n";
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    const QString out = folder_->file(QStringLiteral("W.out"));
    ProgramFolder::writeBytes(out, bytes);
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());

    int run = 0;
    const auto printPages = [&] {
        const QString pdf = folder_->file(QStringLiteral("print%1.pdf").arg(++run));
        DialogScript script;
        printViewer(script, pdf);
        return script.pending() == 0 && !script.unexpected() ? pdfPages(pdf) : -1;
    };
    const int shown = printPages();
    QVERIFY(shown >= 3);
    ProgramFolder::writeBytes(out, "second run\r\n");
    QCOMPARE(printPages(), shown);
    QVERIFY(QFile::remove(out));
    QCOMPARE(printPages(), shown);
}

void TestViewer::printedFileReadBack_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("why");
    QTest::newRow("whole") << "" << "";
    QTest::newRow("cut") << "cut" << "it ends before the end of the printout";
    QTest::newRow("a byte lost in the middle") << "lost" << "parts of the printout are missing from it";
    QTest::newRow("empty") << "empty" << "it is empty";
    QTest::newRow("missing") << "missing" << "it was not created";
}

// A PDF file is whole when it ends with the place of its cross-reference
// table and the table is there.
void TestViewer::printedFileReadBack()
{
    QFETCH(QString, change);
    QFETCH(QString, why);
    const QString pdf = folder_->file(QStringLiteral("page.pdf"));
    {
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        QPainter painter(&printer);
        painter.drawText(10, 10, QStringLiteral("page"));
    }
    QByteArray bytes = ProgramFolder::readBytes(pdf);
    QVERIFY(bytes.size() > 1000);
    if (change == QLatin1String("cut"))
        bytes.truncate(bytes.size() / 2);
    else if (change == QLatin1String("lost"))
        bytes.remove(bytes.size() / 2, 1);
    else if (change == QLatin1String("empty"))
        bytes.clear();
    if (change == QLatin1String("missing"))
        QFile::remove(pdf);
    else
        ProgramFolder::writeBytes(pdf, bytes);
    QCOMPARE(PrintedFile::WhyNotWhole(pdf), why);
}

void TestViewer::printFailureIsReported_data()
{
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<qint64>("room"); // the disk's room for the file; 0 for plenty
    QTest::addColumn<QString>("told"); // "%1" for the file
    QTest::addColumn<QByteArray>("older"); // a printout the file held before; empty for none
    QTest::newRow("no such folder") << "missing/print.pdf" << qint64(0) << "Unable to print, check printer."
                                    << QByteArray();
    QTest::newRow("disk full") << "print.pdf" << qint64(1024)
                               << "The printout was not written whole to the file %1: it ends before the end of the "
                                  "printout.\nCheck that its disk has room, then print again." << QByteArray();
    QTest::newRow("disk full, over an older printout")
        << "print.pdf" << qint64(1024)
        << "The printout was not written whole to the file %1: it ends before the end of the printout.\n"
           "The file keeps the older printout it held.\nCheck that its disk has room, then print again."
        << QByteArray("%PDF-1.4 an older printout\n");
    // A name as long as the folder allows: what is made beside it is no longer.
    QTest::newRow("room, long name over an older printout")
        << QString(246, u'p') + QStringLiteral(".pdf") << qint64(0) << "" << QByteArray("%PDF-1.4 an older printout\n");
    QTest::newRow("room, over an older printout") << "print.pdf" << qint64(0) << "" << QByteArray("%PDF-1.4 older\n");
    // The name is a link to the older printout: the file it reaches takes the printout, and the link stays.
    QTest::newRow("room, through a link") << "link.pdf" << qint64(0) << "" << QByteArray("%PDF-1.4 older\n");
}

// A print that cannot start (no such folder) or does not reach its file whole
// (a full disk) is reported, and an older printout it was to replace stays.
void TestViewer::printFailureIsReported()
{
    QFETCH(QString, pdf);
    QFETCH(qint64, room);
    QFETCH(QString, told);
    QFETCH(QByteArray, older);
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("W.out")), "a\r\nb\r\n");
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());
    const QString path = folder_->file(pdf);
    DialogScript script;
    const bool throughLink = pdf == QLatin1String("link.pdf");
    const QString reached = throughLink ? folder_->file(QStringLiteral("reached.pdf")) : path;
    if (!older.isEmpty())
        ProgramFolder::writeBytes(reached, older);
    if (throughLink)
        QVERIFY(QFile::link(reached, path));
    script.printToPdf(path).answer(Dialogs::Answer::OK);
    {
        std::optional<FileSizeLimit> limit;
        if (room)
            limit.emplace(room);
        viewer()->findChild<QAction *>(QStringLiteral("mnuPrint"))->trigger();
    }
    if (told.isEmpty()) {
        // A whole printout takes the older one's place, and nothing is left beside it.
        QVERIFY(script.messages().isEmpty());
        QCOMPARE(PrintedFile::WhyNotWhole(reached), QString());
        QCOMPARE(QFileInfo(path).isSymLink(), throughLink);
        QCOMPARE(QDir(folder_->file(QString())).entryList({u'.' + QFileInfo(reached).fileName() + u'*'},
                                                           QDir::Files | QDir::Hidden),
                 QStringList());
        return;
    }
    QCOMPARE(script.messages(), QStringList{told.arg(path)});
    QCOMPARE(script.asked().last().title, QStringLiteral("Printer Error"));
    QCOMPARE(script.pending(), 0);
    // A print that failed leaves the printout it was to replace as it was,
    // and under a new name no file.
    if (!older.isEmpty())
        QCOMPARE(ProgramFolder::readBytes(path), older);
    else
        QVERIFY(!QFileInfo::exists(path));
}

void TestViewer::printCancelled()
{
    SetFileName(folder_->file(QStringLiteral("W.inp")));
    ProgramFolder::writeBytes(folder_->file(QStringLiteral("W.out")), "a\r\nb\r\n");
    ViewFileIndex = 4;
    Globsubs::ShowForm(viewer());
    const QString pdf = folder_->file(QStringLiteral("print.pdf"));
    DialogScript script;
    script.printToPdf(pdf, false);
    viewer()->findChild<QAction *>(QStringLiteral("mnuPrint"))->trigger();
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(TestViewer)
#include "tst_viewer.moc"
