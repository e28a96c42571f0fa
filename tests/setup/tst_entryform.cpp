// What every entry window of the run set-up shares: caption, help state,
// help labels, Cancel, Accept, a working file that cannot be written, the
// width of the boxes, the keys a box keeps and what a paste brings into it.
#include "core/Colors.h"
#include "DialogScript.h"
#include "EntryDriver.h"

#include "core/Help_Stuff.h"

#include <QClipboard>
#include <QComboBox>
#include <QDir>

using namespace EntryDriver;

class TestEntryForm : public QObject
{
    Q_OBJECT
private slots:
    // Runs once after the last test; several tests end with their window still open
    // (helpKeepsLayout, boxesNeverOutgrowTheirField, otherKeysReachTheBox), so deleteWindows is
    // called here rather than in each test.
    void cleanupTestCase() { deleteWindows(); }
    void windows_data();
    // Qt Test pairs a slot with the _data slot of the same name, so each test that forwards to
    // windows_data runs once for each of its four windows.
    void captionAndHelpState_data() { windows_data(); }
    void captionAndHelpState();
    void helpLabels_data() { windows_data(); }
    void helpLabels();
    void helpKeepsLayout_data() { windows_data(); }
    void helpKeepsLayout();
    void labelHelpKeys_data();
    void labelHelpKeys();
    void eachWindowKeepsItsHelp();
    void cancelWritesNothing_data() { windows_data(); }
    void cancelWritesNothing();
    void acceptSetsDataChanged_data() { windows_data(); }
    void acceptSetsDataChanged();
    void acceptRefusesRedBox_data();
    void acceptRefusesRedBox();
    void unwritableFileKeepsWindowOpen_data() { windows_data(); }
    void unwritableFileKeepsWindowOpen();
    void boxesNeverOutgrowTheirField_data() { windows_data(); }
    void boxesNeverOutgrowTheirField();
    void otherKeysReachTheBox_data() { windows_data(); }
    void otherKeysReachTheBox();
    void openedFromTheSectionList_data() { windows_data(); }
    void openedFromTheSectionList();
    void tabChecksAsEnterDoes_data();
    void tabChecksAsEnterDoes();
    void pasteKeepsItsFirstLine_data();
    void pasteKeepsItsFirstLine();
};

// boxes and widths are parallel lists: widths[i] is the maxLength expected of box number boxes[i],
// and boxes.first() is the box that the cancel, unwritable-file and key tests edit. slot is the
// number handed to ProgramFolder::tmp to locate the window's working file.
void TestEntryForm::windows_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("slot");
    QTest::addColumn<QList<int>>("boxes"); // visible boxes and their field widths follow
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QByteArray>("sample"); // a working file the window reads
    // For frmQV31, box 3 must hold at most 10 characters and boxes 5 and 6 at most 80; its sample
    // has two lines, while the other windows' samples are written through crlf() the same way.
    QTest::newRow("frmQV31") << "frmQV31" << "Quorvale Identifier" << "QV" << 13 << QList<int>{3, 5, 6}
                             << QList<int>{10, 80, 80}
                             << crlf("Quorvale: Version 1.0                   0         0         5.        0         \nBasin\n");
    QTest::newRow("frmDurInc") << "frmDurInc" << "Duration Increment" << "DI" << 3 << QList<int>{2, 3, 4}
                               << QList<int>{10, 10, 10}
                               << crlf("DURATION INCREMENT:                     Hours     24.                 72.       \n");
    QTest::newRow("frmGlobal") << "frmGlobal" << "Global Output" << "GO" << 4 << QList<int>{1, 2, 3}
                               << QList<int>{10, 10, 10}
                               << crlf("GLOBAL OUTPUT:                          \n          2         10.       .5        YNNNN     NNNNNY\n");
    QTest::newRow("frmTimeA") << "frmTimeA" << "Time Analysis" << "TA" << 12
                              << QList<int>{1, 2, 3, 4, 5, 6, 7, 8}
                              << QList<int>{10, 10, 10, 10, 10, 10, 10, 10}
                              << crlf("TIME ANALYSIS:                          \n          FLOW      50.       90.                           \n");
}

// Seeds the shared help state with values no window uses, so the checks below show that opening
// the window sets both the help key and the help id itself.
void TestEntryForm::captionAndHelpState()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(QString, key);
    ProgramFolder folder;
    // The caption must end with this path after three blanks and "Current File - ", e.g. "Global
    // Output   Current File - " followed by the folder's basin.inp.
    Editglob::SetFileName(folder.file(QStringLiteral("basin.inp")));
    Help_Stuff::FormHelpKey = QStringLiteral("XX");
    Help_Stuff::CurrentHelpId = 3;
    EntryForm *form = open(name);
    QVERIFY(form);
    QVERIFY(form->IsEntryWindow());
    QCOMPARE(form->windowTitle(), title + "   Current File - " + folder.file("basin.inp"));
    QCOMPARE(Help_Stuff::FormHelpKey, key);
    // Opening clears any selected help, which is why txtHelp starts hidden.
    QCOMPARE(Help_Stuff::CurrentHelpId, Help_Stuff::NoHelp);
    QVERIFY(!control(form, "txtHelp")->isVisible());
    // The header label repeats the caption's title with a colon, e.g. "Time Analysis:".
    QCOMPARE(label(form, "lblHeader")->text(), title + ":");
}

void TestEntryForm::helpLabels()
{
    QFETCH(QString, name);
    QFETCH(QString, key);
    ProgramFolder folder;
    // Each help-list line is key|heading - text|range|further column|; the bare section key serves
    // the header and "key 1" serves the first field label.
    ProgramFolder::writeBytes(Editglob::HelpListFile,
                              crlf(key.toLatin1() + "|Heading - About the section|||\n" + key.toLatin1()
                                   + " 1|First - About field one|1 to 2|3 to 4|\n"));
    EntryForm *form = open(name);
    auto *help = control<QPlainTextEdit>(form, "txtHelp");
    // Shown as the help facilities describe them: yellow and clickable.
    for (const char *helpLabel : {"lblHeader", "lblInput_1"}) {
        QLabel *l = label(form, QString::fromLatin1(helpLabel));
        QVERIFY(l->autoFillBackground());
        QCOMPARE(Colors::ToBgr(l->palette().color(l->backgroundRole())), Colors::Yellow);
        QCOMPARE(l->cursor().shape(), Qt::PointingHandCursor);
    }

    // Pressing the header shows the section entry and records it as help id 0.
    click(label(form, "lblHeader"));
    QVERIFY(help->isVisible());
    // The heading is indented by ten blanks and followed by a blank; the text after " - " goes on
    // its own line, and an empty range column adds no Range line.
    QCOMPARE(help->toPlainText(), QString("          Heading \nAbout the section\n\n"));
    QCOMPARE(Help_Stuff::CurrentHelpId, 0);

    click(label(form, "lblInput_1"));
    QVERIFY(help->isVisible());
    // A field entry adds "Range - " with the list's range column, while "3 to 4" in the column
    // after it does not appear.
    QCOMPARE(help->toPlainText(), QString("          First \nAbout field one\n          Range - 1 to 2\n\n"));

    // A second press on the label already shown hides the box and clears the help id, so each
    // label toggles its help.
    click(label(form, "lblInput_1"));
    QVERIFY(!help->isVisible());
    QCOMPARE(Help_Stuff::CurrentHelpId, Help_Stuff::NoHelp);
}

// Showing and hiding help keeps the window's size and every label in place.
void TestEntryForm::helpKeepsLayout()
{
    QFETCH(QString, name);
    ProgramFolder folder;
    EntryForm *form = open(name);
    // Lets pending layout and resize events run, so the size and label place taken as the baseline
    // are the settled ones and are not changed afterwards by deferred layout.
    QApplication::processEvents();
    const QSize size = form->size();
    QLabel *field = label(form, "lblInput_1");
    const QRect place = field->geometry();
    // The first press shows help and the second, on the same label, hides it again; both states
    // are compared with the baseline.
    click(label(form, "lblHeader"));
    QApplication::processEvents();
    QVERIFY(control(form, "txtHelp")->isVisible());
    QCOMPARE(form->size(), size);
    QCOMPARE(field->geometry(), place);
    click(label(form, "lblHeader"));
    QApplication::processEvents();
    QCOMPARE(form->size(), size);
    QCOMPARE(field->geometry(), place);
}

void TestEntryForm::labelHelpKeys_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("key"); // empty: the label shows no help
    // Each row names a window, one of its labels and the help key its press must look up;
    // labelHelpKeys writes an entry for every non-empty key here.
    QTest::newRow("QV description") << "frmQV31" << "lblInput_5" << "QV 5";
    QTest::newRow("QV output units") << "frmQV31" << "lblInput_2" << "QV 2";
    // "QV 4" is in the written help list, so this row shows that the label offers no help even
    // with an entry for it: no yellow and no box.
    QTest::newRow("QV screen output") << "frmQV31" << "lblInput_4" << "";
    QTest::newRow("DI units") << "frmDurInc" << "lblInput_1" << "DI 1";
    QTest::newRow("GO flood economics") << "frmGlobal" << "lblInput_9" << "GO 9";
    // The label numbered 0 uses the bare section key rather than "TA 0".
    QTest::newRow("TA flow row") << "frmTimeA" << "lblInput_0" << "TA";
    QTest::newRow("TA elevation row") << "frmTimeA" << "lblInput_4" << "TA 4";
    QTest::newRow("TA elevation increment") << "frmTimeA" << "lblInput_5" << "TA 5";
}

void TestEntryForm::labelHelpKeys()
{
    QFETCH(QString, name);
    QFETCH(QString, label);
    QFETCH(QString, key);
    ProgramFolder folder;
    QByteArray list;
    // Every entry's heading is its own key in angle brackets with "d" as text, so the box text
    // tells which key the press looked up, e.g. "          <TA 5> \nd\n\n".
    for (const char *k : {"QV", "QV 2", "QV 4", "QV 5", "DI 1", "GO 9", "TA", "TA 4", "TA 5"})
        list += QByteArray(k) + "|<" + k + "> - d|||\r\n";
    ProgramFolder::writeBytes(Editglob::HelpListFile, list);
    EntryForm *form = open(name);
    click(EntryDriver::label(form, label));
    auto *help = control<QPlainTextEdit>(form, "txtHelp");
    QLabel *pressed = EntryDriver::label(form, label);
    // Only a label with help is yellow.
    QCOMPARE(pressed->autoFillBackground() && Colors::ToBgr(pressed->palette().color(QPalette::Window)) == Colors::Yellow,
             !key.isEmpty());
    if (key.isEmpty()) {
        QVERIFY(!help->isVisible());
        QCOMPARE(Help_Stuff::CurrentHelpId, Help_Stuff::NoHelp);
    } else {
        QVERIFY(help->isVisible());
        QCOMPARE(help->toPlainText(), QString("          <" + key + "> \nd\n\n"));
    }
}

void TestEntryForm::eachWindowKeepsItsHelp()
{
    ProgramFolder folder;
    // One list holds the entries of both windows, so only the key each window looks up tells them
    // apart.
    ProgramFolder::writeBytes(Editglob::HelpListFile,
                              crlf("DI|Duration - section|||\nDI 1|DI one - d|||\n"
                                   "DH|Unit - section|||\nDH 1|DH one - d|||\n"));
    EntryForm *duration = open(QStringLiteral("frmDurInc"));
    // Opened second, frmDimHyd leaves its key DH in the shared Help_Stuff::FormHelpKey.
    EntryForm *unitHyd = open(QStringLiteral("frmDimHyd"));
    auto *durationHelp = control<QPlainTextEdit>(duration, "txtHelp");
    auto *unitHelp = control<QPlainTextEdit>(unitHyd, "txtHelp");
    // The window opened first shows its own help, not that of the last one.
    click(label(duration, "lblInput_1"));
    // The first window still looks up DI entries, although the shared key was last set to DH.
    QVERIFY(durationHelp->toPlainText().startsWith(QStringLiteral("          DI one ")));
    click(label(duration, "lblHeader"));
    QVERIFY(durationHelp->toPlainText().startsWith(QStringLiteral("          Duration ")));
    // The same field in the other window shows its help rather than hiding.
    click(label(unitHyd, "lblHeader"));
    QVERIFY(unitHelp->isVisible());
    QVERIFY(unitHelp->toPlainText().startsWith(QStringLiteral("          Unit ")));
    // Pressing a label makes the shared key that of the pressed label's window.
    QCOMPARE(Help_Stuff::FormHelpKey, QStringLiteral("DH"));
    // Showing help in one window leaves the other window's box open.
    QVERIFY(durationHelp->isVisible());
    // A second press in the first window still hides its box.
    click(label(duration, "lblHeader"));
    QVERIFY(!durationHelp->isVisible());
    QVERIFY(unitHelp->isVisible());
    cancel(duration);
    cancel(unitHyd);
}


void TestEntryForm::cancelWritesNothing()
{
    QFETCH(QString, name);
    QFETCH(int, slot);
    QFETCH(QByteArray, sample);
    ProgramFolder folder;
    // The working file starts as the row's sample, so the comparison below can detect any write.
    ProgramFolder::writeBytes(folder.tmp(slot), sample);
    // Cleared first, so only this window could set it.
    Editglob::DataChanged = false;
    EntryForm *form = open(name);
    QFETCH(QList<int>, boxes);
    // An edit that Cancel must throw away.
    retype(form, boxes.first(), "7");
    cancel(form);
    QVERIFY(!form->isLoaded());
    // Byte for byte, including the column padding and CRLF endings of the sample.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(slot)), sample);
    QVERIFY(!Editglob::DataChanged);
}

void TestEntryForm::acceptSetsDataChanged()
{
    // Accepting what was read writes it back unchanged.
    QFETCH(QString, name);
    QFETCH(int, slot);
    QFETCH(QByteArray, sample);
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(slot), sample);
    Editglob::DataChanged = false;
    EntryForm *form = open(name);
    // Accept with nothing edited.
    accept(form);
    QVERIFY(!form->isLoaded());
    // Set even though no value changed: Accept marks the data changed whether or not the bytes
    // differ.
    QVERIFY(Editglob::DataChanged);
    // The window writes back the exact bytes it read, padding and trailing blanks included, so
    // reading and writing a record undo each other.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(slot)), sample);
}

void TestEntryForm::acceptRefusesRedBox_data()
{
    QTest::addColumn<QString>("name");
    // n is the number of the box given the bad value; field is the name that Accept's message must
    // quote.
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<QString>("field");
    QTest::newRow("frmQV31") << "frmQV31" << 3 << "-5" << "Minimum Hydrograph Value";
    QTest::newRow("frmDurInc") << "frmDurInc" << 2 << "-1" << "1st Duration";
    // In frmGlobal, box 3 refuses 0.009.
    QTest::newRow("frmGlobal") << "frmGlobal" << 3 << "0.009" << "Print Time Increment";
    QTest::newRow("frmTimeA") << "frmTimeA" << 5 << "-2" << "Elevation Increment";
}

// A value shown red never reaches the working file: Accept names the field
// and puts the focus there; once corrected, Accept goes through.
void TestEntryForm::acceptRefusesRedBox()
{
    QFETCH(QString, name);
    QFETCH(int, n);
    QFETCH(QString, bad);
    QFETCH(QString, field);
    ProgramFolder folder;
    Editglob::DataChanged = false;
    EntryForm *form = open(name);
    // Leaving with Tab runs the box's check, which colours it red.
    type(form, n, bad);
    tab(form, n);
    QCOMPARE(color(form, n), Colors::Red);
    // Moves the focus elsewhere so that focus on box n afterwards proves Accept put it there: 1 +
    // n % 3 gives box 1 for n = 3 and box 3 for n = 2 or 5.
    box(form, 1 + n % 3)->setFocus(Qt::MouseFocusReason);

    // Records each message and answers it with OK.
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    accept(form);
    // Exactly one message, quoting the field name in double quotes, e.g. "Elevation Increment".
    QCOMPARE(script.messages().size(), 1);
    QVERIFY2(script.messages().first().contains(QLatin1Char('"') + field + QLatin1Char('"')),
             qPrintable(script.messages().first()));
    QVERIFY(form->isLoaded());
    QCOMPARE(focused(), box(form, n));
    QVERIFY(!Editglob::DataChanged);
    // No working file was seeded, so an empty read means nothing was written.
    QVERIFY(ProgramFolder::readBytes(folder.tmp(form->TmpSlot)).isEmpty());

    // The corrected value must also be checked on leaving before Accept takes it.
    retype(form, n, "5");
    tab(form, n);
    accept(form);
    QVERIFY(!form->isLoaded());
    QVERIFY(Editglob::DataChanged);
    // The refused text never reached the file.
    QVERIFY(!ProgramFolder::readBytes(folder.tmp(form->TmpSlot)).contains(bad.toLatin1()));
}

void TestEntryForm::unwritableFileKeepsWindowOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, title);
    QFETCH(int, slot);
    QFETCH(QList<int>, boxes);
    ProgramFolder folder;
    Editglob::DataChanged = false;
    EntryForm *form = open(name);
    // A real edit, so Accept has something to write.
    retype(form, boxes.first(), "5");
    // A folder where the working file should be: it cannot be replaced.
    QVERIFY(QDir().mkpath(folder.tmp(slot)));
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    accept(form);
    // The failure comes as a request with its own title, seen through asked(), not as a plain
    // message.
    QCOMPARE(script.asked().size(), 1);
    const Dialogs::Request &asked = script.asked().first();
    QVERIFY2(asked.text.contains(folder.tmp(slot)), qPrintable(asked.text));
    // The text holds the path and is longer than these fixed words plus the path, so it carries
    // more than the path alone.
    QVERIFY(asked.text.size() > QString("The working file  could not be written: ").size() + folder.tmp(slot).size());
    // Titled with the window's title alone, without the file part of the caption.
    QCOMPARE(asked.title, title);
    QVERIFY(form->isLoaded());
    QVERIFY(form->isVisible());
    QVERIFY(!Editglob::DataChanged);
    // The edit survives the failed write, so Accept can be tried again.
    QCOMPARE(box(form, boxes.first())->text(), QString("5"));

    // Once it can be written, Accept goes through.
    QVERIFY(QDir(folder.tmp(slot)).removeRecursively());
    accept(form);
    QVERIFY(!form->isLoaded());
    QVERIFY(Editglob::DataChanged);
    const QByteArray written = ProgramFolder::readBytes(folder.tmp(slot));
    // The value typed as "5" may be written as "5." or followed by blanks, depending on the field.
    QVERIFY(written.contains("5.") || written.contains("5 "));
}

void TestEntryForm::boxesNeverOutgrowTheirField()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, boxes);
    QFETCH(QList<int>, widths);
    ProgramFolder folder;
    EntryForm *form = open(name);
    for (int i = 0; i < boxes.size(); ++i) {
        QLineEdit *b = box(form, boxes[i]);
        // Each box's maxLength must equal its field width.
        QCOMPARE(b->maxLength(), widths[i]);
        b->setFocus(Qt::MouseFocusReason);
        // Five characters more than the width, e.g. 15 nines into a width of 10; the box keeps
        // exactly the width.
        QTest::keyClicks(b, QString(widths[i] + 5, QLatin1Char('9')));
        QCOMPARE(b->text().size(), widths[i]);
    }
}

void TestEntryForm::otherKeysReachTheBox()
{
    QFETCH(QString, name);
    QFETCH(QList<int>, boxes);
    ProgramFolder folder;
    EntryForm *form = open(name);
    // boxes.first() is the box with the first listed field width.
    const int n = boxes.first();
    // "12", then Backspace gives "1", Home and "-" give "-1": the editing keys act on the box
    // instead of being taken by the window.
    type(form, n, "12");
    QTest::keyClick(box(form, n), Qt::Key_Backspace);
    QTest::keyClick(box(form, n), Qt::Key_Home);
    QTest::keyClicks(box(form, n), "-");
    QCOMPARE(box(form, n)->text(), QString("-1"));
    // None of these keys moves the focus out of the box.
    QCOMPARE(focused(), box(form, n));
}

void TestEntryForm::openedFromTheSectionList()
{
    QFETCH(QString, name);
    // The section list opens windows by name through Forms, and the window it gets back must carry
    // that same object name.
    QVERIFY(Forms::isRegistered(name));
    QCOMPARE(Forms::get(name)->objectName(), name);
}

void TestEntryForm::tabChecksAsEnterDoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("id"); // typed into the identifier combo first, left with the same key
    QTest::addColumn<int>("n");      // 0: the identifier alone
    QTest::addColumn<QString>("good");
    QTest::addColumn<QString>("bad");
    QTest::addColumn<bool>("active"); // keys reach the window while another one is active
    // Adds each window twice, once active and once with ", not active" in the row name, e.g.
    // "frmDurInc, not active".
    const auto row = [](const char *name, const char *id, int n, const char *good, const char *bad) {
        for (const bool active : {true, false})
            QTest::addRow("%s%s", name, active ? "" : ", not active")
                << QString::fromLatin1(name) << QString::fromLatin1(id) << n << QString::fromLatin1(good)
                << QString::fromLatin1(bad) << active;
    };
    // Each row: window, identifier typed into Cmbinp_1 (empty for none), box number, a value that
    // passes and one that fails.
    row("frmQV31", "", 3, "5", "-5");
    row("frmDurInc", "", 2, "5", "-1");
    row("frmTimeA", "", 5, "5", "-2");
    row("frmStorm", "S1", 3, "2", "-1");
    row("frmLocalLanduse", "MyUse", 2, "80", "120");
    row("frmSubArea", "A1", 4, "10", "0");
    row("frmReaches", "R1", 5, "100", "0");
    // With n 0 only the identifier is typed and taken, and no number is checked.
    row("frmLocalSoil", "MySoil", 0, "", "");
}

// Leaving a box or the identifier combo with Tab checks and colours it as
// Enter does, also in a window that is not the active one (Qt then moves its
// focus without focus events).
void TestEntryForm::tabChecksAsEnterDoes()
{
    QFETCH(QString, name);
    QFETCH(QString, id);
    QFETCH(int, n);
    QFETCH(QString, good);
    QFETCH(QString, bad);
    QFETCH(bool, active);
    ProgramFolder folder;
    QHash<int, int> colors; // good and bad, by key
    // Return runs first, so its colour for the good value is stored before Tab's is compared to
    // it; each key gets a freshly opened window.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Tab}) {
        EntryForm *form = open(name);
        // Made anew on each pass; when the row is not active, activateOther gives it the
        // activation, and it is destroyed at the end of the pass.
        QWidget other;
        if (!active)
            QVERIFY(activateOther(other, form));
        if (!id.isEmpty()) {
            auto *combo = control<QComboBox>(form, QStringLiteral("Cmbinp_1"));
            combo->setFocus(Qt::MouseFocusReason);
            QTest::keyClicks(combo->lineEdit(), id);
            QTest::keyClick(combo->lineEdit(), key);
            // The hidden box 1 mirrors the combo once the key has taken the identifier.
            QCOMPARE(box(form, 1)->text(), id); // taken
        }
        if (n > 0) {
            // The good value is left with the key and its colour noted, then the bad value must
            // turn red the same way.
            retype(form, n, good);
            QTest::keyClick(box(form, n), key);
            const int passed = color(form, n);
            retype(form, n, bad);
            QTest::keyClick(box(form, n), key);
            QCOMPARE(color(form, n), Colors::Red);
            // Saved under 0 by the Return pass; the Tab pass must give the same colour.
            if (key == Qt::Key_Return)
                colors.insert(0, passed);
            else
                QCOMPARE(passed, colors.value(0));
            // A passing value is never shown red.
            QVERIFY(passed != Colors::Red);
        }
        // Cancelled each pass so the next key starts with a fresh window.
        cancel(form);
    }
}

void TestEntryForm::pasteKeepsItsFirstLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("control"); // a box, or a combo whose box takes the paste
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("slot"); // the working file Accept writes; 0 the local land-use file
    QTest::addColumn<int>("lines"); // that file then holds; 0 when Accept refuses the value
    QTest::addColumn<int>("then");  // a box typed into before Accept, 0 none
    const QString cells = QStringLiteral("12.5\t13.0\r\n14.0\r\n"); // two cells of a spreadsheet column
    // The tab between cells becomes a blank and the second line "14.0" is dropped, so "12.5 13.0"
    // is shown and written.
    QTest::newRow("structure rating list, spreadsheet cells")
        << "frmStruct" << "Cmbinp_1" << cells << "12.5 13.0" << int(Editglob::SecStruct) << 3 << 0;
    QTest::newRow("cross-section list, tab") << "frmXsect" << "Cmbinp_1" << "ABC\tDEF" << "ABC DEF"
                                             << int(Editglob::SecXsect) << 3 << 0;
    QTest::newRow("stream reach list, spreadsheet cells")
        << "frmReaches" << "Cmbinp_1" << cells << "12.5 13.0" << int(Editglob::SecReach) << 3 << 0;
    // A lone CR ends the first line as CRLF does, leaving "SA9".
    QTest::newRow("sub-area list, lone CR") << "frmSubArea" << "Cmbinp_1" << "SA9\rSA10" << "SA9"
                                            << int(Editglob::SecSubArea) << 3 << 0;
    QTest::newRow("first title, two lines") << "frmQV31" << "txtinp_5" << "First title\r\nSecond title\r\n"
                                            << "First title" << int(Editglob::SecIdentifier) << 2 << 0;
    QTest::newRow("second title from a mail") << "frmQV31" << "txtinp_6" << "Second title\r\n" << "Second title"
                                              << int(Editglob::SecIdentifier) << 2 << 0;
    // Slot 0 writes to the local land-use file; box 2 gets "80" before Accept.
    QTest::newRow("local land use, tab") << "frmLocalLanduse" << "Cmbinp_1" << "Wet\tmeadow\r\n" << "Wet meadow"
                                         << 0 << 2 << 2;
    // Beyond Latin-1: the box shows the "?" Accept writes.
    QTest::newRow("structure rating list, euro sign and quotes")
        << "frmStruct" << "Cmbinp_1" << QStringLiteral("\u201CD1\u201D \u20AC") << "?D1? ?" << int(Editglob::SecStruct)
        << 3 << 0;
    QTest::newRow("first title, quotes and a dash from a mail")
        << "frmQV31" << "txtinp_5" << QStringLiteral("\u2018Big\u2019 Basin \u2014 2 \u20AC\r\n") << "?Big? Basin ? 2 ?"
        << int(Editglob::SecIdentifier) << 2 << 0;
    // The base letter and combining accent are composed into é, a Latin-1 character, rather than
    // becoming two characters or "?".
    QTest::newRow("sub-area list, accent as a mark") << "frmSubArea" << "Cmbinp_1" << QStringLiteral("Cafe\u0301")
                                                     << QStringLiteral("Caf\u00E9") << int(Editglob::SecSubArea) << 3 << 0;
    // "12.5 13.0" fails box 3's number check, so Accept refuses and lines is 0.
    QTest::newRow("number box, cells refused") << "frmDurInc" << "txtinp_3" << cells << "12.5 13.0"
                                               << int(Editglob::SecDurInc) << 0 << 0;
}

// What a paste brings into a one-line box is its first line, a tab or any
// other control character a blank: the box shows what Accept writes, the
// field's check judges it, and no record holds a control character.
void TestEntryForm::pasteKeepsItsFirstLine()
{
    QFETCH(QString, name);
    QFETCH(QString, control);
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    QFETCH(int, slot);
    QFETCH(int, lines);
    QFETCH(int, then);
    ProgramFolder folder;
    // slot 0 selects the local land-use file instead of a working file.
    const QString file = slot > 0 ? folder.tmp(slot) : Editglob::LocalLandUseFile;
    // Kept so that a refused Accept can be shown to leave the file as it was.
    const QByteArray before = ProgramFolder::readBytes(file);
    EntryForm *form = open(name);
    auto *combo = EntryDriver::control<QComboBox>(form, control);
    // A combo's paste goes to its line edit; for a plain box the combo lookup yields nothing and
    // the box itself is used.
    QLineEdit *edit = combo ? combo->lineEdit() : EntryDriver::control<QLineEdit>(form, control);
    QVERIFY(edit);
    edit->setFocus(Qt::MouseFocusReason);
    QGuiApplication::clipboard()->setText(clipboard);
    // Ctrl+V pastes through the line edit, the path a user's paste takes.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(edit->text(), shown);
    // Leaving with Tab runs the field's check on the pasted text.
    QTest::keyClick(edit, Qt::Key_Tab);
    if (then > 0) {
        // Fills the box the row names, e.g. box 2 of frmLocalLanduse, so that its record can be
        // accepted.
        retype(form, then, QStringLiteral("80"));
        tab(form, then);
    }

    DialogScript script;
    if (lines == 0) {
        script.answer(Dialogs::Answer::OK);
        accept(form);
        QCOMPARE(script.messages().size(), 1);
        QVERIFY(script.messages().first().contains(QStringLiteral("failed its check")));
        QVERIFY(form->isLoaded());
        QCOMPARE(ProgramFolder::readBytes(file), before);
        cancel(form);
        return;
    }
    accept(form);
    QVERIFY(!form->isLoaded());
    const QByteArray written = ProgramFolder::readBytes(file);
    // What the box showed is what reaches the file, as Latin-1.
    QVERIFY2(written.contains(shown.toLatin1()), written.constData());
    // Each record line ends in CRLF: 3 lines for the list windows' files, 2 for the identifier
    // section.
    QCOMPARE(written.count("\r\n"), lines);
    // No byte below 0x20 except the line ends.
    for (char c : written)
        QVERIFY2(uchar(c) >= 0x20 || c == '\r' || c == '\n', written.constData());
    // CR and LF counts equal to the CRLF count mean no stray CR or LF inside a record.
    QCOMPARE(written.count('\r'), lines);
    QCOMPARE(written.count('\n'), lines);
}

QTEST_MAIN(TestEntryForm)
#include "tst_entryform.moc"
