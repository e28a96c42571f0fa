/*
 * Gives an entry window record-choosing combos, each with a hidden twin box, and keeps the records
 * in data_.Work. Combo key and focus events arrive through eventFilter. Leaving a combo runs
 * takeCombo: the cut text goes to the twin, the identifier combo stores the shown record and
 * chooses or creates one, other combos add the text to their list, then the field is checked and
 * the combo takes the twin's colour. selected_ is the record chosen and data_.Work.CurrentItem the
 * one storeShownRecord writes back into. movingByKey_ marks a move by NextField, whose focus-out
 * must not take the combo a second time.
 */
#include "sections/common/RecordForm.h"

#include "core/Colors.h"
#include "core/ControlArray.h"
#include "core/logic/IdentifierLists.h"
#include "core/logic/Dialogs.h"
#include "core/logic/TextFile.h"
#include "sections/common/logic/RecordList.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

RecordForm::RecordForm(const Setup &setup, const RecordSetup &records, QWidget *parent)
    : EntryForm(setup, parent), records_(records)
{
}

QComboBox *RecordForm::Cmbinp(int index) const { return combos_.value(index); }

void RecordForm::buildControls(QWidget *central)
{
    // A new build makes new combos, so the maps must not keep the previous load's combos or the
    // focus state seen in them.
    combos_.clear();
    comboIndex_.clear();
    focus_.reset();
    movingByKey_ = false;
    EntryForm::buildControls(central);
}

void RecordForm::Form_Load()
{
    // Runs before EntryForm::Form_Load, whose readRecords fills data_.Work; resetting afterwards
    // would drop the records read.
    data_.Work.Reset(records_.headerFields, records_.pointFields);
    selected_ = 0;
    EntryForm::Form_Load();
}

QComboBox *RecordForm::addCombo(int index)
{
    QLineEdit *twin = addHiddenBox(index);
    // The twin takes whatever takenText returns, so the twin itself must never cut it.
    twin->setMaxLength(32767);
    auto *combo = new QComboBox(twin->parentWidget());
    combo->setObjectName(QStringLiteral("Cmbinp_") + QString::number(index));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    // Completion would put a listed identifier in place of the one typed
    // ("S" becoming "S1") unseen.
    combo->setCompleter(nullptr);
    combo->setMinimumContentsLength(records_.fieldWidth);
    Globsubs::SetBackColor(combo, Colors::White);
    // The combo and its line edit both map to the same index, so eventFilter handles their key and
    // focus events as one field.
    combo->installEventFilter(this);
    combo->lineEdit()->installEventFilter(this);
    combos_.insert(index, combo);
    comboIndex_.insert(combo, index);
    comboIndex_.insert(combo->lineEdit(), index);
    return combo;
}

QPushButton *RecordForm::addDeleteButton(const QString &caption, const QString &name)
{
    auto *button = new QPushButton(caption, centralWidget());
    button->setObjectName(name);
    connect(button, &QPushButton::clicked, this, &RecordForm::deleteChosenRecord);
    return button;
}

// ---- Combos ----

void RecordForm::Cmbinp_GotFocus(int Index)
{
    ControlArray twin;
    twin.set(Index, txtinp(Index));
    ControlArray combo;
    combo.set(Index, Cmbinp(Index));
    Globsubs::CopyTextAndColor(twin, combo, Index);
}

void RecordForm::Cmbinp_LostFocus(int &Index) { takeCombo(Index, records_.checkOnLeave); }

// Index is a reference: a failed ValidateField lowers it, and a caller moving on with
// nextBox(Index + 1) then lands on the same field again.
void RecordForm::takeCombo(int &Index, bool check)
{
    QComboBox *combo = Cmbinp(Index);
    QLineEdit *twin = txtinp(Index);
    if (!combo || !twin)
        return;
    // With fieldWidth 10, "ABCDEFGHIJKL" is taken as "ABCDEFGHIJ" and the combo shows that.
    const QString text = takenText(Index, combo->currentText());
    if (combo->currentText() != text)
        combo->setEditText(text);
    if (Index == records_.idIndex) {
        identifierTaken(text);
        chooseRecord(text);
    }
    else
        comboTaken(Index, text);
    twin->setText(text);
    // ValidateField colours the twin; the combo then copies that colour, so a failed field shows
    // red in its combo.
    if (check)
        ValidateField(Index);
    Globsubs::SetBackColor(combo, BackColor(twin));
}

QString RecordForm::takenText(int, const QString &typed) const { return typed.left(records_.fieldWidth); }

void RecordForm::comboTaken(int index, const QString &text)
{
    if (!TextFile::isBlank(text))
        Globsubs::AddUniqueItem(Cmbinp(index), text);
}


void RecordForm::txtinp_KeyPress(int &Index, int &KeyAscii)
{
    // A key that movesOn does not name reaches the box unchanged.
    if (!movesOn(KeyAscii))
        return;
    ValidateField(Index);
    NextField(Index);
    // A zero KeyAscii discards the Tab or Enter, so it is never typed into the box.
    KeyAscii = 0;
}

void RecordForm::NextField(int &Index)
{
    Index = nextBox(Index + 1);
    // The field left was checked already; while this flag is set, eventFilter skips the combo's
    // focus-out take.
    movingByKey_ = true;
    moveFocusByKey([this, Index] { focusField(Index); });
    movingByKey_ = false;
}

void RecordForm::focusField(int index)
{
    if (QComboBox *combo = Cmbinp(index)) {
        // The combo shows its twin's colour before it gets the focus, so a red field stays red
        // while edited.
        Globsubs::SetBackColor(combo, BackColor(txtinp(index)));
        combo->setFocus(Qt::TabFocusReason);
    } else {
        focusBox(index);
    }
}

// ---- Records ----

int RecordForm::findRecord(const QString &id) const
{
    // When identifiers repeat, the last matching record wins.
    return RecordList::Find(data_.Work, id, 1, Qt::CaseInsensitive, RecordList::Pick::Last);
}

bool RecordForm::acceptsIdentifier(const QString &id) const { return !TextFile::isBlank(id); }

int RecordForm::createRecord(const QString &id)
{
    const int k = RecordList::Add(data_.Work, {id});
    clearFields();
    return k;
}

void RecordForm::removeRecord(int k) { RecordList::Remove(data_.Work, k); }

void RecordForm::chooseRecord(const QString &id)
{
    // The fields still show the old record, so they are stored before selected_ changes and
    // showRecord overwrites them.
    storeShownRecord();
    const bool accepted = acceptsIdentifier(id);
    // A blank identifier chooses nothing: selected_ and CurrentItem become 0 and no record is
    // made.
    selected_ = accepted ? findRecord(id) : 0;
    if (selected_ > 0) {
        showRecord(selected_);
    } else if (accepted) {
        Globsubs::AddUniqueItem(Cmbinp(records_.idIndex), id);
        selected_ = createRecord(id);
    }
    data_.Work.CurrentItem = selected_;
    // The identifier's twin shows the choice too, before the shown state is
    // taken: left with its old text, the twin would count as an entry.
    setBoxText(records_.idIndex, id);
    // Called after the twin holds the choice, so nothing shown so far counts as typed by the user.
    entriesShown();
}

QStringList RecordForm::acceptedState() const
{
    QStringList state = EntryForm::acceptedState();
    const WorkTables &w = data_.Work;
    // Chosen in other capitals, the shown record is renamed when it is stored.
    if (const QLineEdit *id = txtinp(records_.idIndex); id && storesIdentifierAsTyped() && w.HasItem(w.CurrentItem)) {
        const QString shown = TextFile::trimBlanks(id->text());
        if (shown != TextFile::trimBlanks(w.ItemHeader.value(records_.idIndex, w.CurrentItem)))
            state << QStringLiteral("record %1 renamed %2").arg(w.CurrentItem).arg(shown);
    }
    // Every record, not only the shown one, with its header fields and the values of its points,
    // so an edit of any record counts.
    for (int k = 1; k <= w.ItemCount; ++k) {
        state << QStringLiteral("record %1").arg(k) << RecordList::Fields(w, k);
        if (!w.HasPoints(k))
            continue;
        for (int p = w.ItemFirstPoint[k]; p <= w.ItemLastPoint[k]; ++p)
            for (int f = 1; f <= w.PointTable.fieldCount(); ++f)
                state << w.PointTable.value(f, p);
    }
    return state;
}

bool RecordForm::choosesStoredRecord(const QLineEdit *edit) const
{
    const QComboBox *combo = Cmbinp(records_.idIndex);
    if (!combo || edit != combo->lineEdit())
        return false;
    const QString id = takenText(records_.idIndex, edit->text());
    // Leaving a blank identifier box would choose nothing, so a blank is no entry.
    if (TextFile::isBlank(id))
        return true;
    // The choice taken last names the record shown: no search for it.
    const QLineEdit *taken = txtinp(records_.idIndex);
    // When the twin already holds this text, the chosen record is the one it names and no search
    // is needed.
    const int k = selected_ > 0 && taken && taken->text() == id ? selected_ : findRecord(id);
    return k > 0
           && (!storesIdentifierAsTyped()
               || TextFile::trimBlanks(data_.Work.ItemHeader.value(records_.idIndex, k)) == TextFile::trimBlanks(id));
}

void RecordForm::storeShownRecord()
{
    WorkTables &w = data_.Work;
    // Nothing is stored while no record is current, such as 0 or GridState::None after a delete.
    if (!w.HasItem(w.CurrentItem))
        return;
    storeRecord(w.CurrentItem);
    w.CurrentItem = selected_;
}

bool RecordForm::askDelete() const
{
    return Dialogs::message(records_.deleteQuestion, Dialogs::Buttons::YesNo, Dialogs::Icon::Question,
                            records_.deleteTitle, Dialogs::Answer::No)
           == Dialogs::Answer::Yes;
}

void RecordForm::showStoredRecord(int k)
{
    // Returns early when k is no record, or when it is both chosen and shown already.
    if (!data_.Work.HasItem(k) || (selected_ == k && data_.Work.CurrentItem == k))
        return;
    storeShownRecord();
    const int idIndex = records_.idIndex;
    const QString id = data_.Work.ItemHeader.value(idIndex, k);
    if (QComboBox *combo = Cmbinp(idIndex)) {
        combo->setEditText(id);
        Globsubs::SetBackColor(combo, Colors::White);
    }
    setBoxText(idIndex, id);
    // The identifier loses any red of an earlier failure; showInvalidValue reds the failing box
    // only afterwards.
    SetBackColor(txtinp(idIndex), Colors::White);
    selected_ = k;
    data_.Work.CurrentItem = k;
    showRecord(k);
    entriesShown();
}

QString RecordForm::recordName(int k) const
{
    const QString id = TextFile::trimBlanks(data_.Work.ItemHeader.value(records_.idIndex, k));
    // "Structure S1" with the noun "Structure", just "S1" without one.
    return recordNoun().isEmpty() ? id : recordNoun() + QLatin1Char(' ') + id;
}

InvalidValue RecordForm::invalidValue(int k, int row, int box, const QString &text) const
{
    return InvalidValue{k, row, box, text, recordName(k), fieldName(box)};
}

std::optional<InvalidValue> RecordForm::redBox(int first, int last) const
{
    for (int i = first; i <= last; ++i) {
        const QLineEdit *box = txtinp(i);
        // A red box holding only blanks is skipped.
        if (box && BackColor(box) == Colors::Red && !TextFile::isBlank(box->text()))
            return invalidValue(data_.Work.HasItem(selected_) ? selected_ : 0, -1, i, box->text());
    }
    return std::nullopt;
}

bool RecordForm::refuseValueWithoutRecord(int first, int last)
{
    const std::optional<InvalidValue> value = redBox(first, last);
    // A red value inside a chosen record is left to the other checks; only one with no record is
    // refused here.
    if (!value || value->record != 0)
        return false;
    Dialogs::message(QStringLiteral("%1: \"%2\" belongs to no %3. Choose or type its identifier first.")
                         .arg(value->fieldName, TextFile::trimBlanks(value->text), recordNoun().toLower()),
                     Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, messageTitle());
    focusField(value->field);
    return true;
}

void RecordForm::showInvalidValue(const InvalidValue &value)
{
    showStoredRecord(value.record);
    SetBackColor(txtinp(value.field), Colors::Red);
    focusField(value.field);
}

QString RecordForm::identifierText() const
{
    const QComboBox *combo = Cmbinp(records_.idIndex);
    return combo ? TextFile::trimBlanks(combo->currentText()) : QString();
}

void RecordForm::clearIdentifier()
{
    QComboBox *combo = Cmbinp(records_.idIndex);
    if (!combo)
        return;
    // The list keeps no current entry and the edit text is emptied as well.
    combo->setCurrentIndex(-1);
    combo->setEditText(QString());
    setBoxText(records_.idIndex, QString());
}

void RecordForm::deleteChosenRecord()
{
    if (!isLoaded())
        return;
    storeShownRecord();
    QComboBox *combo = Cmbinp(records_.idIndex);
    // A blank identifier asks nothing and deletes nothing; No keeps the record too.
    if (!identifierText().isEmpty() && askDelete()) {
        if (data_.Work.HasItem(selected_))
            removeRecord(selected_);
        // The list entry goes even when the text named no stored record.
        Globsubs::RemoveCurrentItem(combo);
        selected_ = 0;
        // After removeRecord the later records move down, so the old number would name another
        // record; None keeps storeShownRecord from writing into it.
        data_.Work.CurrentItem = GridState::None;
        clearIdentifier();
        SetBackColor(txtinp(records_.idIndex), Colors::White);
        Globsubs::SetBackColor(combo, Colors::White);
        clearFields();
    }
    if (combo)
        combo->setFocus(Qt::OtherFocusReason);
}

// ---- Events ----

bool RecordForm::eventFilter(QObject *watched, QEvent *event)
{
    if (!isLoaded() || !comboIndex_.contains(watched))
        return EntryForm::eventFilter(watched, event);
    const int index = comboIndex_.value(watched);
    QComboBox *combo = Cmbinp(index);
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        const int keyAscii = TabOrEnterAscii(static_cast<QKeyEvent *>(event));
        // Tab or Enter in a combo always checks its field, whatever checkOnLeave says, and the key
        // is consumed.
        if (keyAscii && movesOn(keyAscii)) {
            int i = index;
            takeCombo(i, true);
            NextField(i);
            return true;
        }
        if (const int direction = TabDirection(static_cast<QKeyEvent *>(event))) {
            // A key typed in the combo means the user is in it, also when
            // the window got no focus events to tell.
            focus_.enter(index);
            // Reached for Shift+Tab, and for Tab when movesOn leaves it out.
            tabAlongLayout(direction);
            return true;
        }
    } else if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        switch (focus_.see(index, combo, event)) {
        case ComboFocus::Change::Arrived:
            // The focus the window had when it opened, or gets back from
            // another window, is in the combo too: only its first arrival
            // shows the twin.
            if (static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason)
                Cmbinp_GotFocus(index);
            break;
        case ComboFocus::Change::Left:
            // NextField's move already took and checked the combo.
            if (!movingByKey_) {
                int i = index;
                Cmbinp_LostFocus(i);
            }
            break;
        case ComboFocus::Change::None:
            break;
        }
    }
    // Events handled above still pass on, so the base filter sees them too.
    return EntryForm::eventFilter(watched, event);
}
