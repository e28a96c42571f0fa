// The alternate window: the working file it reads and writes, choosing,
// creating and deleting alternates and their records, and the sub-area and
// reach windows it opens modal on the shown alternate.
#include "ComboMouse.h"
#include "DialogScript.h"
#include "NetworkDriver.h"

#include "core/Help_Stuff.h"
#include "core/logic/Editglob.h"
#include "sections/network/frmAlternate.h"
#include "sections/network/frmReaches.h"
#include "sections/network/frmSubArea.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <tuple>

using namespace NetworkDriver;
using namespace Editglob;

namespace {
const QString Name = QStringLiteral("frmAlternate");

QByteArray alternateLine(const QByteArray &id, const QByteArray &description = {})
{
    return at({{1, id}, {11, description}}, 80);
}
QByteArray reachLine(const QByteArray &id, const QByteArray &receiving = {})
{
    return at({{11, id}, {21, receiving}}, 76);
}
QByteArray subAreaLine(const QByteArray &id, const QByteArray &area = {})
{
    return at({{11, id}, {41, area}}, 75);
}
const QByteArray Reaches = "          REACHES";
const QByteArray Areas = "          AREAS";

const QByteArray ThreeAlternates =
    file({"ALTERNATE ANALYSIS:", alternateLine("ALT1", "Widened channel"), Reaches, reachLine("R1", "OUTLET"), Areas,
          subAreaLine("S1", "12."), landLine("Woods", "B", "12"), landLine("Lawns", "A", "3"),
          alternateLine("ALT2", "second"), Reaches, reachLine("R1"), reachLine("R2"), reachLine("R3"), Areas,
          subAreaLine("S1", "5."), landLine("Pasture", "C", "5"), alternateLine("ALT3", "third"), Reaches,
          reachLine("R9"), ""});

frmAlternate *alternate(QWidget *form) { return qobject_cast<frmAlternate *>(form); }
QListWidget *list(QWidget *form, int n) { return control<QListWidget>(form, QStringLiteral("lstDisp_") + QString::number(n)); }

QStringList entries(QListWidget *l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text().trimmed();
    return out;
}

frmAlternate *openOn(const ProgramFolder &folder, const QByteArray &stored)
{
    return alternate(openOnFile(folder, Name, SecAlternate, stored));
}

void clickEntry(QListWidget *l, int row, Qt::MouseButton button = Qt::LeftButton)
{
    const QPoint where = row < l->count() ? l->visualItemRect(l->item(row)).center() : QPoint(4, l->viewport()->height() - 4);
    QTest::mouseClick(l->viewport(), button, {}, where);
}

// Shows alternate `alt` and adds record `id` to it through the record window
// a click below the entries of list n opens (1 sub-areas, 2 reaches).
void addRecord(frmAlternate *form, const QString &alt, int n, const QString &id)
{
    chooseAndClick(form, 1, alt, 2);
    clickEntry(list(form, n), 99);
    QvForm *recordWindow = Forms::get(QString::fromLatin1(n == 1 ? "frmSubArea" : "frmReaches"));
    activate(recordWindow);
    choose(recordWindow, 1, id);
    accept(recordWindow);
}
} // namespace

class TestAlternate : public QObject
{
    Q_OBJECT
private slots:
    void cleanupTestCase() { deleteWindows(); }
    void cleanup() { closeWindows({"frmReaches", "frmSubArea", "frmAlternate"}); }
    void acceptAsLoaded_data();
    void acceptAsLoaded();
    void choosingAndCreating();
    void longIdentifierNamesOneAlternate();
    void keysAndDescriptionCheck();
    void keysInAWindowNotActive_data();
    void keysInAWindowNotActive();
    void deletingAlternates();
    void deletingRecords();
    void recordWindowOnShownAlternate();
    void recordWindowIsModal();
    void subAreaRecordsKeepTheirLandRows();
    void weightRowsKeptAsLandRows_data();
    void weightRowsKeptAsLandRows();
    void noChangesAsksBeforeDroppingHandedBackRecords_data();
    void noChangesAsksBeforeDroppingHandedBackRecords();
    void recordOnlyNamedLikeABlockIsRefused();
    void valueWithoutItsLinesFirstField_data();
    void valueWithoutItsLinesFirstField();
    void failedWriteKeepsWindow();
    void help();
};

// Accepting at once writes back what was read, and always counts as a change.
void TestAlternate::acceptAsLoaded_data()
{
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("three alternates") << ThreeAlternates << ThreeAlternates;
    QTest::newRow("missing file stays empty") << QByteArray() << QByteArray();
    QTest::newRow("alternate without records dropped")
        << file({"ALTERNATE ANALYSIS:", alternateLine("A0", "none"), alternateLine("A1"), Areas, subAreaLine("S1")})
        << file({"ALTERNATE ANALYSIS:", alternateLine("A1"), Areas, subAreaLine("S1"), ""});
    QTest::newRow("only alternates without records: emptied")
        << file({"ALTERNATE ANALYSIS:", alternateLine("A0", "none"), Reaches}) << QByteArray();
}

void TestAlternate::acceptAsLoaded()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, written);
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, stored);
    QCOMPARE(form->windowTitle(), QStringLiteral("Alternate Anaylsis   Current File - ") + FileName);
    QCOMPARE(combo(form, 1)->currentText(), QString());
    QCOMPARE(form->ShownAlternate(), 0);
    accept(form);
    QVERIFY(!form->isVisible());
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecAlternate)), written);
    QVERIFY(DataChanged);
}

void TestAlternate::choosingAndCreating()
{
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    QCOMPARE(listed(form, 1), (QStringList{"ALT1", "ALT2", "ALT3"}));

    chooseAndClick(form, 1, QStringLiteral("alt2"), 2);
    QCOMPARE(form->ShownAlternate(), 2);
    QCOMPARE(CurrentAlternate, 2);
    QCOMPARE(box(form, 2)->text(), QString("second"));
    QCOMPARE(entries(list(form, 2)), (QStringList{"R1", "R2", "R3"}));
    QCOMPARE(entries(list(form, 1)), QStringList{"S1"});
    QCOMPARE(box(form, 1)->text(), QString("alt2")); // the capitals typed replace the stored ones
    QCOMPARE(listed(form, 1).size(), 3);

    chooseAndClick(form, 1, QStringLiteral("NEW_ALT_1234"), 2);
    QCOMPARE(form->AltCount(), 4);
    QCOMPARE(form->ShownAlternate(), 4);
    QCOMPARE(box(form, 1)->text(), QString("NEW_ALT_12"));
    QCOMPARE(listed(form, 1).last(), QString("NEW_ALT_12"));
    QVERIFY(entries(list(form, 1)).isEmpty() && entries(list(form, 2)).isEmpty());
    QCOMPARE(box(form, 2)->text(), QString());
    enterBox(form, 2, QStringLiteral("described"), combo(form, 1));

    // Choosing another alternate, here with the mouse in the drop-down,
    // stores the shown one's header first.
    QVERIFY(ComboMouse::Pick(combo(form, 1), combo(form, 1)->findText(QStringLiteral("ALT1"))));
    QCOMPARE(form->ShownAlternate(), 4); // taken as the focus goes on
    QTest::mouseClick(box(form, 2), Qt::LeftButton);
    QCOMPARE(form->ShownAlternate(), 1);
    QCOMPARE(form->Alternates()[3].Id, QString("NEW_ALT_12"));
    QCOMPARE(form->Alternates()[3].Description, QString("described"));
    QCOMPARE(form->Alternates()[1].Id, QString("alt2"));
    QCOMPARE(box(form, 2)->text(), QString("Widened channel"));

    accept(form); // the new alternate has no records: not written
    const QByteArray written = ProgramFolder::readBytes(folder.tmp(SecAlternate));
    QVERIFY(written.contains(alternateLine("alt2", "second")));
    QVERIFY(!written.contains("NEW_ALT"));
}

// An identifier typed too long is cut before it is listed or looked up: its
// entry, or the same text typed again, finds the alternate with its records.
void TestAlternate::longIdentifierNamesOneAlternate()
{
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, QByteArray());
    addRecord(form, QStringLiteral("ABCDEFGHIJK"), 2, QStringLiteral("R1"));
    activate(form);
    chooseAndClick(form, 1, QStringLiteral("OTHER"), 2);
    QCOMPARE(listed(form, 1), (QStringList{"ABCDEFGHIJ", "OTHER"}));

    combo(form, 1)->setFocus(Qt::MouseFocusReason);
    combo(form, 1)->setCurrentIndex(0);
    box(form, 2)->setFocus(Qt::MouseFocusReason);
    QCOMPARE(form->ShownAlternate(), 1);
    QCOMPARE(entries(list(form, 2)), QStringList{"R1"});

    chooseAndClick(form, 1, QStringLiteral("OTHER"), 2);
    chooseAndClick(form, 1, QStringLiteral("ABCDEFGHIJK"), 2);
    QCOMPARE(form->ShownAlternate(), 1);
    QCOMPARE(form->AltCount(), 2);
    QCOMPARE(combo(form, 1)->currentText(), QString("ABCDEFGHIJ"));
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecAlternate)),
             file({"ALTERNATE ANALYSIS:", alternateLine("ABCDEFGHIJ"), Reaches, reachLine("R1"), ""}));
}

void TestAlternate::keysAndDescriptionCheck()
{
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    enterBox(form, 2, QStringLiteral("typed too soon"), combo(form, 1));
    QCOMPARE(color(form, 2), Colors::Red);

    combo(form, 1)->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(combo(form, 1), Qt::Key_Return); // empty: stays
    QCOMPARE(focused(), combo(form, 1)->lineEdit() ? static_cast<QWidget *>(combo(form, 1)) : nullptr);
    QTest::keyClicks(combo(form, 1), QStringLiteral("ALT3"));
    QTest::keyClick(combo(form, 1), Qt::Key_Return);
    QCOMPARE(focused(), box(form, 2));
    QCOMPARE(form->ShownAlternate(), 3);
    QCOMPARE(color(form, 2), Colors::White);
    QTest::keyClicks(box(form, 2), QString(80, QLatin1Char('d')));
    QCOMPARE(box(form, 2)->text().size(), 70);
    enter(form, 2);
    QCOMPARE(focused(), static_cast<QWidget *>(combo(form, 1)));
    QCOMPARE(combo(form, 1)->currentText(), QString("ALT3")); // mirrors the accepted identifier
}

void TestAlternate::keysInAWindowNotActive_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::newRow("Tab") << Qt::Key_Tab;
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab;
}

// Qt moves the focus of a window that is not the active one without focus
// events: a field left by a key there is still checked or taken.
void TestAlternate::keysInAWindowNotActive()
{
    QFETCH(Qt::Key, key);
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    QWidget other;
    QVERIFY(activateOther(other, form));

    type(form, 2, QStringLiteral("typed too soon"));
    QTest::keyClick(box(form, 2), key);
    QCOMPARE(color(form, 2), Colors::Red);

    // The second time the list gets the focus with no focus event at all.
    for (const auto &[id, shown, description] : {std::tuple{"ALT3", 3, "third"}, std::tuple{"ALT1", 1, "Widened channel"}}) {
        combo(form, 1)->setFocus(Qt::MouseFocusReason);
        combo(form, 1)->clearEditText();
        QTest::keyClicks(combo(form, 1), QString::fromLatin1(id));
        QTest::keyClick(combo(form, 1), key);
        QCOMPARE(form->ShownAlternate(), shown);
        QCOMPARE(box(form, 2)->text(), QString::fromLatin1(description));
    }
}

void TestAlternate::deletingAlternates()
{
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    {
        DialogScript script; // nothing shown: nothing asked
        click(button(form, "cmdDelCur"));
    }
    chooseAndClick(form, 1, QStringLiteral(" alt2 "), 2);
    {
        DialogScript script;
        script.answer(Dialogs::Answer::No);
        click(button(form, "cmdDelCur"));
        QCOMPARE(script.asked().value(0).text, QString("Delete Current Alternate Data ?"));
        QCOMPARE(script.asked().value(0).title, QString("Alternate Analysis"));
        QCOMPARE(form->AltCount(), 3);
        script.answer(Dialogs::Answer::Yes);
        click(button(form, "cmdDelCur"));
    }
    // The entry typed in other capitals goes too.
    QCOMPARE(listed(form, 1), (QStringList{"ALT1", "ALT3"}));
    QCOMPARE(form->AltCount(), 2);
    QCOMPARE(form->Alternates()[1].Id, QString("ALT3"));
    QCOMPARE(form->Alternates()[1].Reaches.value(0).ReachId().trimmed(), QString("R9"));
    QCOMPARE(form->ShownAlternate(), 0);
    QCOMPARE(box(form, 1)->text(), QString());
    QCOMPARE(combo(form, 1)->currentText(), QString());
    QVERIFY(entries(list(form, 2)).isEmpty());
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecAlternate)),
             file({"ALTERNATE ANALYSIS:", alternateLine("ALT1", "Widened channel"), Reaches, reachLine("R1", "OUTLET"),
                   Areas, subAreaLine("S1", "12."), landLine("Woods", "B", "12"), landLine("Lawns", "A", "3"),
                   alternateLine("ALT3", "third"), Reaches, reachLine("R9"), ""}));
}

// The middle button deletes the entry after asking; the record at its place
// goes, the later ones move up.
void TestAlternate::deletingRecords()
{
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    chooseAndClick(form, 1, QStringLiteral("ALT2"), 2);
    QListWidget *reaches = list(form, 2);
    const auto act = [&] { clickEntry(reaches, 1, Qt::MiddleButton); };
    DialogScript script;
    script.answer(Dialogs::Answer::No);
    act();
    QCOMPARE(script.asked().value(0).text, QString("Delete R2 from Current Alternate ?"));
    QCOMPARE(form->Alternates()[1].Reaches.size(), 3);
    script.answer(Dialogs::Answer::Yes);
    act();
    QCOMPARE(entries(reaches), (QStringList{"R1", "R3"}));
    QCOMPARE(form->Alternates()[1].Reaches[1].ReachId().trimmed(), QString("R3"));
    QCOMPARE(form->Alternates()[0].Reaches.size(), 1); // other alternates untouched
    QCOMPARE(script.pending(), 0);
}

// A click opens the reach window on the alternate shown, whatever
// CurrentAlternate became meanwhile; its Accept hands the records back to
// this window, and only this window's Accept writes them.
void TestAlternate::recordWindowOnShownAlternate()
{
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    chooseAndClick(form, 1, QStringLiteral("ALT2"), 2);
    CurrentAlternate = 0; // the section list opened another window
    clickEntry(list(form, 2), 2);
    QCOMPARE(form->AltItem, 3);
    QCOMPARE(CurrentAlternate, 2);
    auto *reachWindow = qobject_cast<frmReaches *>(Forms::get(QStringLiteral("frmReaches")));
    QVERIFY(reachWindow->isVisible());
    QCOMPARE(reachWindow->EditedAlternate(), 2);
    QCOMPARE(combo(reachWindow, 1)->currentText().trimmed(), QString("R3"));
    QVERIFY(list(form, 2)->selectedItems().isEmpty());
    activate(reachWindow);
    enterBox(reachWindow, 5, QStringLiteral("300"), combo(reachWindow, 1));
    choose(reachWindow, 1, QStringLiteral("R4"));
    accept(reachWindow);
    QVERIFY(!reachWindow->isVisible());
    QCOMPARE(reachWindow->windowModality(), Qt::NonModal);
    QCOMPARE(entries(list(form, 2)), (QStringList{"R1", "R2", "R3", "R4"}));
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecAlternate)), ThreeAlternates);

    // A click beside the entries opens the window for a new record.
    clickEntry(list(form, 2), 99);
    QCOMPARE(form->AltItem, 0);
    QCOMPARE(combo(reachWindow, 1)->currentText(), QString());
    cancel(reachWindow);

    accept(form);
    const QByteArray written = ProgramFolder::readBytes(folder.tmp(SecAlternate));
    QVERIFY(written.contains(at({{11, "R3"}, {51, "300."}}, 76) + "\r\n" + reachLine("R4") + "\r\n" + Areas));
    QVERIFY(written.startsWith(file({"ALTERNATE ANALYSIS:", alternateLine("ALT1", "Widened channel"), Reaches,
                                     reachLine("R1", "OUTLET")})));
}

// While a record window opened from here is open, this window cannot change
// the alternate, delete, accept or close under it.
void TestAlternate::recordWindowIsModal()
{
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    chooseAndClick(form, 1, QStringLiteral("ALT1"), 2);
    clickEntry(list(form, 1), 0);
    QvForm *subAreaWindow = Forms::get(QStringLiteral("frmSubArea"));
    QVERIFY(subAreaWindow->isVisible());
    QCOMPARE(QApplication::activeModalWidget(), subAreaWindow);
    QCOMPARE(form->RecordWindow(), subAreaWindow);

    DialogScript script; // nothing may be asked
    form->cmdDelCur_Click();
    form->cmdFinished_Click();
    combo(form, 1)->setEditText(QStringLiteral("ALT3"));
    int index = 1;
    form->Cmbinp_LostFocus(index);
    QVERIFY(!form->close());
    QCOMPARE(form->AltCount(), 3);
    QCOMPARE(form->ShownAlternate(), 1);
    QVERIFY(form->isVisible());
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecAlternate)), ThreeAlternates);

    cancel(subAreaWindow);
    QCOMPARE(QApplication::activeModalWidget(), nullptr);
    QCOMPARE(form->RecordWindow(), nullptr);
    QCOMPARE(subAreaWindow->windowModality(), Qt::NonModal);
}

// Each sub-area record holds its own land rows: a sub-area window accepted on
// one alternate leaves every other alternate's records and rows as they were.
void TestAlternate::subAreaRecordsKeepTheirLandRows()
{
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    addRecord(form, QStringLiteral("ALT2"), 1, QStringLiteral("S5"));
    QCOMPARE(entries(list(form, 1)), (QStringList{"S1", "S5"}));
    QCOMPARE(form->Alternates()[1].SubAreas[0].Land.size(), 1);
    QCOMPARE(form->Alternates()[0].SubAreas[0].Land.size(), 2);
    accept(form);
    const QByteArray written = ProgramFolder::readBytes(folder.tmp(SecAlternate));
    QVERIFY(written.contains(file({subAreaLine("S1", "12."), landLine("Woods", "B", "12"),
                                   landLine("Lawns", "A", "3"), alternateLine("ALT2", "second")})));
    QVERIFY(written.contains(file({subAreaLine("S1", "5."), landLine("Pasture", "C", "5"), subAreaLine("S5"),
                                   alternateLine("ALT3", "third")})));
}

void TestAlternate::weightRowsKeptAsLandRows_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QByteArray>("keyword");
    QTest::newRow("capitals") << 21 << QByteArray("WEIGHT CN");
    QTest::newRow("small letters, one column in") << 22 << QByteArray("weight cn");
}

// A WEIGHT CN row is a land row, as the Sub-Area section reads it: an
// alternate chosen and accepted unchanged keeps it, as a LAND AREA row.
void TestAlternate::weightRowsKeptAsLandRows()
{
    QFETCH(int, column);
    QFETCH(QByteArray, keyword);
    ProgramFolder folder;
    const auto stored = [](const QByteArray &woods) {
        return file({"ALTERNATE ANALYSIS:", alternateLine("ALT1"), Areas, subAreaLine("SA1"), woods,
                     landLine("Open Space (Good)", "A", "3"), ""});
    };
    frmAlternate *form = openOn(folder, stored(at({{column, keyword}, {31, "Woods (Good)"}, {66, "B"}, {71, "12."}}, 80)));
    chooseAndClick(form, 1, QStringLiteral("ALT1"), 2);
    QCOMPARE(form->ShownAlternate(), 1);
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecAlternate)), stored(landLine("Woods (Good)", "B", "12.")));
}

void TestAlternate::noChangesAsksBeforeDroppingHandedBackRecords_data()
{
    QTest::addColumn<QString>("handedBack"); // what the record windows handed back before closing
    QTest::addColumn<bool>("closeBox");      // else "No Changes"
    QTest::addColumn<QString>("answers");    // empty: nothing is asked
    QTest::addColumn<QString>("askedAbout"); // the windows the question names
    const QString reach = QStringLiteral("\"Stream Reach\"");
    const QString subArea = QStringLiteral("\"Sub-Area\"");
    QTest::newRow("reach, No Changes, Cancel") << "reach" << false << "cancel" << reach;
    QTest::newRow("reach, close box, Cancel") << "reach" << true << "cancel" << reach;
    QTest::newRow("reach, No Changes, No") << "reach" << false << "no" << reach;
    QTest::newRow("reach, close box, Yes") << "reach" << true << "yes" << reach;
    QTest::newRow("sub-area, No Changes, Yes") << "sub-area" << false << "yes" << subArea;
    QTest::newRow("sub-area, close box, No") << "sub-area" << true << "no" << subArea;
    QTest::newRow("sub-area, No Changes, Cancel") << "sub-area" << false << "cancel" << subArea;
    QTest::newRow("both, close box, No") << "both" << true << "no" << subArea + " and " + reach;
    QTest::newRow("both, No Changes, Yes") << "both" << false << "yes" << subArea + " and " + reach;
    // Without a change handed back No Changes drops what it holds, as ever.
    QTest::newRow("reach handed back as it was, No Changes") << "reach as it was" << false << "" << "";
    QTest::newRow("reach handed back as it was, close box") << "reach as it was" << true << "" << "";
    QTest::newRow("description typed, No Changes") << "description" << false << "" << "";
    // Yes is Accept: a record it refuses keeps the window open.
    QTest::newRow("No Changes, Yes, refused") << "reach named like a block" << false << "yes,ok" << reach;
    QTest::newRow("close box, Yes, refused") << "reach named like a block" << true << "yes,ok" << reach;
    QTest::newRow("No Changes, Yes, write fails") << "reach, unwritable" << false << "yes,ok" << reach;
}

// Records a reach or sub-area window handed back at its Accept are dropped
// by "No Changes" or the close box only when the user says so: Cancel keeps
// the window with them, Yes accepts them as Accept does.
void TestAlternate::noChangesAsksBeforeDroppingHandedBackRecords()
{
    QFETCH(QString, handedBack);
    QFETCH(bool, closeBox);
    QFETCH(QString, answers);
    QFETCH(QString, askedAbout);
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    QByteArrayList added;
    if (handedBack == QLatin1String("sub-area") || handedBack == QLatin1String("both")) {
        addRecord(form, QStringLiteral("ALT3"), 1, QStringLiteral("S5"));
        added << subAreaLine("S5");
        activate(form);
    }
    if (handedBack.startsWith(QLatin1String("reach,")) || handedBack == QLatin1String("reach")
        || handedBack == QLatin1String("both")) {
        addRecord(form, QStringLiteral("ALT3"), 2, QStringLiteral("R10"));
        added << reachLine("R10");
    } else if (handedBack == QLatin1String("reach named like a block")) {
        addRecord(form, QStringLiteral("ALT3"), 2, QStringLiteral("areas"));
    } else if (handedBack == QLatin1String("reach as it was")) {
        chooseAndClick(form, 1, QStringLiteral("ALT3"), 2);
        clickEntry(list(form, 2), 0);
        accept(Forms::get(QStringLiteral("frmReaches")));
    } else if (handedBack == QLatin1String("description")) {
        chooseAndClick(form, 1, QStringLiteral("ALT3"), 2);
        retype(form, 2, QStringLiteral("typed"));
    }
    const bool unwritable = handedBack == QLatin1String("reach, unwritable");
    if (unwritable) {
        QFile::remove(folder.tmp(SecAlternate));
        QDir().mkpath(folder.tmp(SecAlternate)); // a folder where the working file should be
    }
    activate(form);
    const QStringList reaches = entries(list(form, 2));
    const QStringList subAreas = entries(list(form, 1));
    DataChanged = false;

    QList<Dialogs::Request> asked;
    closeAnsweringAboutReturned(form, closeBox, answers, QStringLiteral("Alternate Anaylsis"),
                                QStringLiteral("Alternate Analysis"), askedAbout, asked);
    if (QTest::currentTestFailed())
        return;
    const bool refused = answers == QLatin1String("yes,ok");
    if (refused)
        QVERIFY(asked.value(1).text.startsWith(unwritable ? QStringLiteral("The working file ")
                                                                   : QStringLiteral("Reach areas of alternate ALT3")));
    const bool cancelled = answers == QLatin1String("cancel");
    QCOMPARE(form->isLoaded(), cancelled || refused);
    QCOMPARE(form->isVisible(), cancelled || refused);
    if (form->isLoaded()) {
        // Kept as it was: the same alternate shown with the same records.
        QCOMPARE(form->ShownAlternate(), 3);
        QCOMPARE(entries(list(form, 2)), reaches);
        QCOMPARE(entries(list(form, 1)), subAreas);
    }
    if (unwritable) {
        QVERIFY(!DataChanged);
        return;
    }
    if (cancelled) {
        accept(form);
        QVERIFY(!form->isVisible());
    }
    const bool kept = cancelled || answers == QLatin1String("yes");
    const QByteArray written = ProgramFolder::readBytes(folder.tmp(SecAlternate));
    if (kept) {
        for (const QByteArray &line : added)
            QVERIFY(written.contains("\r\n" + line + "\r\n"));
    } else {
        QCOMPARE(written, ThreeAlternates);
    }
    QCOMPARE(DataChanged, kept);
    if (form->isLoaded())
        form->unload();
    // Dropped, the records are not there when the window opens again.
    form = alternate(open(Name));
    chooseAndClick(form, 1, QStringLiteral("ALT3"), 2);
    QCOMPARE(entries(list(form, 2)), kept ? reaches : QStringList{"R9"});
    QCOMPARE(entries(list(form, 1)), kept ? subAreas : QStringList());
}

// A record that holds nothing but AREAS or REACHES would be written as a
// block line: Accept says which and keeps the window open.
void TestAlternate::recordOnlyNamedLikeABlockIsRefused()
{
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    addRecord(form, QStringLiteral("ALT3"), 2, QStringLiteral("areas"));
    DataChanged = false;
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    accept(form);
    QVERIFY(script.asked().value(0).text.startsWith(QStringLiteral("Reach areas of alternate ALT3")));
    QVERIFY(form->isVisible());
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecAlternate)), ThreeAlternates);
    QVERIFY(!DataChanged);
}

void TestAlternate::valueWithoutItsLinesFirstField_data()
{
    QTest::addColumn<int>("list");           // 1: a sub-area's flow segment, 2: a reach's split flow
    QTest::addColumn<int>("typed");          // the field given a value alone
    QTest::addColumn<int>("first");          // the line's first field, given afterwards
    QTest::addColumn<QString>("message");    // of the record window's Accept
    QTest::addColumn<QByteArray>("written"); // the line once the first field is given
    QTest::newRow("split flow")
        << 2 << 16 << 14
        << "Reach R1 - Split Flow Reach Identifier: blank, while the split flow holds other values, which an "
           "alternate keeps only with it. Give it, or clear them."
        << at({{21, "SPLIT FLOW"}, {31, "R2"}, {51, "10."}}, 80);
    QTest::newRow("sheet flow")
        << 1 << 13 << 12
        << "Sub-Area S1 - Sheet Length: blank, while the sheet flow holds other values, which an alternate keeps "
           "only with it. Give it, or clear them."
        << at({{21, "SHEET"}, {31, "100."}, {41, ".01"}}, 70);
    QTest::newRow("shallow concentrated flow")
        << 1 << 17 << 16
        << "Sub-Area S1 - Shallow Concentrated Length: blank, while the shallow concentrated flow holds other "
           "values, which an alternate keeps only with it. Give it, or clear them."
        << at({{21, "SHALLOW"}, {31, "100."}, {41, ".01"}}, 70);
}

// An alternate writes a split flow or a flow segment only with its first
// field: a value typed without it is refused at the record window's Accept,
// which names the field, rather than dropped when the alternate is written.
void TestAlternate::valueWithoutItsLinesFirstField()
{
    QFETCH(int, list);
    QFETCH(int, typed);
    QFETCH(int, first);
    QFETCH(QString, message);
    QFETCH(QByteArray, written);
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    chooseAndClick(form, 1, QStringLiteral("ALT1"), 2);
    clickEntry(alternate(form)->lstDisp(list), 0);
    QvForm *record = Forms::get(QString::fromLatin1(list == 1 ? "frmSubArea" : "frmReaches"));
    activate(record);
    // A sub-area's segments are typed in its time-of-concentration details.
    const auto enterValue = [&](int n, const QString &text) {
        if (list == 2) {
            if (n == 14)
                choose(record, n, text);
            else
                enterBox(record, n, text, box(record, 5));
            return;
        }
        click(button(record, "cmdSub_1"));
        QvForm *tc = Forms::get(QStringLiteral("frmTc"));
        QVERIFY(tc->isLoaded());
        activate(tc);
        retype(tc, n, text);
        enter(tc, n);
        click(button(tc, "cmdFinished"));
        QVERIFY(!tc->isLoaded());
        activate(record);
    };
    enterValue(typed, first == 14 ? QStringLiteral("10") : QStringLiteral(".01"));
    {
        DialogScript script;
        script.answer(Dialogs::Answer::OK);
        accept(record);
        QCOMPARE(script.messages(), QStringList{message});
    }
    QVERIFY(record->isVisible());
    if (list == 2) {
        QCOMPARE(focused(), static_cast<QWidget *>(combo(record, first)));
        QCOMPARE(comboColor(record, first), Colors::Red);
    } else {
        QCOMPARE(focused(), static_cast<QWidget *>(button(record, "cmdSub_1")));
    }

    enterValue(first, first == 14 ? QStringLiteral("R2") : QStringLiteral("100"));
    accept(record);
    QVERIFY(!record->isVisible());
    accept(form);
    QVERIFY(ProgramFolder::readBytes(folder.tmp(SecAlternate)).contains("\r\n" + written + "\r\n"));
}

void TestAlternate::failedWriteKeepsWindow()
{
    ProgramFolder folder;
    frmAlternate *form = openOn(folder, ThreeAlternates);
    chooseAndClick(form, 1, QStringLiteral("ALT1"), 2);
    QFile::remove(folder.tmp(SecAlternate));
    QDir().mkpath(folder.tmp(SecAlternate)); // a folder where the working file should be
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    accept(form);
    QVERIFY(script.asked().value(0).text.contains(folder.tmp(SecAlternate)));
    QCOMPARE(script.asked().value(0).title, QString("Alternate Analysis"));
    QVERIFY(form->isVisible());
    QCOMPARE(form->AltCount(), 3);
    QCOMPARE(box(form, 2)->text(), QString("Widened channel"));
    QVERIFY(!DataChanged);
}

void TestAlternate::help()
{
    ProgramFolder folder;
    folder.installTools();
    InitProjectState(folder.path());
    frmAlternate *form = openOn(folder, ThreeAlternates);
    QCOMPARE(Help_Stuff::FormHelpKey, QString("AA"));
    // Coming back to the window leaves the key of the window loaded since.
    Help_Stuff::FormHelpKey = QStringLiteral("SA");
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(form, &activate);
    QCOMPARE(Help_Stuff::FormHelpKey, QString("SA"));
    click(label(form, QStringLiteral("lblInput_2")));
    QVERIFY(form->txtHelp()->isVisible());
    QVERIFY(form->txtHelp()->toPlainText().contains(QStringLiteral("Alternate Description")));
    click(label(form, QStringLiteral("lblHeader")));
    QVERIFY(form->txtHelp()->toPlainText().contains(QStringLiteral("Named variants of the watershed")));
    QCOMPARE(Help_Stuff::FormHelpKey, QString("AA"));
}

QTEST_MAIN(TestAlternate)
#include "tst_alternate.moc"
