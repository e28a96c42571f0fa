// The sub-area window: choosing and creating sub-areas, the field checks and
// codes, the detail state, the hand-over to the land-use and
// time-of-concentration windows, deleting, the working file it writes, and
// its alternate mode.
#include "ComboMouse.h"
#include "DialogScript.h"
#include "NetworkDriver.h"
#include "NetworkRecords.h"

#include "core/logic/Editglob.h"
#include "sections/common/SubAreaDetail.h"
#include "sections/network/frmSubArea.h"

#include <QDir>
#include <QLayout>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QPushButton>

using namespace NetworkDriver;
using NetworkRecords::land;
using NetworkRecords::subArea;
using namespace Editglob;

namespace {
// The registered name under which the sub-area window is opened by `open` and `openOn` and fetched
// without opening by `Forms::get`.
const QString Name = QStringLiteral("frmSubArea");
// `leftJustified` pads the heading with spaces to 40 characters and never cuts it. `section` puts
// it before the records in every stored or expected section.
const QByteArray Header = QByteArray("SUB-AREA:").leftJustified(40);

// Stands in for the land-use and time-of-concentration windows: it keeps the
// request it was opened on.
class FakeDetail : public QvForm, public SubAreaDetailWindow
{
public:
    // Nothing is shown. The request is kept with its owner and the opening is counted. A test can
    // then compare `opened` before and after a click, and call the kept request's `OnReturn`
    // itself, as though the user had pressed Return in the real window.
    void OpenOn(QWidget *owner, const SubAreaDetailRequest &request) override
    {
        lastOwner = owner;
        last = request;
        ++opened;
    }
    // Overwritten by each opening, so after several clicks only the latest owner and request are
    // seen.
    QWidget *lastOwner = nullptr;
    SubAreaDetailRequest last;
    int opened = 0;

protected:
    void buildControls(QWidget *) override {}
};

// `dynamic_cast` yields null if anything but a `FakeDetail` is registered under the name. These
// helpers therefore rely on `initTestCase` having registered the fakes first.
FakeDetail *landUse() { return dynamic_cast<FakeDetail *>(Forms::get(QStringLiteral("frmLandUse"))); }
FakeDetail *tc() { return dynamic_cast<FakeDetail *>(Forms::get(QStringLiteral("frmTc"))); }

// Builds the bytes of a whole section: heading, CRLF, the records joined by `file`, and a closing
// CRLF. The same shape serves as stored input and as the expected output of Accept.
QByteArray section(std::initializer_list<QByteArray> records) { return Header + "\r\n" + file(records) + "\r\n"; }

// A sub-area line with every value filled in and two code letters. In `Three` it is followed by
// two land rows, so it has both its own area and curve number and land-use details.
const QByteArray SA1 = at({{11, "SA1"}, {21, "R1"}, {31, "G1"}, {41, "640."}, {51, "75."}, {61, ".5"}, {71, "YN"}}, 75);
// Holds an area but no curve number or Tc. The `Sheet2` flow segment that follows in `Three`
// belongs to it.
const QByteArray SA2 = at({{11, "SA2"}, {21, "R1"}, {41, "12.5"}}, 75);
// Holds an identifier and a destination only: no values and no details. This is the case in which
// both detail buttons are offered.
const QByteArray SA3 = at({{11, "SA3"}, {21, "OUTLET"}}, 75);
// A flow-segment line with no identifier of its own. It belongs to the sub-area line before it,
// which in `Three` is SA2.
const QByteArray Sheet2 = at({{21, "SHEET"}, {31, "100."}, {41, ".01"}, {61, "F"}}, 70);
// The base data most tests open on: SA1 with two land rows, SA2 with one segment, and SA3 bare.
// Rows and segments follow the sub-area they belong to.
const QByteArray Three = section({SA1, landLine("Woods", "B", "400."), landLine("Pasture", "C", "240."), SA2, Sheet2, SA3});

// `qobject_cast` gives null for any widget that is not an `frmSubArea`, which is how
// `opensOnBaseData` checks that the right window came up.
frmSubArea *subAreas(QWidget *form) { return qobject_cast<frmSubArea *>(form); }

// The stored bytes become the working section file, so a later `readBytes` of
// `folder.tmp(SecSubArea)` shows whether Accept wrote anything. `landUseDetails` relies on it
// still equalling `Three` before Accept.
QWidget *openOn(const ProgramFolder &folder, const QByteArray &stored)
{
    return openOnFile(folder, Name, SecSubArea, stored);
}

// Keeps the order of the records, so comparing the result also checks the order in which records
// were handed over.
QStringList ids(const QList<SubAreaRecord> &records)
{
    QStringList out;
    for (const SubAreaRecord &r : records)
        out << r.SubAreaId();
    return out;
}
} // namespace

class TestSubArea : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Forms::registerForm(QStringLiteral("frmLandUse"), [] { return new FakeDetail; });
        Forms::registerForm(QStringLiteral("frmTc"), [] { return new FakeDetail; });
    }
    void cleanupTestCase() { deleteWindows(); }
    // Closing the sub-area window after each test function makes the next one start from a fresh
    // opening, not from state a previous test left behind.
    void cleanup() { closeWindows({"frmSubArea"}); }
    void opensOnBaseData();
    void acceptAsLoaded_data();
    void acceptAsLoaded();
    void chooseAndCreate();
    void fieldChecks_data();
    void fieldChecks();
    void detailState();
    void valuesBesideDetailsCanBeCleared();
    void controlsKeepTheirPlaces();
    void landUseDetails();
    void landUseNamesWrittenAsMatched_data();
    void landUseNamesWrittenAsMatched();
    void tcDetails();
    void detailWindowsTakeTheWindowsMode();
    void detailReturnAfterClose();
    void returnedDetailsAskBeforeTheyAreDropped_data();
    void returnedDetailsAskBeforeTheyAreDropped();
    void deleting();
    void unknownCodeKeepsItsLetter();
    void alternateMode();
    void failedWriteKeepsWindow();
    void fieldWidths();
    void help();
};

void TestSubArea::opensOnBaseData()
{
    ProgramFolder folder;
    // A storm section naming group G7 is written before the window opens. The test then expects G7
    // among the third combo's entries, so that list is filled from the storm section and not only
    // from the sub-area records.
    ProgramFolder::writeBytes(folder.tmp(SecStorm), QByteArray("STORM ANALYSIS:").leftJustified(40) + "\r\n"
                                                        + at({{11, "S1"}, {21, "G7"}}, 80) + "\r\n");
    SetFileName(folder.file("basin.inp"));
    QWidget *form = openOn(folder, Three);
    QVERIFY(subAreas(form));
    // The title joins a fixed text, with three blanks after "Sub-Area", to the current file name
    // set just before.
    QCOMPARE(form->windowTitle(), "Sub-Area   Current File - " + folder.file("basin.inp"));
    QCOMPARE(combo(form, 1)->currentText(), QString());
    // No identifier is chosen on opening, and the list holds the stored sub-areas in file order.
    QCOMPARE(listed(form, 1), (QStringList{"SA1", "SA2", "SA3"}));
    QVERIFY(listed(form, 3).contains(QStringLiteral("G7")));
    // With no sub-area chosen, neither detail button is offered, and the alternate label
    // `lblStatic_1` stays hidden in base mode.
    QVERIFY(!shown(form, QStringLiteral("cmdSub_0")) && !shown(form, QStringLiteral("cmdSub_1")));
    QVERIFY(!shown(form, QStringLiteral("lblStatic_1")));
}

void TestSubArea::acceptAsLoaded_data()
{
    // Each row pairs stored bytes with the bytes Accept must write when nothing is touched.
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("every line kind") << Three << Three;
    // A lower-case "weight cn" line is read as a land row and written back in the land-row form,
    // with its area "3" written as "3.".
    QTest::newRow("WEIGHT CN read as a land row")
        << (Header + "\r\n" + SA3 + "\r\n" + at({{21, "weight cn"}, {31, "Woods"}, {66, "B"}, {71, "3"}}))
        << section({SA3, landLine("Woods", "B", "3.")});
    // Letters that match no option are written back exactly as stored. "QyZ" comes out as "QyZ".
    QTest::newRow("code letters the window cannot show") << section({at({{11, "SA1"}, {71, "QyZ"}}, 75)})
                                                         << section({at({{11, "SA1"}, {71, "QyZ"}}, 75)});
    QTest::newRow("empty file") << QByteArray() << QByteArray();
}

void TestSubArea::acceptAsLoaded()
{
    QFETCH(QByteArray, stored);
    QFETCH(QByteArray, written);
    ProgramFolder folder;
    // `DataChanged` is expected after Accept even where the bytes written equal those stored.
    QCOMPARE(EntryDriver::acceptAsLoaded(folder, Name, SecSubArea, stored), written);
    QVERIFY(DataChanged);
}

// Identifiers are found without regard to case; a new one starts empty with
// every code blank and no land rows.
void TestSubArea::chooseAndCreate()
{
    ProgramFolder folder;
    QWidget *form = openOn(folder, Three);
    // An identifier of blanks names nothing, so no record is added and the count stays at three.
    choose(form, 1, QStringLiteral("   ")); // names no sub-area
    QCOMPARE(subAreas(form)->records().ItemCount, 3);
    // Picked with the mouse in the drop-down: taken as the focus goes on.
    QVERIFY(ComboMouse::Pick(combo(form, 1), 0));
    // The mouse pick is only taken when the focus moves on, so the area box shows SA1's "640."
    // only after it is clicked.
    QTest::mouseClick(box(form, 4), Qt::LeftButton);
    QCOMPARE(box(form, 4)->text(), QString("640."));
    // "sa2" finds SA2 regardless of case. It loads SA2's values and adds no second entry to the
    // list.
    choose(form, 1, QStringLiteral("sa2"));
    QCOMPARE(combo(form, 2)->currentText(), QString("R1"));
    QCOMPARE(box(form, 4)->text(), QString("12.5"));
    QCOMPARE(listed(form, 1), (QStringList{"SA1", "SA2", "SA3"}));
    chooseAndClick(form, 3, QStringLiteral("G2"), 4);
    QCOMPARE(color(form, 3), Colors::Cyan);
    // Options come in groups of three, numbered 3g+1 to 3g+3, and group g writes the letter at
    // column 71+g. Option 7 is the first button of group 2, so SA2 is written with "  Y": two
    // blanks, then Y.
    clickOption(form, 7); // peak summary Yes
    opt(form, QStringLiteral("opt1"), 4)->setFocus(); // an option hands the focus on
    QCOMPARE(focused(), combo(form, 1));
    choose(form, 1, QStringLiteral("SA4"));
    QCOMPARE(combo(form, 2)->currentText(), QString());
    QCOMPARE(box(form, 4)->text(), QString());
    for (int g = 0; g < 5; ++g)
        QVERIFY(opt(form, QStringLiteral("opt1"), 3 * g + 3)->isChecked());
    QVERIFY(shown(form, QStringLiteral("txtinp_4")) && shown(form, QStringLiteral("cmdSub_0")));
    QTest::keyClick(combo(form, 2), Qt::Key_Return);
    // Pressing Return on a blank second combo shows that its list offers exactly one empty entry,
    // not one per blank record.
    QCOMPARE(listed(form, 2).count(QString()), 1); // a combo left blank offers an empty entry, once
    QTest::keyClicks(combo(form, 2), QStringLiteral("R9"));
    QTest::keyClick(combo(form, 2), Qt::Key_Return);
    QCOMPARE(focused(), combo(form, 3));
    // Each value is entered with Enter and shown cyan once it passes its check. Enter moves the
    // focus to the next box.
    for (const auto &[n, text] : {std::pair{4, "2"}, {5, "80"}, {6, ".25"}}) {
        retype(form, n, QString::fromLatin1(text));
        enter(form, n);
        QCOMPARE(color(form, n), Colors::Cyan);
    }
    // After the last box, Enter goes round to the identifier combo instead of leaving the form.
    QCOMPARE(focused(), combo(form, 1)); // Enter goes round to the identifier
    accept(form);
    // SA2 keeps its segment and gains G2 and its code letter. The new SA4 is added at the end,
    // with its typed "2" and "80" written as "2." and "80.", and ".25" unchanged.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)),
             section({SA1, landLine("Woods", "B", "400."), landLine("Pasture", "C", "240."),
                      at({{11, "SA2"}, {21, "R1"}, {31, "G2"}, {41, "12.5"}, {71, "  Y"}}, 75), Sheet2, SA3,
                      at({{11, "SA4"}, {21, "R9"}, {41, "2."}, {51, "80."}, {61, ".25"}}, 75)}));
}

void TestSubArea::fieldChecks_data()
{
    // `expected` is a `Colors` value: cyan means accepted, red means refused, and white means left
    // unchecked.
    QTest::addColumn<QString>("id"); // chosen first; empty: none
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    // The area must be above 0, so any positive value such as 0.01 passes.
    QTest::newRow("area above 0") << "SA3" << 4 << "0.01" << Colors::Cyan;
    QTest::newRow("area 0") << "SA3" << 4 << "0" << Colors::Red;
    // "1,5" is refused: a comma is not taken as a decimal point.
    QTest::newRow("area not a number") << "SA3" << 4 << "1,5" << Colors::Red;
    // The curve number passes from 30 to 100, both ends included. The rows at 29.9 and 101 sit
    // just outside that range.
    QTest::newRow("curve number 30") << "SA3" << 5 << "30" << Colors::Cyan;
    QTest::newRow("curve number 100") << "SA3" << 5 << "100" << Colors::Cyan;
    QTest::newRow("curve number 29.9") << "SA3" << 5 << "29.9" << Colors::Red;
    QTest::newRow("curve number 101") << "SA3" << 5 << "101" << Colors::Red;
    QTest::newRow("time of concentration below 0") << "SA3" << 6 << "-.5" << Colors::Red;
    // Blanks are not checked at all, so the box keeps its white colour instead of turning cyan or
    // red.
    QTest::newRow("blank is not tested") << "SA3" << 6 << "  " << Colors::White;
    // An area typed before any identifier is chosen is refused, since there is no sub-area to hold
    // it.
    QTest::newRow("area before any sub-area") << "" << 4 << "5" << Colors::Red;
}

void TestSubArea::fieldChecks()
{
    QFETCH(QString, id);
    QFETCH(int, field);
    QFETCH(QString, text);
    QFETCH(int, expected);
    ProgramFolder folder;
    QWidget *form = openOn(folder, Three);
    if (!id.isEmpty())
        choose(form, 1, id);
    retype(form, field, text);
    // Tab moves the focus off the box, which is what runs its check and sets the colour.
    QTest::keyClick(box(form, field), Qt::Key_Tab);
    QCOMPARE(color(form, field), expected);
}

void TestSubArea::detailState()
{
    ProgramFolder folder;
    QWidget *form = openOn(folder, Three);
    // SA1 keeps its area and curve boxes in sight because they hold values, even though it has
    // land rows. Its Tc of .5 hides the Tc button.
    choose(form, 1, QStringLiteral("SA1")); // land rows, and an area and CN of its own
    for (const char *name : {"txtinp_4", "txtinp_5", "lblInput_4", "lblInput_5", "lblInUnit_4"})
        QVERIFY2(shown(form, QString::fromLatin1(name)), name);
    QVERIFY(shown(form, QStringLiteral("cmdSub_0")));
    QVERIFY(shown(form, QStringLiteral("txtinp_6")) && !shown(form, QStringLiteral("cmdSub_1")));
    // SA2 holds an area and no land rows, so the land-use button hides. Its segment hides the Tc
    // box and labels, and the Tc button is offered instead.
    choose(form, 1, QStringLiteral("SA2")); // a SHEET line, a drainage area
    QVERIFY(shown(form, QStringLiteral("txtinp_4")) && !shown(form, QStringLiteral("cmdSub_0")));
    for (const char *name : {"txtinp_6", "lblInput_6", "lblInUnit_6"})
        QVERIFY2(!shown(form, QString::fromLatin1(name)), name);
    QVERIFY(shown(form, QStringLiteral("cmdSub_1")));
    // A new identifier shows every box and both buttons, whatever the previously shown sub-area
    // had hidden.
    choose(form, 1, QStringLiteral("SA9")); // new: boxes shown whatever SA2 had
    QVERIFY(shown(form, QStringLiteral("txtinp_6")) && shown(form, QStringLiteral("cmdSub_1")));
    choose(form, 1, QStringLiteral("SA1"));
    choose(form, 1, QStringLiteral("SA8"));
    QVERIFY(shown(form, QStringLiteral("txtinp_4")) && shown(form, QStringLiteral("cmdSub_0")));
    // SA3 has neither values nor details, so both buttons are offered.
    choose(form, 1, QStringLiteral("SA3")); // nothing yet
    QVERIFY(shown(form, QStringLiteral("cmdSub_0")) && shown(form, QStringLiteral("cmdSub_1")));
    // Entering an area with Tab hides the land-use button at once and moves the focus to the
    // curve-number box.
    retype(form, 4, QStringLiteral("3"));
    QTest::keyClick(box(form, 4), Qt::Key_Tab);
    QVERIFY(!shown(form, QStringLiteral("cmdSub_0")));
    QCOMPARE(focused(), box(form, 5));
}

// As a file written elsewhere may hold them: a drainage area, curve number
// and Tc beside land rows and a flow segment. Each box stays in sight while
// it holds a value; cleared, it gives way to the details.
void TestSubArea::valuesBesideDetailsCanBeCleared()
{
    ProgramFolder folder;
    // N1 holds area, curve number and Tc, and later has both a segment and a land row. Everything
    // shows, including both detail buttons.
    const QByteArray both = at({{11, "N1"}, {21, "R1"}, {41, "1.25"}, {51, "78."}, {61, "1.1"}}, 75);
    const QByteArray woods = landLine("Woods", "B", "1.25");
    // The land row comes after the segment and still belongs to N1. It is written back in that
    // same place.
    QWidget *form = openOn(folder, section({both, Sheet2, woods}));
    choose(form, 1, QStringLiteral("N1"));
    for (const char *name : {"txtinp_4", "txtinp_5", "txtinp_6", "lblInput_4", "lblInput_5", "lblInput_6", "lblInUnit_4",
                             "lblInUnit_6", "cmdSub_0", "cmdSub_1"})
        QVERIFY2(shown(form, QString::fromLatin1(name)), name);
    QCOMPARE(box(form, 5)->text(), QStringLiteral("78."));
    QCOMPARE(box(form, 6)->text(), QStringLiteral("1.1"));

    // Clearing the curve number hides its box and label. The area box stays because it still holds
    // 1.25.
    retype(form, 5, QString());
    tab(form, 5);
    QVERIFY(!shown(form, QStringLiteral("txtinp_5")) && !shown(form, QStringLiteral("lblInput_5")));
    QVERIFY(shown(form, QStringLiteral("txtinp_4")));
    // Clearing the Tc hides the whole Tc line, since a segment now stands for it.
    retype(form, 6, QString());
    tab(form, 6);
    for (const char *name : {"txtinp_6", "lblInput_6", "lblInUnit_6"})
        QVERIFY2(!shown(form, QString::fromLatin1(name)), name);
    accept(form);
    // Only the cleared values leave the N1 line. The segment and land row are written back
    // unchanged and in their stored order.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)),
             section({at({{11, "N1"}, {21, "R1"}, {41, "1.25"}}, 75), Sheet2, woods}));
}

// Boxes and detail buttons that hide keep their places, so that the controls
// below stay where the user aims; a taller window gives its spare height to
// no label.
void TestSubArea::controlsKeepTheirPlaces()
{
    ProgramFolder folder;
    QWidget *form = openOn(folder, Three);
    QLayout *layout = static_cast<QMainWindow *>(form)->centralWidget()->layout();
    QWidget *option = opt(form, QStringLiteral("opt1"), 1);
    QWidget *heading = label(form, QStringLiteral("lblHeader"));
    // `activate` applies any layout change left pending by hiding controls, so the measured place
    // is the one the user would see.
    const auto place = [&] {
        layout->activate();
        return QRect(option->mapTo(form, QPoint()), option->size());
    };
    choose(form, 1, QStringLiteral("SA9")); // new: every box and both buttons shown
    const QRect before = place();
    const int headingHeight = heading->height();
    // Even with two controls hidden, the option below keeps its position, and the heading keeps
    // its height.
    choose(form, 1, QStringLiteral("SA2")); // the Tc box and "Land Use Details" hide
    QVERIFY(!shown(form, QStringLiteral("txtinp_6")) && !shown(form, QStringLiteral("cmdSub_0")));
    QCOMPARE(place(), before);
    QCOMPARE(heading->height(), headingHeight);

    // The window is made 200 pixels taller, and neither the option's place nor the heading's
    // height may change.
    form->resize(form->width(), form->height() + 200);
    QCOMPARE(place(), before);
    QCOMPARE(heading->height(), headingHeight);
    // Nor do the field labels grow beside their taller boxes and option groups.
    for (int n = 1; n <= 11; ++n) {
        const QLabel *field = label(form, QStringLiteral("lblInput_") + QString::number(n));
        // Each field label stays at its size-hint height, so none of them takes the spare height.
        QCOMPARE(field->height(), field->sizeHint().height());
    }
}

// Land Use Details: the window gets copies of every sub-area with the boxes
// stored; its return gives back land rows alone, by place, and nothing is
// written before Accept.
void TestSubArea::landUseDetails()
{
    ProgramFolder folder;
    QWidget *form = openOn(folder, Three);
    choose(form, 1, QStringLiteral("SA3"));
    // "2" is typed into SA3's Tc box but not entered. The request still carries it, because the
    // copies are taken from the boxes at the click.
    retype(form, 6, QStringLiteral("2"));
    const int before = landUse()->opened;
    click(button(form, "cmdSub_0"));
    QCOMPARE(landUse()->opened, before + 1);
    const SubAreaDetailRequest request = landUse()->last;
    QCOMPARE(landUse()->lastOwner, form);
    QCOMPARE(ids(request.SubAreas), (QStringList{"SA1", "SA2", "SA3"}));
    // `Current` is the index of the chosen sub-area in `SubAreas`: SA3 is third, so it is 2.
    // `Alternate` is 0 in base mode.
    QCOMPARE(request.Current, 2);
    QCOMPARE(request.Alternate, 0);
    QCOMPARE(request.SubAreas[2].Field[6], QString("2"));
    QCOMPARE(request.SubAreas[0].Land.size(), 2);

    QList<SubAreaRecord> changed = request.SubAreas;
    changed[2].Land = {land("Lawns", "A", "1.5"), land("Woods", "D", "0")};
    changed[2].Field[4] = QStringLiteral("99"); // not the land-use window's to change
    changed[0].Land = {land("Meadow", "B", "640")};
    // Returns are given by index. SA1's rows are replaced and SA3 gets rows, while the Field[4]
    // value of "99" is ignored.
    request.OnReturn({{2, changed[2]}, {0, changed[0]}});
    // Once SA3 has land rows, its empty area and curve boxes hide, and the land-use button stays
    // available.
    for (const char *name : {"txtinp_4", "txtinp_5"})
        QVERIFY2(!shown(form, QString::fromLatin1(name)), name);
    QVERIFY(shown(form, QStringLiteral("cmdSub_0")));
    // The return changes only the window's data: the file and `DataChanged` stay as they were
    // until Accept.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)), Three);
    QVERIFY(!DataChanged);
    accept(form);
    // The land row with area "0" is not written. SA3 keeps the Tc "2." typed before the click, and
    // its Lawns row follows it.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)),
             section({SA1, landLine("Meadow", "B", "640."), SA2, Sheet2,
                      at({{11, "SA3"}, {21, "OUTLET"}, {61, "2."}}, 75), landLine("Lawns", "A", "1.5")}));
}

void TestSubArea::landUseNamesWrittenAsMatched_data()
{
    QTest::addColumn<QString>("name"); // handed back by the land-use window
    QTest::addColumn<bool>("alternate");
    QTest::addColumn<QString>("told"); // empty: written
    QTest::addColumn<QByteArray>("written");
    // Twenty blanks used to pad names on both sides.
    const QString blanks(20, QLatin1Char(' '));
    // A local file may hold a name with blanks around it: written with them,
    // the soil group and the area would leave their columns.
    QTest::newRow("blanks after the name") << "Lot 7" + QString(35, QLatin1Char(' ')) << false << QString()
                                           << landLine("Lot 7", "B", "2.5");
    QTest::newRow("35 characters between blanks") << blanks + QString(35, QLatin1Char('N')) + blanks << false
                                                  << QString() << landLine(QByteArray(35, 'N'), "B", "2.5");
    // One longer has no LAND AREA line: nothing is written or handed back.
    const QString told = "Sub-Area SA3 - Land Use Area Identifier, at most 35 characters: \""
                         + QString(36, QLatin1Char('N')) + "\" is not a valid value.";
    QTest::newRow("36 characters") << blanks + QString(36, QLatin1Char('N')) << false << told << QByteArray();
    QTest::newRow("36 characters, alternate") << QString(36, QLatin1Char('N')) << true << told << QByteArray();
}

void TestSubArea::landUseNamesWrittenAsMatched()
{
    QFETCH(QString, name);
    QFETCH(bool, alternate);
    QFETCH(QString, told);
    QFETCH(QByteArray, written);
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecSubArea), Three);
    QList<SubAreaRecord> handedBack;
    QWidget *form = nullptr;
    if (alternate) {
        SubAreaAlternateRequest request;
        request.Alternate = 2;
        request.AlternateId = QStringLiteral("ALT2");
        // The alternate holds only SA3, which carries the name under test in its one land row. The
        // land-use window is not involved in this branch.
        request.Records = {subArea({{1, "SA3"}, {2, "OUTLET"}}, {LandRow{name, "B", "2.5"}})};
        request.Current = 0;
        request.OnAccept = [&](const QList<SubAreaRecord> &records) { handedBack = records; };
        CurrentAlternate = 2;
        // `Forms::get` fetches the window without opening it. `OpenOnAlternate` then loads the
        // alternate's records and reports whether it took them.
        form = subAreas(Forms::get(Name));
        QVERIFY(subAreas(form)->OpenOnAlternate(request));
        activate(form);
    } else {
        form = openOn(folder, Three);
        choose(form, 1, QStringLiteral("SA3"));
        click(button(form, "cmdSub_0"));
        SubAreaRecord changed = landUse()->last.SubAreas[2];
        changed.Land = {LandRow{name, "B", "2.5"}};
        // The changed copy is handed back through the fake's kept request, as a Return from the
        // land-use window would.
        landUse()->last.OnReturn({{2, changed}});
    }
    DialogScript script;
    if (told.isEmpty()) {
        accept(form);
        // The name is written without its surrounding blanks, and the row goes after SA3 because
        // SA3 is last in the section.
        QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)),
                 section({SA1, landLine("Woods", "B", "400."), landLine("Pasture", "C", "240."), SA2, Sheet2, SA3,
                          written}));
        return;
    }
    // The message box is answered OK. The window must then stay open, write nothing, hand nothing
    // back, keep SA3 chosen, and put the focus on the land-use button.
    script.answer(Dialogs::Answer::OK);
    accept(form);
    QCOMPARE(script.messages(), QStringList{told});
    QVERIFY(form->isVisible() && handedBack.isEmpty());
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)), Three);
    QCOMPARE(combo(form, 1)->currentText(), QStringLiteral("SA3"));
    QCOMPARE(focused(), button(form, "cmdSub_0"));
}

void TestSubArea::tcDetails()
{
    ProgramFolder folder;
    QWidget *form = openOn(folder, Three);
    choose(form, 1, QStringLiteral("SA2"));
    click(button(form, "cmdSub_1"));
    const SubAreaDetailRequest request = tc()->last;
    QCOMPARE(request.Current, 1);
    // Index 1 is SA2 in the request's copies.
    SubAreaRecord sa2 = request.SubAreas[1];
    sa2.Field[1] = QStringLiteral(" sa2"); // not the window's to change
    // Clearing fields 12 to 24 drops the stored sheet segment. Setting only fields 19 and 24 then
    // yields the CHANNEL line written below, with 300. and 2.5.
    for (int f = 12; f <= 24; ++f)
        sa2.Field[size_t(f)].clear();
    sa2.Field[19] = QStringLiteral("300");
    sa2.Field[24] = QStringLiteral("2.5");
    sa2.Field[6] = QStringLiteral("9");      // not the window's to change
    sa2.Land = {land("Woods", "B", "1")};    // neither
    // Only the segment fields are taken from the Tc window's return. The identifier, Tc and land
    // rows given here are ignored.
    request.OnReturn({{1, sa2}});
    QVERIFY(shown(form, QStringLiteral("cmdSub_1")));
    accept(form);
    // SA2's SHEET line is replaced by the CHANNEL line in the same place, and every other line is
    // unchanged.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)),
             section({SA1, landLine("Woods", "B", "400."), landLine("Pasture", "C", "240."), SA2,
                      at({{21, "CHANNEL"}, {31, "300."}, {41, "2.5"}}, 50), SA3}));
}

// A detail window works on the data of the sub-area window that opened it,
// whatever CurrentAlternate says.
void TestSubArea::detailWindowsTakeTheWindowsMode()
{
    ProgramFolder folder;
    QWidget *form = openOn(folder, Three);
    // `CurrentAlternate` is set to another alternate to show that the request ignores it.
    CurrentAlternate = 4;
    // The click handler is called directly because the button is hidden. With no sub-area chosen,
    // `Current` is -1.
    subAreas(form)->cmdSub_Click(0); // the button is hidden until a sub-area is chosen
    QCOMPARE(landUse()->last.Alternate, 0);
    QCOMPARE(landUse()->last.Current, -1);
    cancel(form);

    SubAreaAlternateRequest request;
    request.Alternate = 3;
    request.AlternateId = QStringLiteral("WET");
    request.Records = {subArea({{1, "SA9"}})};
    request.Current = 0;
    // This time `CurrentAlternate` is reset to 0 while the window is on alternate 3. The Tc
    // request must still carry alternate 3, its identifier and only that alternate's record.
    CurrentAlternate = 0;
    QVERIFY(subAreas(form)->OpenOnAlternate(request));
    activate(form);
    click(button(form, "cmdSub_1"));
    QCOMPARE(tc()->last.Alternate, 3);
    QCOMPARE(tc()->last.AlternateId, QString("WET"));
    QCOMPARE(ids(tc()->last.SubAreas), QStringList{"SA9"});
}

void TestSubArea::detailReturnAfterClose()
{
    ProgramFolder folder;
    QWidget *form = openOn(folder, Three);
    choose(form, 1, QStringLiteral("SA3"));
    click(button(form, "cmdSub_0"));
    const SubAreaDetailRequest request = landUse()->last;
    // The request is kept from an opening that is then cancelled.
    cancel(form);
    form = openOn(folder, Three);
    SubAreaRecord changed = request.SubAreas[2];
    changed.Land = {land("Lawns", "A", "1")};
    // A return belonging to an earlier opening must not reach the new one: Accept writes `Three`
    // unchanged.
    request.OnReturn({{2, changed}}); // belongs to the closed opening
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)), Three);
}

void TestSubArea::returnedDetailsAskBeforeTheyAreDropped_data()
{
    QTest::addColumn<QString>("mode");    // "base", "new" (a sub-area typed new) or "alternate"
    QTest::addColumn<int>("detail");      // 0 land uses, 1 flow segments; -1 a return that changed nothing
    // false closes with "No Changes" instead of the close box.
    QTest::addColumn<bool>("closeBox");   // else "No Changes"
    QTest::addColumn<QString>("typedTc"); // typed into the time of concentration before closing
    // Answers are comma-separated and given in the order the questions come. For example, "yes,ok"
    // answers Yes and then OK to the message that follows.
    QTest::addColumn<QString>("answers"); // empty: nothing is asked
    QTest::newRow("land uses, No Changes, Cancel") << "base" << 0 << false << "" << "cancel";
    QTest::newRow("land uses, close box, Cancel") << "base" << 0 << true << "" << "cancel";
    QTest::newRow("land uses, No Changes, No") << "base" << 0 << false << "" << "no";
    QTest::newRow("segments, close box, No") << "base" << 1 << true << "" << "no";
    QTest::newRow("segments, No Changes, Yes") << "base" << 1 << false << "" << "yes";
    QTest::newRow("land uses, close box, Yes") << "base" << 0 << true << "" << "yes";
    QTest::newRow("new sub-area, No Changes, Cancel") << "new" << 0 << false << "" << "cancel";
    QTest::newRow("new sub-area, close box, No") << "new" << 0 << true << "" << "no";
    QTest::newRow("new sub-area, close box, Yes") << "new" << 1 << true << "" << "yes";
    QTest::newRow("alternate, No Changes, Cancel") << "alternate" << 0 << false << "" << "cancel";
    QTest::newRow("alternate, close box, Yes") << "alternate" << 0 << true << "" << "yes";
    QTest::newRow("alternate, No Changes, No") << "alternate" << 1 << false << "" << "no";
    // A return that changed nothing leaves nothing to drop, so the window closes without asking.
    QTest::newRow("nothing changed, No Changes") << "base" << -1 << false << "" << "";
    QTest::newRow("nothing changed, close box") << "new" << -1 << true << "" << "";
    // Yes is Accept: a value that fails its check keeps the window open.
    QTest::newRow("close box, Yes, a value fails") << "base" << 0 << true << "0" << "yes,ok";
    QTest::newRow("No Changes, Yes, a value fails") << "alternate" << 1 << false << "0" << "yes,ok";
}

// What a detail window's Return handed back is dropped by "No Changes" or the
// close box only when the user says so: Cancel keeps the window with it, Yes
// accepts it as Accept does.
void TestSubArea::returnedDetailsAskBeforeTheyAreDropped()
{
    QFETCH(QString, mode);
    QFETCH(int, detail);
    QFETCH(bool, closeBox);
    QFETCH(QString, typedTc);
    QFETCH(QString, answers);
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecSubArea), Three);
    DataChanged = false;
    QList<SubAreaRecord> handedBack;
    frmSubArea *form = nullptr;
    if (mode == QLatin1String("alternate")) {
        SubAreaAlternateRequest request;
        request.Alternate = 2;
        request.AlternateId = QStringLiteral("ALT2");
        // The alternate holds only SA9, which becomes the chosen record through `Current`.
        request.Records = {subArea({{1, "SA9"}})};
        request.Current = 0;
        request.OnAccept = [&](const QList<SubAreaRecord> &records) { handedBack = records; };
        form = subAreas(Forms::get(Name));
        QVERIFY(form->OpenOnAlternate(request));
        activate(form);
    } else {
        form = subAreas(open(Name));
        choose(form, 1, mode == QLatin1String("new") ? QStringLiteral("SA4") : QStringLiteral("SA3"));
    }
    FakeDetail *window = detail == 1 ? tc() : landUse();
    click(button(form, detail == 1 ? "cmdSub_1" : "cmdSub_0"));
    const SubAreaDetailRequest request = window->last;
    // `value` gives a default record if `Current` is outside the list. Both segment fields and a
    // land row are filled in, so either detail window's return carries a change.
    SubAreaRecord returned = request.SubAreas.value(request.Current);
    returned.Field[19] = QStringLiteral("300");
    returned.Field[24] = QStringLiteral("2.5");
    returned.Land = {land("Lawns", "A", "1.5")};
    // With `detail` below zero an empty list is returned, which counts as changing nothing.
    request.OnReturn(detail < 0 ? QList<ReturnedSubArea>{} : QList<ReturnedSubArea>{{request.Current, returned}});
    if (!typedTc.isEmpty()) {
        retype(form, 6, typedTc);
        enter(form, 6);
    }

    QList<Dialogs::Request> asked;
    closeAnsweringAboutReturned(form, closeBox, answers, QStringLiteral("Sub-Area"), QStringLiteral("Sub-Area"),
                                detail == 1 ? QStringLiteral("\"Tc Details\"") : QStringLiteral("\"Land Use Details\""),
                                asked);
    // The helper's own checks may already have failed, and the rest of the test would only add
    // confusing failures.
    if (QTest::currentTestFailed())
        return;
    const bool refused = !typedTc.isEmpty();
    const bool cancelled = answers == QLatin1String("cancel");
    // The window stays loaded and visible only if the user cancelled or a refused value stopped
    // the Yes.
    QCOMPARE(form->isLoaded(), cancelled || refused);
    QCOMPARE(form->isVisible(), cancelled || refused);
    // Kept, the entries are there for the window's own Accept.
    if (cancelled)
        accept(form);
    // Yes and Cancel both keep the returned details. No drops them.
    const bool kept = cancelled || answers == QLatin1String("yes");
    const QByteArray written = ProgramFolder::readBytes(folder.tmp(SecSubArea));
    if (mode == QLatin1String("alternate")) {
        // An alternate never writes the working file. It hands its records back through `OnAccept`
        // instead.
        QCOMPARE(written, Three);
        QCOMPARE(handedBack.size(), kept ? 1 : 0);
        if (kept)
            QCOMPARE(detail == 1 ? handedBack[0].Field[19] : handedBack[0].Land.value(0).LandUseName,
                     QString::fromLatin1(detail == 1 ? "300" : "Lawns"));
    } else {
        // In base mode the kept details appear in the file. A new SA4 is written only if it was
        // kept, and a dropped return leaves the file exactly as stored.
        QCOMPARE(written.contains(detail == 1 ? "CHANNEL" : "Lawns"), kept);
        QCOMPARE(written.contains("SA4"), kept && mode == QLatin1String("new"));
        if (!kept)
            QCOMPARE(written, Three);
    }
    // `DataChanged` is set only when base data was written, never for an alternate.
    QCOMPARE(DataChanged, kept && mode != QLatin1String("alternate"));
    if (form->isLoaded())
        form->unload();
    // Reset so that later tests start in base mode.
    CurrentAlternate = 0;
}

// Deleting the second of three: the third keeps its own land rows.
void TestSubArea::deleting()
{
    ProgramFolder folder;
    // SA3 comes first here, SA1 owns the Woods row, and SA2 owns the Lawns row.
    const QByteArray stored = section({SA3, SA1, landLine("Woods", "B", "400."), SA2, landLine("Lawns", "A", "1.")});
    QWidget *form = openOn(folder, stored);
    {
        DialogScript none;
        // Pressing delete with no sub-area chosen does nothing and asks nothing.
        click(button(form, "cmdDelCur"));
        QVERIFY(none.asked().isEmpty());
    }
    choose(form, 1, QStringLiteral("SA1"));
    {
        DialogScript script;
        script.answer(Dialogs::Answer::Yes);
        click(button(form, "cmdDelCur"));
        QCOMPARE(script.asked().value(0).text, QString("Delete Current Sub-Area ?"));
        // The question defaults to No, so pressing Enter by accident keeps the record.
        QCOMPARE(script.asked().value(0).defaultButton, std::optional(Dialogs::Answer::No));
        QCOMPARE(script.asked().value(0).title, QString("Sub-Area"));
    }
    QCOMPARE(focused(), combo(form, 1));
    // SA1 leaves the list and the focus returns to the identifier. SA1's Woods row goes with it,
    // while SA2 keeps its Lawns row.
    QCOMPARE(listed(form, 1), (QStringList{"SA3", "SA2"}));
    accept(form);
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)), section({SA3, SA2, landLine("Lawns", "A", "1.")}));
}

void TestSubArea::unknownCodeKeepsItsLetter()
{
    ProgramFolder folder;
    // Q sits in column 72, the letter place of group 1, where no option matches it. SA2 has N in
    // the same place.
    const QByteArray stored = section({at({{11, "SA1"}, {72, "Q"}}, 75), at({{11, "SA2"}, {72, "N"}}, 75)});
    QWidget *form = openOn(folder, stored);
    choose(form, 1, QStringLiteral("SA2"));
    // Going from SA2 and back to SA1 makes the shown options come from SA1 and not be left over
    // from SA2's N.
    choose(form, 1, QStringLiteral("SA1"));
    for (int i = 4; i <= 6; ++i)
        QVERIFY(!opt(form, QStringLiteral("opt1"), i)->isChecked());
    accept(form);
    // Written back byte for byte, so the unknown Q survives even after the options were redrawn.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)), stored);
}

// Opened on an alternate's records, the window hands them back at Accept,
// land rows included, and writes nothing.
void TestSubArea::alternateMode()
{
    ProgramFolder folder;
    ProgramFolder::writeBytes(folder.tmp(SecSubArea), Three);
    QList<SubAreaRecord> handedBack;
    SubAreaAlternateRequest request;
    request.Alternate = 2;
    request.AlternateId = QStringLiteral("ALT2");
    // SA1 has an area and a land row. SA7 has Field[9] set to "Y", which checks option 7, the
    // first button of group 2.
    request.Records = {subArea({{1, "SA1"}, {4, "5"}}, {land("Woods", "B", "5")}), subArea({{1, "SA7"}, {9, "Y"}})};
    request.Current = 0;
    request.OnAccept = [&](const QList<SubAreaRecord> &records) { handedBack = records; };
    CurrentAlternate = 2;
    auto *form = subAreas(Forms::get(Name));
    QVERIFY(form->OpenOnAlternate(request));
    activate(form);
    // In alternate mode the alternate's identifier is shown, and the `lblStatic_1` label that base
    // mode hides appears.
    QCOMPARE(control<QLabel>(form, QStringLiteral("lblStatic_2"))->text(), QString("ALT2"));
    QVERIFY(shown(form, QStringLiteral("lblStatic_1")));
    QCOMPARE(combo(form, 1)->currentText(), QString("SA1"));
    // Its land rows replace the curve number; its own area stays in sight.
    QVERIFY(shown(form, QStringLiteral("cmdSub_0")) && !shown(form, QStringLiteral("txtinp_5")));
    QVERIFY(shown(form, QStringLiteral("txtinp_4")));
    choose(form, 1, QStringLiteral("SA7"));
    QVERIFY(opt(form, QStringLiteral("opt1"), 7)->isChecked());
    // A record no working file names yet enters the list once chosen.
    QCOMPARE(listed(form, 1), (QStringList{"SA1", "SA2", "SA3", "SA7"}));
    // Reset before Accept: the window keeps handing back to its alternate whatever
    // `CurrentAlternate` says.
    CurrentAlternate = 0;
    // A value shown red is not handed back to be written with the alternate.
    retype(form, 5, QStringLiteral("20"));
    retype(form, 6, QStringLiteral("1.5"));
    QCOMPARE(color(form, 5), Colors::Red);
    {
        DialogScript script;
        script.answer(Dialogs::Answer::OK);
        accept(form);
        QCOMPARE(script.asked().value(0).title, QString("Sub-Area"));
    }
    QVERIFY(form->isVisible() && handedBack.isEmpty());
    // With the curve number cleared, Accept succeeds. Both records go back in order: SA1 with its
    // land row and SA7 with the typed Tc.
    retype(form, 5, QString());
    accept(form);
    QCOMPARE(ids(handedBack), (QStringList{"SA1", "SA7"}));
    QCOMPARE(handedBack[0].Land.size(), 1);
    QCOMPARE(handedBack[0].Land[0].LandUseName, QString("Woods"));
    QCOMPARE(handedBack[1].Field[6], QString("1.5"));
    // The file stays as `Three` and `DataChanged` stays false, since an alternate's records are
    // handed back, not written.
    QCOMPARE(ProgramFolder::readBytes(folder.tmp(SecSubArea)), Three);
    QVERIFY(!DataChanged);
}

void TestSubArea::failedWriteKeepsWindow()
{
    ProgramFolder folder;
    // A directory is made at the working file's path, so writing the section there fails.
    QDir().mkpath(folder.tmp(SecSubArea));
    QWidget *form = open(Name);
    choose(form, 1, QStringLiteral("SA1"));
    DialogScript script;
    script.answer(Dialogs::Answer::OK);
    accept(form);
    // The failure message names the path. The window stays open, and the data is not marked
    // changed.
    QVERIFY(script.asked().value(0).text.contains(folder.tmp(SecSubArea)));
    QVERIFY(form->isVisible());
    QVERIFY(!DataChanged);
}

void TestSubArea::fieldWidths()
{
    ProgramFolder folder;
    QWidget *form = openOn(folder, Three);
    choose(form, 1, QStringLiteral("ABCDEFGHIJKL"));
    // The identifier keeps only its first 10 characters: "ABCDEFGHIJKL" becomes "ABCDEFGHIJ".
    QCOMPARE(combo(form, 1)->currentText(), QString("ABCDEFGHIJ"));
    for (int n : {4, 5, 6}) {
        // Each value box also stops at 10 characters: "123456.7891" becomes "123456.789".
        retype(form, n, QStringLiteral("123456.7891"));
        QCOMPARE(box(form, n)->text(), QString("123456.789"));
    }
}

void TestSubArea::help()
{
    ProgramFolder folder;
    // The tools are installed before the window opens.
    folder.installTools();
    QWidget *form = open(Name);
    // Clicking the curve-number label shows its help text in `txtHelp`. On failure, the text shown
    // is printed.
    click(label(form, QStringLiteral("lblInput_5")));
    auto *helpBox = control<QPlainTextEdit>(form, QStringLiteral("txtHelp"));
    QVERIFY2(helpBox->toPlainText().contains(QStringLiteral("Weighted Curve Number")), qPrintable(helpBox->toPlainText()));
}

QTEST_MAIN(TestSubArea)
#include "tst_subarea.moc"
