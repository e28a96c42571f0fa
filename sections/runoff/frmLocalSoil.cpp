/*
 * Edits the local soil file, pairing each soil identifier with check boxes for hydrologic soil
 * groups A to D. finishLoad reads the file into asRead_ and gives each soil a work-table row: its
 * trimmed identifier, a letter or empty text for each group, and its place among those read.
 * showRecord and storeRecord move the group fields between that row and the check boxes.
 * cmdFinished_Click builds the soils to write from the rows, closes without writing when nothing
 * changed, and otherwise asks about outside changes before replacing the file along with its kept
 * lines.
 */
#include "sections/runoff/frmLocalSoil.h"
#include "core/logic/SafeReplace.h"

#include "core/Colors.h"
#include "core/logic/IdentifierLists.h"
#include "core/logic/Dialogs.h"
#include "core/logic/Editglob.h"
#include "core/logic/TextFile.h"
#include "sections/common/logic/RecordList.h"
#include "sections/runoff/logic/LocalItems.h"
#include "sections/runoff/logic/LocalSoilData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

QV_REGISTER_FORM(frmLocalSoil)

namespace {
const QString Title = QStringLiteral("Local Soil / HSG");
const QString FileNoun = QStringLiteral("local soil file");
const QString Records = QStringLiteral("soils");
// A group field holding its letter marks the group as checked; showRecord treats any non-empty
// field as checked.
const QString Letters[4] = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")};
// The hidden field that holds a soil's place among those read; empty for one
// made here.
constexpr int OriginField = 6;
} // namespace

frmLocalSoil::frmLocalSoil()
    : RecordForm({Title, QString(), QString(), 0, QStringLiteral("Accept Changes (Close)"),
                  QStringLiteral("    No Changes   (Close)")},
                 {1, 25, 6, 1, QStringLiteral("Delete Current Local Soil Data ?"), QString()})
{
}

// Looks the box up by the object name buildFields gives it, so `index` runs from 2 to 5 for groups
// A to D; findChild returns null for any other index.
QCheckBox *frmLocalSoil::Check1(int index) const
{
    return findChild<QCheckBox *>(QStringLiteral("Check1_") + QString::number(index));
}

void frmLocalSoil::buildFields(QGridLayout *layout)
{
    QWidget *parent = layout->parentWidget();
    layout->addWidget(addFieldLabel(1, QStringLiteral("Local Soil Identifier"), -1), 0, 0);
    layout->addWidget(addCombo(1), 0, 1, 1, 4);
    auto *caption = new QLabel(QStringLiteral("Hydrologic Soil Groups (HSG)"), parent);
    caption->setObjectName(QStringLiteral("lblStatic_1"));
    layout->addWidget(caption, 1, 0, 1, 5);
    // Box i sits in grid column i - 1, under its letter, and is named Check1_i.
    for (int i = 2; i <= 5; ++i) {
        auto *letter = new QLabel(Letters[i - 2], parent);
        letter->setObjectName(QStringLiteral("lblStatic_") + QString::number(i));
        auto *box = new QCheckBox(parent);
        box->setObjectName(QStringLiteral("Check1_") + QString::number(i));
        layout->addWidget(letter, 2, i - 1);
        layout->addWidget(box, 3, i - 1);
    }
    auto *note = new QLabel(QStringLiteral("Check all HSGs that apply to the Local Soil Identifier"), parent);
    note->setObjectName(QStringLiteral("lblStatic_6"));
    layout->addWidget(note, 4, 0, 1, 5);
    layout->addWidget(addDeleteButton(QStringLiteral("Delete Soil")), 5, 0, 1, 5);
}

void frmLocalSoil::finishLoad()
{
    setWindowTitle(Title);
    refused_.clear();
    if (QWidget *header = findChild<QWidget *>(QStringLiteral("lblHeader")))
        header->setVisible(false);
    QComboBox *combo = Cmbinp(1);
    Globsubs::UniqueAdder listed(combo);
    kept_.clear();
    unreadable_.clear();
    // Stamped before reading, so that Accept can tell whether the file changed after the window
    // opened.
    readStamp_ = Run_Save_Open::StampFile(Editglob::LocalSoilFile);
    asRead_ = LocalSoilData::Read(Editglob::LocalSoilFile, nullptr, &kept_, &unreadable_);
    if (!unreadable_.isEmpty())
        Dialogs::message(LocalItems::UnreadableAtOpening(FileNoun, Editglob::LocalSoilFile, Records, unreadable_),
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, Title);
    for (qsizetype i = 0; i < asRead_.size(); ++i) {
        const LocalSoilData::LocalSoil &soil = asRead_.at(i);
        // For example, the first soil read, with groups A and D, gives the fields {id, "A", "",
        // "", "D", "0"}.
        const std::array<bool, 4> flags = LocalSoilData::GroupFlags(soil.Groups);
        QStringList fields{TextFile::trimBlanks(soil.Id)};
        for (int g = 0; g < 4; ++g)
            fields << (flags[g] ? Letters[g] : QString());
        fields << QString::number(i);
        RecordList::Add(data_.Work, fields);
        listed.add(soil.Id);
    }
    // The window opens with no soil chosen.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
}

QString frmLocalSoil::takenText(int, const QString &typed) const { return typed; }

int frmLocalSoil::findRecord(const QString &id) const
{
    // Matches column 1 case-sensitively; when an identifier repeats, the last row wins. Returns 0
    // when nothing matches.
    return RecordList::Find(data_.Work, id, 1, Qt::CaseSensitive, RecordList::Pick::Last);
}

bool frmLocalSoil::acceptsIdentifier(const QString &id) const
{
    // A blank identifier is refused without a message.
    if (TextFile::isBlank(id))
        return false;
    // A soil the file holds is shown and kept as it reads; a name added here
    // must go between quotes.
    if (findRecord(id) > 0 || LocalItems::CanQuoteItem(id)) {
        refused_.clear();
        return true;
    }
    // Leaving the same text unchanged again refuses it without a second message.
    if (id == refused_)
        return false;
    refused_ = id;
    Dialogs::message(QStringLiteral("The Local Soil Identifier \"") + TextFile::trimBlanks(id)
                         + QStringLiteral("\" holds a double quote or a character the local soil file cannot hold. "
                                          "Please type another identifier."),
                     Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, Title);
    return false;
}

EntryForm::ColorRule frmLocalSoil::checkField(int index)
{
    // Only the identifier box can fail, and only when it holds text that chose no soil; the group
    // boxes always pass.
    if (index == 1 && !TextFile::isBlank(txtinp(1)->text()) && selectedRecord() == 0)
        FieldOK = false;
    return ColorRule::Apply;
}

void frmLocalSoil::showRecord(int k)
{
    setBoxText(1, data_.Work.ItemHeader(1, k));
    SetBackColor(txtinp(1), Colors::White);
    for (int i = 2; i <= 5; ++i)
        Check1(i)->setChecked(!data_.Work.ItemHeader(i, k).isEmpty());
}

void frmLocalSoil::storeRecord(int k)
{
    // The identifier is left as it is: a row keeps the identifier it was made with.
    for (int i = 2; i <= 5; ++i)
        data_.Work.ItemHeader(i, k) = Check1(i)->isChecked() ? Letters[i - 2] : QString();
}

void frmLocalSoil::clearFields()
{
    for (int i = 2; i <= 5; ++i)
        Check1(i)->setChecked(false);
}

void frmLocalSoil::cmdFinished_Click()
{
    // Stores the shown soil first so that the check boxes on screen are counted.
    storeShownRecord();
    if (!unreadable_.isEmpty()) {
        Dialogs::message(LocalItems::NotWrittenOverUnread(FileNoun, Editglob::LocalSoilFile, Records),
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, Title);
        return;
    }
    QList<LocalSoilData::LocalSoil> soils;
    const WorkTables &w = data_.Work;
    // Nothing typed, nothing is written: the file keeps every byte, in
    // whatever shape another program or a hand gave it.
    bool changed = false;
    // Counts rows that came from the file; fewer than asRead_ holds means a soil was deleted, and
    // the file must be written.
    qsizetype keptAsRead = 0;
    for (int k = 1; k <= w.ItemCount; ++k) {
        std::array<bool, 4> flags{};
        bool any = false;
        for (int g = 0; g < 4; ++g)
            any = (flags[g] = !TextFile::isBlank(w.ItemHeader(g + 2, k))) || any;
        const QString &read = w.ItemHeader(OriginField, k);
        if (read.isEmpty()) {
            // A soil made here is written only if it has a name and at least one group.
            if (any && !TextFile::isBlank(w.ItemHeader(1, k))) {
                soils << LocalSoilData::LocalSoil{w.ItemHeader(1, k), LocalSoilData::GroupText(flags)};
                changed = true;
            }
            continue;
        }
        // A soil the file holds keeps its identifier and, while its groups are
        // as they were, its group text; one whose line holds more than the
        // window shows is not the window's to drop.
        LocalSoilData::LocalSoil soil = asRead_.at(read.toLongLong());
        ++keptAsRead;
        if (flags != LocalSoilData::GroupFlags(soil.Groups)) {
            soil.Groups = LocalSoilData::GroupText(flags);
            changed = true;
        }
        // A soil from the file with every group cleared is dropped unless its line holds extra
        // items.
        if (any || LocalSoilData::HasExtraItems(soil))
            soils << soil;
    }
    // Asked only when there is something to write: a window only looked at
    // leaves another program's change as it is.
    if (!changed && keptAsRead == asRead_.size()) {
        unload();
        return;
    }
    // If the user declines, the window stays open with its edits.
    if (!Run_Save_Open::AgreedToReplaceChangedLocalFile(readStamp_, FileNoun, Records, Title))
        return;
    // If the write fails, the window stays open.
    if (!SafeReplace::WriteFromWindow(
            Editglob::LocalSoilFile,
            [&](const QString &path, QString *why) { return LocalSoilData::Write(path, soils, why, kept_); },
            FileNoun, Title))
        return;
    unload();
}

bool frmLocalSoil::eventFilter(QObject *watched, QEvent *event)
{
    // The window has no context help.
    if (event->type() == QEvent::MouseButtonPress && watched->objectName() == QLatin1String("lblHeader"))
        return true;
    return RecordForm::eventFilter(watched, event);
}
