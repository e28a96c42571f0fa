/*
 * Edits the alternates: each has an identifier, a description and its own lists of changed
 * sub-area and reach records. The user picks or types an identifier in the combo; leaving it
 * stores the boxes into the remembered alternate, finds or appends the typed one and shows it,
 * with shown_ and remembered_ as 1-based indexes into alternates_. A click on a list opens the
 * sub-area or reach window modally on that alternate's records, and its accept callback hands them
 * back. Accepting stores the boxes again, checks block names and field faults, then writes the
 * section lines.
 */
#include "sections/network/frmAlternate.h"

#include "core/Colors.h"
#include "core/ControlArray.h"
#include "core/logic/IdentifierLists.h"
#include "core/logic/Editglob.h"
#include "core/logic/Dialogs.h"
#include "core/logic/TextFile.h"
#include "sections/network/AlternateRecords.h"
#include "sections/network/logic/NetworkChecks.h"
#include "sections/network/logic/NetworkFields.h"

#include <algorithm>

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QWindow>

QV_REGISTER_FORM(frmAlternate)

namespace {

const QString Title = QStringLiteral("Alternate Analysis");

QString ListName(int index) { return QStringLiteral("lstDisp_") + QString::number(index); }

// The window that edits the records of list `index`.
QString RecordWindowName(int index) { return index == 1 ? QStringLiteral("frmSubArea") : QStringLiteral("frmReaches"); }

} // namespace

frmAlternate::frmAlternate()
    : EntryForm({QStringLiteral("Alternate Anaylsis"), QStringLiteral("Alternate Analysis:"), QStringLiteral("AA"), 1,
                 QStringLiteral("Accept Changes (Close)"), QStringLiteral("     No Changes        (Close)")})
{
}

// Only index 1 has a combo; other indexes give null.
QComboBox *frmAlternate::Cmbinp(int index) const { return index == 1 ? combo_.data() : nullptr; }

QListWidget *frmAlternate::lstDisp(int index) const
{
    // lists_ is indexed from 1: slot 1 holds sub-areas, slot 2 reaches; other indexes give null.
    return index == 1 || index == 2 ? lists_[index].data() : nullptr;
}

// ---- Building and loading ----

void frmAlternate::buildFields(QGridLayout *grid)
{
    QWidget *parent = centralWidget();
    grid->addWidget(addFieldLabel(1, QStringLiteral("Alternate Identifier")), 0, 0);
    combo_ = new QComboBox(parent);
    combo_->setObjectName(QStringLiteral("Cmbinp_1"));
    // Editable so a new identifier can be typed; NoInsert keeps typed text out of the list until
    // Cmbinp_LostFocus adds it as an alternate.
    combo_->setEditable(true);
    combo_->setInsertPolicy(QComboBox::NoInsert);
    // Completion would put a listed identifier in place of the one typed.
    combo_->setCompleter(nullptr);
    combo_->setMinimumContentsLength(AlternateFormat::IdWidth);
    Globsubs::SetBackColor(combo_, Colors::White);
    // Both the combo and its line edit are watched, because key and focus events may reach either
    // one.
    combo_->installEventFilter(this);
    combo_->lineEdit()->installEventFilter(this);
    grid->addWidget(combo_, 0, 1);
    // The identifier as accepted: the combo mirrors it; the user works in the combo.
    QLineEdit *id = addBox(1, 32767);
    // With no focus and a width of 10 the box stays nearly out of sight; Cmbinp_GotFocus copies
    // its text and colour into the combo.
    id->setFocusPolicy(Qt::NoFocus);
    id->setFixedWidth(10);
    grid->addWidget(id, 0, 2);
    auto *del = new QPushButton(QStringLiteral("Delete Current     Alternate"), parent);
    del->setObjectName(QStringLiteral("cmdDelCur"));
    connect(del, &QPushButton::clicked, this, &frmAlternate::cmdDelCur_Click);
    grid->addWidget(del, 0, 3);

    grid->addWidget(addFieldLabel(2, QStringLiteral("Alternate Description")), 1, 0);
    grid->addWidget(addBox(2, AlternateFormat::DescriptionWidth), 1, 1, 1, 3);

    auto *items = new QLabel(QStringLiteral("Items changed with this Alternate"), parent);
    items->setObjectName(QStringLiteral("lblStatic_0"));
    grid->addWidget(items, 2, 0, 1, 4);
    const QString captions[] = {QString(), QStringLiteral("Sub-Areas"), QStringLiteral("Reaches")};
    for (int i = 1; i <= 2; ++i) {
        auto *label = new QLabel(captions[i], parent);
        label->setObjectName(QStringLiteral("lblStatic_") + QString::number(i));
        grid->addWidget(label, 3, 2 * (i - 1), 1, 2);
        auto *list = new QListWidget(parent);
        list->setObjectName(ListName(i));
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // Presses are caught on the viewport, where eventFilter turns them into lstDisp_MouseDown
        // with the row under the pointer.
        list->viewport()->installEventFilter(this);
        lists_[i] = list;
        grid->addWidget(list, 4, 2 * (i - 1), 1, 2);
    }
    auto *hint = new QLabel(QStringLiteral("Click in appropriate box on right to add, edit or delete  a Sub-Area or "
                                           "Reach for current alternate. "),
                            parent);
    hint->setObjectName(QStringLiteral("Label4"));
    hint->setWordWrap(true);
    grid->addWidget(hint, 5, 0, 1, 4);
    setTabOrder(combo_, txtinp(2));
    setTabOrder(txtinp(2), lists_[1]);
    setTabOrder(lists_[1], lists_[2]);
    // Rebuilt controls make any earlier combo focus tracking stale.
    comboFocus_.reset();
}

void frmAlternate::setDefaults()
{
    // A new session number makes the accept callbacks of record windows opened in an earlier
    // opening do nothing.
    ++session_;
    handedBack_[1] = handedBack_[2] = false;
    alternates_.clear();
    shown_ = 0;
    // -999 marks that no alternate is remembered, so StoreAlternate writes the boxes nowhere until
    // one is chosen.
    remembered_ = -999;
}

void frmAlternate::readRecords(const QStringList &lines)
{
    alternates_ = AlternateFormat::ParseAlternates(lines);
    for (const Alternate &a : alternates_)
        combo_->addItem(a.Id);
    // No alternate is chosen on load: the combo starts empty and shown_ stays 0.
    combo_->setCurrentIndex(-1);
    combo_->setEditText(QString());
}

// Closing is refused while a record window is open over this one; otherwise closeAsAsked decides.
bool frmAlternate::Form_QueryUnload() { return !recordWindow_ && closeAsAsked(); }

void frmAlternate::Form_Unload()
{
    // Whatever a record window still holds belongs to this opening, which
    // ends here.
    if (QvForm *w = recordWindow_) {
        // The record window is unloaded and then detached from this one, its filter removed.
        w->unload();
        recordWindowClosed();
    }
}

// ---- Boxes and the combo ----

EntryForm::ColorRule frmAlternate::checkField(int index)
{
    QLineEdit *box = txtinp(index);
    if (!box || TextFile::isBlank(box->text()))
        return ColorRule::Keep;
    // Over-long text is cut to the field width: the identifier to IdWidth, the description to
    // DescriptionWidth.
    const int width = index == 1 ? AlternateFormat::IdWidth : AlternateFormat::DescriptionWidth;
    if (box->text().size() > width)
        box->setText(box->text().left(width));
    // A description typed while no alternate is shown (shown_ 0) has nowhere to go, so the field
    // is marked not OK.
    if (index > 1 && shown_ == 0)
        FieldOK = false;
    return ColorRule::Apply;
}

int frmAlternate::passColor(int) const { return Colors::White; }

void frmAlternate::txtinp_KeyPress(int &Index, int &KeyAscii)
{
    if (KeyAscii != 13)
        return; // Tab moves on as everywhere else
    // Enter validates the box, moves to the next field and is swallowed by setting KeyAscii to 0.
    ValidateField(Index);
    NextField(Index, KeyAscii);
    KeyAscii = 0;
}

void frmAlternate::txtinp_LostFocus(int Index) { ValidateField(Index); }

void frmAlternate::NextField(int &Index, int &KeyAscii)
{
    if (KeyAscii != 9 && KeyAscii != 13)
        return;
    // With no identifier in the combo, or past field 2, the cycle returns to the combo, e.g. Enter
    // in box 2 gives Index 3, reset to 1.
    ++Index;
    if (TextFile::isBlank(combo_->currentText()) || Index > 2)
        Index = 1;
    if (Index == 1) {
        combo_->setFocus(Qt::TabFocusReason);
    } else {
        // Leaving the combo by the key chooses the alternate now, whether or
        // not the window has the focus to move.
        if (comboFocus_.current() == 1) {
            comboFocus_.reset();
            int i = 1;
            // Called directly because the combo may still hold the focus; comboFocus_ is reset
            // first, so the combo no longer counts as entered.
            Cmbinp_LostFocus(i);
        }
        txtinp(2)->setFocus(Qt::TabFocusReason);
    }
}

void frmAlternate::Cmbinp_GotFocus(int Index)
{
    // Wraps the box and the combo as one-entry control arrays so CopyTextAndColor can put the
    // accepted identifier and its colour into the combo.
    ControlArray box;
    box.set(Index, txtinp(Index));
    ControlArray combo;
    combo.set(Index, combo_);
    Globsubs::CopyTextAndColor(box, combo, Index);
}

void frmAlternate::Cmbinp_LostFocus(int &Index)
{
    // Nothing is chosen before loading or while a record window edits the shown alternate.
    if (!isLoaded() || recordWindow_)
        return;
    QLineEdit *id = txtinp(1);
    // Cut as the identifier box cuts it, so that the list and the look-up
    // hold the identifier that is stored.
    const QString text = combo_->currentText().left(AlternateFormat::IdWidth);
    if (text != combo_->currentText())
        combo_->setEditText(text);
    bool chosen = false;
    // Only a non-blank identifier other than the shown one switches alternates; retyping the shown
    // one in other capitals changes nothing.
    if (!TextFile::isBlank(text) && !NetworkFields::SameIdentifier(text, id->text())) {
        // The boxes still show the old alternate, so they are stored into it before they are
        // replaced.
        StoreAlternate();
        int found = 0;
        // found stays 0 when no alternate matches; otherwise it is the 1-based position, e.g. the
        // third alternate gives 3.
        for (int a = 1; a <= AltCount() && found == 0; ++a)
            if (NetworkFields::SameIdentifier(alternates_[a - 1].Id, text))
                found = a;
        // An unknown identifier becomes a new, empty alternate at the end, listed in the combo,
        // with the description and both lists cleared.
        if (found == 0) {
            Globsubs::AddUniqueItem(combo_.data(), text);
            alternates_.append(Alternate());
            found = AltCount();
            txtinp(2)->clear();
            lists_[1]->clear();
            lists_[2]->clear();
        }
        id->setText(text);
        int one = 1;
        ValidateField(one);
        Globsubs::SetBackColor(combo_, BackColor(id));
        ShowAlternate(found);
        // Both indexes move to the chosen alternate, so the next StoreAlternate writes the boxes
        // back into it.
        shown_ = remembered_ = found;
        CurrentAlternate = found;
        chosen = true;
    }
    // Validated again in every case, so the box's colour follows whatever it now holds.
    int one = 1;
    ValidateField(one);
    // The boxes show the alternate as held: only what is typed from now on is an entry.
    if (chosen)
        entriesShown();
    Q_UNUSED(Index);
}

void frmAlternate::ShowAlternate(int i)
{
    txtinp(2)->setText(alternates_[i - 1].Description);
    SetBackColor(txtinp(2), Colors::White);
    shown_ = i;
    FillAlternateRecordList(1);
    FillAlternateRecordList(2);
}

void frmAlternate::StoreAlternate()
{
    // Nothing is stored when remembered_ is -999 or past the end, e.g. after the last alternate
    // was deleted.
    if (remembered_ > 0 && remembered_ <= AltCount()) {
        Alternate &a = alternates_[remembered_ - 1];
        a.Id = txtinp(1)->text();
        a.Description = txtinp(2)->text();
    }
    // Then remembers the shown alternate, whose boxes the next call stores.
    remembered_ = shown_;
}

void frmAlternate::FillAlternateRecordList(int Which)
{
    QListWidget *list = lists_[Which == 1 ? 1 : 2];
    if (!list)
        return;
    list->clear();
    // An out-of-range shown_, including 0 for none, leaves the list empty.
    if (shown_ < 1 || shown_ > AltCount())
        return;
    const Alternate &a = alternates_[shown_ - 1];
    QStringList ids;
    // Entries are listed in record order, so entry k is record k; DeleteSelectedRecord relies on
    // that.
    if (Which == 1)
        for (const SubAreaRecord &s : a.SubAreas)
            ids << s.SubAreaId();
    else
        for (const ReachRecord &r : a.Reaches)
            ids << r.ReachId();
    list->addItems(ids);
}

void frmAlternate::clearShown()
{
    txtinp(1)->clear();
    txtinp(2)->clear();
    SetBackColor(txtinp(1), Colors::White);
    SetBackColor(txtinp(2), Colors::White);
    lists_[1]->clear();
    lists_[2]->clear();
    // Nothing is shown or remembered afterward, so a following StoreAlternate writes nowhere.
    shown_ = 0;
    remembered_ = -999;
}

// ---- Deleting ----

void frmAlternate::cmdDelCur_Click()
{
    if (!isLoaded() || recordWindow_)
        return;
    // Asks only when an identifier is typed and an alternate shown; No is the default answer.
    if (!TextFile::isBlank(combo_->currentText()) && shown_ > 0
        && Dialogs::message(QStringLiteral("Delete Current Alternate Data ?"), Dialogs::Buttons::YesNo,
                            Dialogs::Icon::Question, Title, Dialogs::Answer::No)
               == Dialogs::Answer::Yes) {
        // The entry may stand in other capitals than typed.
        for (int i = 0; i < combo_->count(); ++i) {
            if (NetworkFields::SameIdentifier(combo_->itemText(i), combo_->currentText())) {
                combo_->removeItem(i);
                break;
            }
        }
        // shown_ is 1-based, so the shown alternate sits at shown_ - 1; clearShown then resets
        // both indexes, since later alternates have moved down.
        alternates_.removeAt(shown_ - 1);
        clearShown();
    }
    // In every case the focus returns to the combo, and the accepted identifier, empty after a
    // delete, is copied into it.
    combo_->setFocus(Qt::OtherFocusReason);
    Cmbinp_GotFocus(1);
}

void frmAlternate::DeleteSelectedRecord(int Index)
{
    QListWidget *list = lstDisp(Index);
    if (!isLoaded() || recordWindow_ || !list || shown_ == 0)
        return;
    const int row = list->currentRow();
    QListWidgetItem *item = row >= 0 ? list->item(row) : nullptr;
    // Needs a selected, non-blank entry; otherwise nothing is asked.
    if (!item || !item->isSelected() || TextFile::isBlank(item->text()))
        return;
    const QString text = TextFile::trimBlanks(item->text());
    if (Dialogs::message(QStringLiteral("Delete ") + text + QStringLiteral(" from Current Alternate ?"),
                         Dialogs::Buttons::YesNo, Dialogs::Icon::Question, Title, Dialogs::Answer::No)
        != Dialogs::Answer::Yes)
        return;
    // Entry k shows record k: the entry chosen is the record deleted, also
    // when two records bear one identifier.
    Alternate &a = alternates_[shown_ - 1];
    // The size checks keep a row beyond the records from removing anything; the entry is still
    // dropped from the list.
    if (Index == 1 && row < a.SubAreas.size())
        a.SubAreas.removeAt(row);
    else if (Index == 2 && row < a.Reaches.size())
        a.Reaches.removeAt(row);
    delete list->takeItem(row);
    list->clearSelection();
}

// ---- Record lists and the record windows ----

void frmAlternate::lstDisp_MouseDown(int Index, Qt::MouseButton Button, int row)
{
    QListWidget *list = lstDisp(Index);
    if (!isLoaded() || recordWindow_ || !list || shown_ == 0)
        return;
    // A press below the last entry clears the selection and comes with row -1.
    if (row >= 0 && row < list->count())
        list->setCurrentRow(row);
    else
        list->clearSelection();
    if (Button == Qt::LeftButton) {
        // AltItem counts from 1, 0 for a press on no entry; openRecordWindow passes record - 1 as
        // the window's current, so no entry becomes -1.
        AltItem = row >= 0 && row < list->count() ? row + 1 : 0;
        openRecordWindow(Index, AltItem);
    } else if (Button == Qt::MiddleButton) {
        if (list->selectedItems().isEmpty())
            return;
        DeleteSelectedRecord(Index);
        return;
    }
    // After any button but the middle one the selection is dropped.
    list->clearSelection();
}

void frmAlternate::openRecordWindow(int Index, int record)
{
    QvForm *form = Forms::get(RecordWindowName(Index));
    if (!form)
        return;
    if (form->isLoaded()) {
        // Open on the base data or on another alternate since before this
        // window opened: its edits are not ours to drop.
        Dialogs::message(form->windowTitle().section(QStringLiteral("   Current File - "), 0, 0)
                             + QStringLiteral(" is open on other data: accept or close it first."),
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, Title);
        return;
    }
    StoreAlternate(); // the record window shows the identifier as typed
    const int a = shown_;
    CurrentAlternate = a;
    const Alternate &alternate = alternates_[a - 1];
    // The callback may run after this window closed or reopened: the guard catches a destroyed
    // window, the session number a reopened one.
    const QPointer<frmAlternate> guard(this);
    const int session = session_;

    // Modal over this window: while it is open, nothing here can change the
    // alternate it edits.
    form->setWindowModality(Qt::ApplicationModal);
    // winId creates the native window, so windowHandle exists to take this window as transient
    // parent.
    form->winId();
    if (QWindow *handle = form->windowHandle())
        handle->setTransientParent(windowHandle());
    // Set before opening; while it is set, closing, deleting, choosing and clicking here all do
    // nothing.
    recordWindow_ = form;
    form->installEventFilter(this);

    bool opened = false;
    if (Index == 1) {
        if (auto *w = dynamic_cast<AlternateRecordWindow<SubAreaRecord> *>(form)) {
            SubAreaAlternateRequest request;
            request.Alternate = a;
            request.AlternateId = alternate.Id;
            request.Records = alternate.SubAreas;
            request.Current = record - 1;
            request.OnAccept = [guard, session, a](const QList<SubAreaRecord> &records) {
                if (guard && guard->isLoaded() && guard->session_ == session)
                    guard->storeRecords(a, records);
            };
            opened = w->OpenOnAlternate(request);
        }
    } else if (auto *w = dynamic_cast<AlternateRecordWindow<ReachRecord> *>(form)) {
        ReachAlternateRequest request;
        request.Alternate = a;
        request.AlternateId = alternate.Id;
        request.Records = alternate.Reaches;
        request.Current = record - 1;
        request.OnAccept = [guard, session, a](const QList<ReachRecord> &records) {
            if (guard && guard->isLoaded() && guard->session_ == session)
                guard->storeRecords(a, records);
        };
        opened = w->OpenOnAlternate(request);
    }
    // A window that did not open, or a form of neither expected type, is detached again at once.
    if (!opened)
        recordWindowClosed();
}

void frmAlternate::recordWindowClosed()
{
    // recordWindow_ is cleared before anything else, so a repeated call returns at once.
    QvForm *form = recordWindow_;
    recordWindow_ = nullptr;
    if (!form)
        return;
    form->removeEventFilter(this);
    if (QWindow *handle = form->windowHandle())
        handle->setTransientParent(nullptr);
    // Opened later from the section list, the window is modeless again.
    if (!form->isVisible())
        form->setWindowModality(Qt::NonModal);
}

void frmAlternate::storeRecords(int alternate, const QList<ReachRecord> &reaches)
{
    if (alternate < 1 || alternate > AltCount())
        return;
    Alternate &a = alternates_[alternate - 1];
    // Changes are judged by the lines the alternate would write: records handed back unchanged
    // leave handedBack_ unset, so closing need not warn.
    const QStringList before = AlternateFormat::AlternateSectionLines({a});
    a.Reaches = reaches;
    if (AlternateFormat::AlternateSectionLines({a}) != before)
        handedBack_[2] = true;
    // The list is refilled only while that alternate is the one shown.
    if (alternate == shown_)
        FillAlternateRecordList(2);
}

void frmAlternate::storeRecords(int alternate, const QList<SubAreaRecord> &subAreas)
{
    if (alternate < 1 || alternate > AltCount())
        return;
    Alternate &a = alternates_[alternate - 1];
    const QStringList before = AlternateFormat::AlternateSectionLines({a});
    a.SubAreas = subAreas;
    if (AlternateFormat::AlternateSectionLines({a}) != before)
        handedBack_[1] = true;
    if (alternate == shown_)
        FillAlternateRecordList(1);
}

// ---- Accepting ----

bool frmAlternate::recordsWritable()
{
    // A reach or sub-area whose identifier is AREAS or REACHES, in any capitals, and that holds
    // nothing else would be read back as a block heading.
    const auto blockName = [](const QString &id) {
        const QString name = TextFile::trimBlanks(id).toUpper();
        return name == QLatin1String("AREAS") || name == QLatin1String("REACHES");
    };
    for (const Alternate &a : alternates_) {
        // Alternates for which IsWritten is false are skipped.
        if (!AlternateFormat::IsWritten(a))
            continue;
        QString which;
        // which keeps the first offender only, reaches before sub-areas.
        for (const ReachRecord &r : a.Reaches)
            if (which.isEmpty() && blockName(r.ReachId()) && AlternateFormat::ReadsAsBlockLine(r))
                which = QStringLiteral("Reach ") + TextFile::trimBlanks(r.ReachId());
        for (const SubAreaRecord &s : a.SubAreas)
            if (which.isEmpty() && blockName(s.SubAreaId()) && AlternateFormat::ReadsAsBlockLine(s))
                which = QStringLiteral("Sub-Area ") + TextFile::trimBlanks(s.SubAreaId());
        if (!which.isEmpty()) {
            Dialogs::message(which + QStringLiteral(" of alternate ") + TextFile::trimBlanks(a.Id)
                                 + QStringLiteral(" holds nothing but its identifier, which the file would read as "
                                                  "the start of a block: give it a value or another identifier."),
                             Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, Title);
            return false;
        }
    }
    return true;
}

bool frmAlternate::acceptRecords()
{
    StoreAlternate();
    // The boxes are stored first so the checks and written lines see what is typed; the first
    // failing check stops the accept, and writeAccepted runs only when all pass.
    return recordsWritable() && !refuseInvalid() && writeAccepted();
}

void frmAlternate::cmdFinished_Click()
{
    if (isLoaded() && !recordWindow_ && acceptRecords())
        unload();
}

bool frmAlternate::closeAsAsked()
{
    QStringList windows;
    // Lists the record windows whose handed-back records changed an alternate, with acceptRecords
    // handed over as the way to accept.
    for (int i = 1; i <= 2; ++i)
        if (handedBack_[i])
            windows << Forms::get(RecordWindowName(i))->ShortCaption();
    return mayDropReturnedEntries(windows, [this] { return acceptRecords(); });
}

void frmAlternate::cmdCancel_Click()
{
    if (isLoaded() && !recordWindow_ && closeAsAsked())
        unload();
}

std::optional<InvalidValue> frmAlternate::firstInvalidValue()
{
    // The fault's record becomes its row; the alternate, its record.
    const auto placed = [this](InvalidValue fault, int a, int list, const QString &noun, const QString &id,
                               const QString &fieldName) {
        // The checks number the record from 1 within one list; it becomes row record - 1 and the
        // alternate becomes the record, e.g. sub-area 3 of alternate 2 gives record 2, row 2.
        fault.row = fault.record - 1;
        fault.record = a;
        fault.recordName = QStringLiteral("Alternate %1, %2 %3")
                               .arg(TextFile::trimBlanks(alternates_[a - 1].Id), noun, TextFile::trimBlanks(id));
        fault.fieldName = fieldName;
        // faultList_ tells showInvalidValue which list to select in: 1 sub-areas, 2 reaches.
        faultList_ = list;
        return fault;
    };
    for (int a = 1; a <= AltCount(); ++a) {
        const Alternate &alternate = alternates_[a - 1];
        if (!AlternateFormat::IsWritten(alternate))
            continue;
        // Sub-area field faults come first, then the sub-area values FirstUnwrittenAlternateValue
        // reports, then the reaches' ones.
        auto fault = NetworkChecks::FirstSubAreaFault(alternate.SubAreas);
        if (!fault)
            fault = NetworkChecks::FirstUnwrittenAlternateValue(alternate.SubAreas);
        if (fault)
            return placed(*fault, a, 1, QStringLiteral("Sub-Area"), alternate.SubAreas[fault->record - 1].SubAreaId(),
                          NetworkChecks::SubAreaCaption(fault->field));
        // A reach's only such line is its SPLIT FLOW, named as the reach window names its split reach.
        if (auto reach = NetworkChecks::FirstUnwrittenAlternateValue(alternate.Reaches))
            return placed(*reach, a, 2, QStringLiteral("Reach"), alternate.Reaches[reach->record - 1].ReachId(),
                          QStringLiteral("Split Flow Reach Identifier"));
    }
    // nullopt when every written alternate passes.
    return std::nullopt;
}

void frmAlternate::showInvalidValue(const InvalidValue &value)
{
    // The record is corrected in its record window: its entry is chosen
    // here, to be opened with a click.
    if (value.record != shown_) {
        // Putting the identifier in the combo and leaving it switches alternates as the user
        // would, storing the boxes first.
        combo_->setEditText(alternates_[value.record - 1].Id);
        int one = 1;
        Cmbinp_LostFocus(one);
    }
    QListWidget *list = lists_[faultList_ == 2 ? 2 : 1];
    // value.row is the 0-based record within the list, which is its entry there.
    list->setCurrentRow(value.row);
    list->setFocus(Qt::OtherFocusReason);
}

// Writes every alternate as held; acceptedState instead overlays the boxes' text on a copy.
QStringList frmAlternate::buildRecords() const { return AlternateFormat::AlternateSectionLines(alternates_); }

QStringList frmAlternate::acceptedState() const
{
    QList<Alternate> kept = alternates_;
    // Works on a copy, so the state is read without changing what is held.
    if (remembered_ > 0 && remembered_ <= kept.size()) {
        kept[remembered_ - 1].Id = txtinp(1)->text();
        kept[remembered_ - 1].Description = txtinp(2)->text();
    }
    return AlternateFormat::AlternateSectionLines(kept);
}

bool frmAlternate::choosesStoredRecord(const QLineEdit *edit) const
{
    if (!combo_ || edit != combo_->lineEdit())
        return false;
    // Cut to IdWidth, as Cmbinp_LostFocus cuts it.
    const QString text = edit->text().left(AlternateFormat::IdWidth);
    // The shown one, in any capitals, is left as it is.
    if (TextFile::isBlank(text) || NetworkFields::SameIdentifier(text, txtinp(1)->text()))
        return true;
    // Other capitals than stored would rename another.
    return std::any_of(alternates_.begin(), alternates_.end(), [&text](const Alternate &a) {
        return TextFile::trimBlanks(a.Id) == TextFile::trimBlanks(text);
    });
}

QString frmAlternate::messageTitle() const { return Title; }

// ---- Events ----

bool frmAlternate::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // A hide the program did that left the window invisible means the record window closed;
    // spontaneous hides from the window system do not count.
    if (recordWindow_ && watched == recordWindow_.data()) {
        if (type == QEvent::Hide && !event->spontaneous() && !recordWindow_->isVisible())
            recordWindowClosed();
        return EntryForm::eventFilter(watched, event);
    }
    if (!isLoaded())
        return EntryForm::eventFilter(watched, event);

    if (combo_ && (watched == combo_.data() || watched == combo_->lineEdit())) {
        if (type == QEvent::KeyPress) {
            // Tab and Enter in the combo go through NextField like the boxes and are swallowed.
            int keyAscii = TabOrEnterAscii(static_cast<QKeyEvent *>(event));
            if (keyAscii) {
                comboFocus_.enter(1); // the user is in it, focus events or not
                int index = 1;
                NextField(index, keyAscii);
                return true;
            }
            // Back-tab moves along the layout from the combo.
            if (TabDirection(static_cast<QKeyEvent *>(event)) < 0) {
                comboFocus_.enter(1);
                tabAlongLayout(-1);
                return true;
            }
        } else if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
            switch (comboFocus_.see(1, combo_.data(), event)) {
            case ComboFocus::Change::Arrived:
                // Only the first arrival shows the accepted identifier: the
                // combo's own list and a return from another window do not.
                if (static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason)
                    Cmbinp_GotFocus(1);
                break;
            case ComboFocus::Change::Left: {
                int index = 1;
                Cmbinp_LostFocus(index);
                break;
            }
            case ComboFocus::Change::None:
                break;
            }
        }
        return EntryForm::eventFilter(watched, event);
    }

    for (int i = 1; i <= 2; ++i) {
        // A press on either list's viewport becomes lstDisp_MouseDown with the row under the
        // pointer, -1 for empty space, and is swallowed.
        if (lists_[i] && watched == lists_[i]->viewport() && type == QEvent::MouseButtonPress) {
            auto *mouse = static_cast<QMouseEvent *>(event);
            if (mouse->button() == Qt::RightButton)
                break; // selects the entry for the context menu
            const QModelIndex at = lists_[i]->indexAt(mouse->position().toPoint());
            lstDisp_MouseDown(i, mouse->button(), at.isValid() ? at.row() : -1);
            return true;
        }
    }
    return EntryForm::eventFilter(watched, event);
}
