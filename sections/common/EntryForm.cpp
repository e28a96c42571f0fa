/*
 * Builds and runs a data-entry window: a bold help header, the fields that buildFields lays into a
 * grid, a help box kept hidden until used, and Accept and Cancel buttons. Form_Load fills the
 * fields from defaults, then from the working file chosen by TmpSlot. loadFinished records a
 * baseline so HoldsUnacceptedEntries can tell real entries from the window's own filling. The
 * event filter on boxes, help labels and option buttons turns Tab and Enter into field checks,
 * label clicks into help, and keeps the keyboard off option buttons. Accept refuses invalid or red
 * fields, otherwise writes the records to the working file and closes.
 */
#include "sections/common/EntryForm.h"
#include "core/ControlArray.h"

#include "core/Colors.h"
#include "core/FlexGrid.h"
#include "core/logic/Dialogs.h"
#include "core/logic/Editglob.h"
#include "core/Help_Stuff.h"
#include "core/logic/TextFile.h"

#include <algorithm>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

// Only keeps the setup; no control exists until buildControls runs.
EntryForm::EntryForm(const Setup &setup, QWidget *parent) : QvForm(parent), setup_(setup) {}

namespace {

// A label that shows help when pressed: yellow, as the help facilities tell
// the user, with the pointer of a link, and no wider than its text so that
// the yellow is exactly what can be clicked.
void markHelpLabel(QLabel *label)
{
    label->setAutoFillBackground(true);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, Colors::FromBgr(Colors::Yellow));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->setCursor(Qt::PointingHandCursor);
    // A Maximum horizontal policy stops the label from stretching past its text, while its
    // vertical policy stays as it was.
    label->setSizePolicy(QSizePolicy::Maximum, label->sizePolicy().verticalPolicy());
}

} // namespace

// Colours are ints in the Colors BGR form and are read and set through Globsubs.
int EntryForm::BackColor(const QWidget *widget) { return Globsubs::BackColor(widget); }

void EntryForm::SetBackColor(QWidget *widget, int bgr) { Globsubs::SetBackColor(widget, bgr); }

// An index with no box gives a null pointer, so callers that may ask for a missing field check the
// result.
QLineEdit *EntryForm::txtinp(int index) const { return boxes_.value(index); }

QPlainTextEdit *EntryForm::txtHelp() const { return txtHelp_; }

// Options and unit labels are keyed by "<array>_<index>", the same string addOptions and
// addUnitLabel give as object names. For example, option("opt", 2) finds "opt_2".
QRadioButton *EntryForm::option(const QString &array, int index) const
{
    return options_.value(array + QLatin1Char('_') + QString::number(index));
}

QLabel *EntryForm::unitLabel(const QString &array, int index) const
{
    return units_.value(array + QLatin1Char('_') + QString::number(index));
}

// Every map is cleared first so a rebuild holds no pointers to deleted controls. central_ must be
// set before buildFields, because addBox and the other add helpers make their controls as children
// of central_.
void EntryForm::buildControls(QWidget *central)
{
    boxes_.clear();
    options_.clear();
    units_.clear();
    boxIndex_.clear();
    labelHelp_.clear();
    optionFocus_.clear();
    optionFollowUp_.clear();
    optionMode_.clear();
    central_ = central;

    auto *layout = new QVBoxLayout(central);
    lblHeader_ = new QLabel(setup_.header, central);
    lblHeader_->setObjectName(QStringLiteral("lblHeader"));
    QFont headerFont = lblHeader_->font();
    headerFont.setBold(true);
    lblHeader_->setFont(headerFont);
    // The filter turns a press on the header into general help; see eventFilter.
    lblHeader_->installEventFilter(this);
    markHelpLabel(lblHeader_);
    headerObject_ = lblHeader_;
    layout->addWidget(lblHeader_);

    auto *grid = new QGridLayout;
    layout->addLayout(grid);
    // Fields are placed between the header and the help box, so the help appears below them.
    buildFields(grid);

    txtHelp_ = new QPlainTextEdit(central);
    txtHelp_->setObjectName(QStringLiteral("txtHelp"));
    txtHelp_->setReadOnly(true);
    txtHelp_->setFocusPolicy(Qt::NoFocus);
    txtHelp_->setVisible(false);
    // The box's place is kept while it is hidden: showing help neither grows
    // the window nor moves the labels under the pointer.
    QSizePolicy helpPolicy = txtHelp_->sizePolicy();
    helpPolicy.setRetainSizeWhenHidden(true);
    txtHelp_->setSizePolicy(helpPolicy);
    // Seven text lines plus both frames plus 8 pixels. For example, a spacing of 16 and a frame of
    // 1 give 112 + 2 + 8 = 122.
    txtHelp_->setFixedHeight(txtHelp_->fontMetrics().lineSpacing() * 7 + 2 * txtHelp_->frameWidth() + 8);
    layout->addWidget(txtHelp_);

    auto *buttons = new QHBoxLayout;
    auto *finished = new QPushButton(setup_.acceptCaption, central);
    finished->setObjectName(QStringLiteral("cmdFinished"));
    auto *cancel = new QPushButton(setup_.cancelCaption, central);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    buttons->addWidget(finished);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(finished, &QPushButton::clicked, this, &EntryForm::cmdFinished_Click);
    connect(cancel, &QPushButton::clicked, this, &EntryForm::cmdCancel_Click);
}

// Defaults are set before reading, so any field the file leaves out keeps its default. finishLoad
// runs whether or not the file could be read.
void EntryForm::Form_Load()
{
    setWindowTitle(setup_.title + QStringLiteral("   Current File - ") + Editglob::FileName);
    Help_Stuff::FormHelpKey = setup_.helpKey;
    Help_Stuff::CurrentHelpId = Help_Stuff::NoHelp;
    helpShown_ = Help_Stuff::NoHelp;
    // TmpSlot selects the entry of Editglob::TmpFile that this window both reads here and writes
    // in writeWorkingFile.
    TmpSlot = setup_.tmpSlot;
    setDefaults();
    bool opened = false;
    // A file that does not open, or that is empty, leaves only the defaults in the fields.
    const QStringList lines = TextFile::readLines(Editglob::TmpFile[TmpSlot], &opened);
    if (opened && !lines.isEmpty())
        readRecords(lines);
    finishLoad();
    if (txtHelp_)
        txtHelp_->setVisible(false);
}

namespace {

// Sets a flag when a key that types or deletes reaches a grid: grids take
// their keys through the window's handlers, which may mark them handled.
class GridTypingWatcher : public QObject
{
public:
    GridTypingWatcher(QObject *parent, bool *flag) : QObject(parent), flag_(flag) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            // Keys with no text, such as arrows or Shift, change nothing. Tab, Enter and Escape
            // carry text but only move or close, so they do not count as typing either.
            if (!key->text().isEmpty() && !TabOrEnter(key) && key->key() != Qt::Key_Escape)
                *flag_ = true;
        }
        // The key is never swallowed here, so the grid still handles it.
        return QObject::eventFilter(watched, event);
    }

private:
    static bool TabOrEnter(const QKeyEvent *key)
    {
        return key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Return
               || key->key() == Qt::Key_Enter;
    }
    bool *flag_;
};

} // namespace

// The accepted state right after loading is the baseline for HoldsUnacceptedEntries. The control
// snapshot and the cleared flag come before the signals are connected, so nothing done so far
// counts as user work.
void EntryForm::loadFinished()
{
    loadedState_ = acceptedState();
    entriesShown();
    watchUserEdits();
}

// Called whenever the window has filled its controls itself, so that the new contents become the
// state the user is compared against.
void EntryForm::entriesShown()
{
    shownControls_ = controlState();
    userEdited_ = false;
}

void EntryForm::watchUserEdits()
{
    if (!central_)
        return;
    // Only what the user does counts: these signals are not raised when the
    // window fills its controls itself.
    auto edited = [this] { userEdited_ = true; };
    // Only controls that exist at this call are watched; a control made later raises no edit flag.
    for (QLineEdit *edit : central_->findChildren<QLineEdit *>())
        connect(edit, &QLineEdit::textEdited, this, edited);
    for (QComboBox *combo : central_->findChildren<QComboBox *>())
        connect(combo, &QComboBox::activated, this, edited);
    for (QAbstractButton *button : central_->findChildren<QAbstractButton *>())
        connect(button, &QAbstractButton::clicked, this, edited);
    for (QMenu *menu : central_->findChildren<QMenu *>())
        connect(menu, &QMenu::triggered, this, edited);
    for (QTableWidget *table : central_->findChildren<QTableWidget *>())
        table->installEventFilter(new GridTypingWatcher(table, &userEdited_));
}

// Lists one "name=value" string per control in findChildren order. A box txtinp_3 holding 12 gives
// "txtinp_3=12", a checked button gives "=1", and a 3 by 4 table gives "=3x4" followed by
// "row,col=text" for each non-empty cell. Read-only text such as the help box is left out, so
// showing help never looks like an entry.
QStringList EntryForm::controlState() const
{
    QStringList state;
    if (!central_)
        return state;
    for (const QWidget *w : central_->findChildren<QWidget *>()) {
        const QString name = w->objectName() + QLatin1Char('=');
        if (const auto *edit = qobject_cast<const QLineEdit *>(w)) {
            // Choosing which stored record to show is no entry, whichever it is.
            if (choosesStoredRecord(edit))
                state << w->objectName() + QStringLiteral(" shows a stored record");
            else
                state << name + edit->text();
        } else if (const auto *combo = qobject_cast<const QComboBox *>(w)) {
            if (!combo->isEditable()) // an editable one's text is its line edit's
                state << name + combo->currentText();
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (button->isCheckable())
                state << name + (button->isChecked() ? QLatin1Char('1') : QLatin1Char('0'));
        } else if (const auto *table = qobject_cast<const QTableWidget *>(w)) {
            state << name + QString::number(table->rowCount()) + QLatin1Char('x') + QString::number(table->columnCount());
            for (int row = 0; row < table->rowCount(); ++row)
                for (int col = 0; col < table->columnCount(); ++col)
                    if (const QTableWidgetItem *item = table->item(row, col); item && !item->text().isEmpty())
                        state << QString::number(row) + QLatin1Char(',') + QString::number(col) + QLatin1Char('=')
                                     + item->text();
        } else if (const auto *text = qobject_cast<const QPlainTextEdit *>(w)) {
            if (!text->isReadOnly())
                state << name + text->toPlainText();
        }
    }
    return state;
}

// Nothing is pending before loading. A change in what would be accepted always counts. Otherwise
// the controls must both have been touched by the user and differ from what was shown: a click
// that puts a value back is not an entry, and neither is a fill the window makes itself.
bool EntryForm::HoldsUnacceptedEntries() const
{
    if (!isLoaded())
        return false;
    if (acceptedState() != loadedState_)
        return true;
    return userEdited_ && controlState() != shownControls_;
}

void EntryForm::cmdFinished_Click()
{
    if (refuseInvalid())
        return;
    writeAndClose();
}

// The red-field check runs only when no invalid value is found, so the user sees at most one
// message.
bool EntryForm::refuseInvalid() { return refuseInvalidValue() || refuseRedField(); }

bool EntryForm::refuseInvalidValue()
{
    // An empty result means every value passed; otherwise the first failing field is reported,
    // turned red and focused.
    const std::optional<InvalidValue> value = firstInvalidValue();
    if (!value)
        return false;
    InvalidValues::Tell(*value, messageTitle());
    showInvalidValue(*value);
    return true;
}

void EntryForm::showInvalidValue(const InvalidValue &value)
{
    SetBackColor(txtinp(value.field), Colors::Red);
    focusBox(value.field);
}

namespace {

// The caption of a field's label as a name: without the colon and blanks
// that lead to the box.
QString labelName(const QLabel *label)
{
    // For example, "  Depth :: " simplifies to "Depth ::", then one colon at a time is chopped and
    // the rest trimmed, giving "Depth :" and then "Depth".
    QString name = label->text().simplified();
    while (name.endsWith(QLatin1Char(':')))
        name = name.chopped(1).trimmed();
    return name;
}

} // namespace

QString EntryForm::fieldName(int index) const
{
    // With no central widget or no label lblInput_N the name is empty.
    const QLabel *label = central_ ? central_->findChild<QLabel *>(QStringLiteral("lblInput_") + QString::number(index))
                                   : nullptr;
    return label ? labelName(label) : QString();
}

bool EntryForm::refuseRedField()
{
    if (!central_)
        return false;
    // The field's label: the label whose buddy it is, else lblInput_N of a
    // control named "<array>_N".
    auto nameOf = [this](const QWidget *w) {
        for (const QLabel *label : central_->findChildren<QLabel *>())
            if (label->buddy() == w)
                return labelName(label);
        const QString name = w->objectName();
        const qsizetype bar = name.lastIndexOf(QLatin1Char('_'));
        bool number = false;
        const int index = bar > 0 ? name.mid(bar + 1).toInt(&number) : 0;
        const QString caption = number ? fieldName(index) : QString();
        return caption.isEmpty() ? name : caption;
    };
    auto refuse = [this](const QString &field) {
        Dialogs::message(QStringLiteral("\"") + field
                             + QStringLiteral("\" holds a value that failed its check (shown red).\n"
                                              "Correct it, or clear it, and press Tab or Enter before accepting."),
                         Dialogs::Buttons::OK, Dialogs::Icon::Exclamation, messageTitle());
    };

    // The boxes hold every field's state, also of a field entered through a
    // combo box (whose hidden box the combo mirrors): a red one is shown
    // where the user enters it.
    QList<int> indexes = boxes_.keys();
    // Sorting makes the lowest-numbered red field the one reported.
    std::sort(indexes.begin(), indexes.end());
    for (int index : indexes) {
        QLineEdit *box = txtinp(index);
        // A blank box writes nothing: a field that is missing is the window's
        // own question.
        if (!box || BackColor(box) != Colors::Red || TextFile::isBlank(box->text()))
            continue;
        QWidget *shown = box;
        // A hidden box is entered through the combo box Cmbinp_N. If neither is visible, the user
        // cannot reach the field, so it is skipped.
        if (!box->isVisibleTo(this)) {
            shown = central_->findChild<QComboBox *>(QStringLiteral("Cmbinp_") + QString::number(index));
            if (!shown || !shown->isVisibleTo(this))
                continue;
        }
        refuse(nameOf(box));
        shown->setFocus(Qt::OtherFocusReason);
        return true;
    }
    for (FlexGrid *grid : central_->findChildren<FlexGrid *>()) {
        QTableWidget *table = grid->table();
        if (!table || !table->isVisibleTo(this))
            continue;
        // Fixed header rows are skipped, and the reported row counts from 1 among data rows. With
        // one fixed row, table row 3 is reported as "row 3", and column 0 as "column 1".
        for (int row = grid->FixedRows(); row < grid->Rows(); ++row) {
            for (int col = 0; col < grid->Cols(); ++col) {
                if (grid->CellColor(row, col) != Colors::Red || TextFile::isBlank(grid->TextMatrix(row, col)))
                    continue;
                refuse(nameOf(table) + QStringLiteral(", row %1, column %2").arg(row - grid->FixedRows() + 1).arg(col + 1));
                grid->setCurrentCell(row, col);
                table->setFocus(Qt::OtherFocusReason);
                return true;
            }
        }
    }
    return false;
}

void EntryForm::writeAndClose()
{
    // The window stays open when writing fails, so the entries are not lost.
    if (writeAccepted())
        unload();
}

bool EntryForm::writeWorkingFile(const QStringList &records)
{
    const QString path = Editglob::TmpFile[TmpSlot];
    QString reason;
    // Another editor's project may stand there now: its section is not this
    // window's to replace.
    if (Editglob::WorkingFolderLost())
        reason = Editglob::WorkingFolderLostReason()
                 + QStringLiteral("\nNothing was written. Open the input file again to go on with it.");
    else if (TextFile::writeLines(path, records, &reason))
        return true;
    // Closing now would look like a save: keep the entries on screen.
    Dialogs::message(QStringLiteral("The working file ") + path + QStringLiteral(" could not be written: ") + reason,
                     Dialogs::Buttons::OK, Dialogs::Icon::Critical, messageTitle());
    return false;
}

bool EntryForm::writeAccepted()
{
    if (!writeWorkingFile(buildRecords()))
        return false;
    // The accepted state and DataChanged are only updated after the write has succeeded.
    acceptDone();
    Editglob::DataChanged = true;
    return true;
}

// Returns true when the window may close. Yes closes only if accept succeeds, No drops the
// entries, and Cancel or any other answer keeps the window. Names are quoted and joined, so
// ["A","B"] reads "A" and "B".
bool EntryForm::mayDropReturnedEntries(const QStringList &returnedBy, const std::function<bool()> &accept)
{
    // The user handed these entries here with another window's Accept or
    // Return: dropping them unasked would lose work the user takes as kept.
    if (returnedBy.isEmpty() || !HoldsUnacceptedEntries())
        return true;
    QStringList names;
    for (const QString &name : returnedBy)
        names << QLatin1Char('"') + name + QLatin1Char('"');
    Dialogs::Request question;
    question.text = QStringLiteral("The window \"") + ShortCaption() + QStringLiteral("\" holds entries returned by ")
                    + names.join(QStringLiteral(" and "))
                    + QStringLiteral(" that have not been accepted.\nAccept them before the window closes ?");
    question.buttons = Dialogs::Buttons::YesNoCancel;
    question.icon = Dialogs::Icon::Exclamation;
    question.title = messageTitle();
    question.parent = this;
    switch (Dialogs::ask(question).answer) {
    case Dialogs::Answer::Yes:
        return accept();
    case Dialogs::Answer::No:
        return true;
    default:
        return false;
    }
}

void EntryForm::cmdCancel_Click() { unload(); }

void EntryForm::ValidateField(int &Index)
{
    // FieldOK is set true before checkField runs and is read after it, so a false value afterwards
    // marks a failed check. Keep leaves the colour alone.
    FieldOK = true;
    if (checkField(Index) == ColorRule::Keep)
        return;
    QLineEdit *box = txtinp(Index);
    if (FieldOK) {
        SetBackColor(box, passColor(Index));
    } else {
        SetBackColor(box, Colors::Red);
        // Lowering the index makes the caller's Index + 1 point back at the failing field. For
        // example, field 4 fails, Index becomes 3, and nextBox is asked from 4.
        --Index;
    }
}

// By default every passing field turns cyan, whatever its index.
int EntryForm::passColor(int) const { return Colors::Cyan; }

void EntryForm::txtinp_KeyPress(int &Index, int &KeyAscii)
{
    // Only Tab (9) and Enter (13) check the field. Setting KeyAscii to 0 tells eventFilter that
    // the key was used and must not reach the box.
    if (KeyAscii != 9 && KeyAscii != 13)
        return;
    ValidateField(Index);
    Index = nextBox(Index + 1);
    // The move goes through moveFocusByKey so that leaving the box is reported even when the
    // window is not active.
    moveFocusByKey([this, Index] { focusBox(Index); });
    KeyAscii = 0;
}

// Empty hooks, called by eventFilter when a box loses or gains focus.
void EntryForm::txtinp_LostFocus(int) {}

void EntryForm::txtinp_GotFocus(int &) {}

QString EntryForm::headerHelpKey() const { return setup_.helpKey; }

void EntryForm::showHelp(int helpId, const QString &key)
{
    // Each window keeps its own help shown; the program-wide state follows
    // the window in use.
    Help_Stuff::FormHelpKey = setup_.helpKey;
    // ShowHelp starts from the help this window shows rather than from another window's, and its
    // result is kept as this window's own.
    Help_Stuff::CurrentHelpId = helpShown_;
    Help_Stuff::ShowHelp(helpId, central_, txtHelp_, key);
    helpShown_ = Help_Stuff::CurrentHelpId;
}

// The box is registered both ways: boxes_ maps index to box for txtinp, and boxIndex_ maps box to
// index for eventFilter.
QLineEdit *EntryForm::addBox(int index, int maxLength)
{
    auto *box = new QLineEdit(central_);
    box->setObjectName(QStringLiteral("txtinp_") + QString::number(index));
    box->setMaxLength(maxLength);
    SetBackColor(box, Colors::White);
    box->installEventFilter(this);
    boxes_.insert(index, box);
    boxIndex_.insert(box, index);
    return box;
}

QLineEdit *EntryForm::addHiddenBox(int index)
{
    // A one-character box that is neither shown nor focusable; refuseRedField leads the user to
    // its combo box Cmbinp_N instead.
    QLineEdit *box = addBox(index, 1);
    box->setVisible(false);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QLabel *EntryForm::addFieldLabel(int index, const QString &caption, int helpId)
{
    auto *label = new QLabel(caption, central_);
    label->setObjectName(QStringLiteral("lblInput_") + QString::number(index));
    // A negative helpId gives a plain label that offers no help on click.
    if (helpId >= 0) {
        labelHelp_.insert(label, helpId);
        label->installEventFilter(this);
        markHelpLabel(label);
    }
    return label;
}

QLabel *EntryForm::addUnitLabel(const QString &array, int index, const QString &caption)
{
    auto *label = new QLabel(caption, central_);
    const QString name = array + QLatin1Char('_') + QString::number(index);
    label->setObjectName(name);
    units_.insert(name, label);
    return label;
}

// Buttons are named array_(firstIndex + i) inside an exclusive group. Plain buttons get no filter
// and act as ordinary radio buttons; in other modes eventFilter sends focus to focusBox and takes
// over mouse handling.
QGroupBox *EntryForm::addOptions(const QString &frameName, const QString &array, int firstIndex,
                                 const QStringList &captions, OptionMode mode, int focusBox,
                                 std::function<void()> followUp)
{
    auto *frame = new QGroupBox(central_);
    frame->setObjectName(frameName);
    auto *row = new QHBoxLayout(frame);
    auto *group = new QButtonGroup(frame);
    group->setExclusive(true);
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], frame);
        const QString name = array + QLatin1Char('_') + QString::number(firstIndex + i);
        button->setObjectName(name);
        group->addButton(button);
        row->addWidget(button);
        options_.insert(name, button);
        if (mode != OptionMode::Plain) {
            optionFocus_.insert(button, focusBox);
            optionMode_.insert(button, mode);
            if (followUp)
                optionFollowUp_.insert(button, followUp);
            button->installEventFilter(this);
        }
    }
    return frame;
}

bool EntryForm::isSelected(const QString &array, int index) const
{
    const QRadioButton *button = option(array, index);
    return button && button->isChecked();
}

void EntryForm::select(const QString &array, int index)
{
    if (QRadioButton *button = option(array, index))
        button->setChecked(true);
}

QString EntryForm::boxText(int index) const
{
    const QLineEdit *box = txtinp(index);
    return box ? TextFile::trimBlanks(box->text()) : QString();
}

void EntryForm::setBoxText(int index, const QString &text)
{
    if (QLineEdit *box = txtinp(index))
        box->setText(text);
}

void EntryForm::focusBox(int index)
{
    if (QLineEdit *box = txtinp(index))
        box->setFocus(Qt::TabFocusReason);
}

int EntryForm::TabOrEnterAscii(const QKeyEvent *key)
{
    // Ctrl and Alt combinations are never field moves. Shift+Tab arrives as Backtab, which is not
    // Key_Tab, so it gives 0 here.
    const bool plain = !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
    if (plain && key->key() == Qt::Key_Tab)
        return 9;
    if (plain && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter))
        return 13;
    return 0;
}

int EntryForm::TabDirection(const QKeyEvent *key)
{
    // +1 for Tab, -1 for Backtab or Shift+Tab, 0 for anything else, including any key with Ctrl or
    // Alt.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return 0;
    if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier)))
        return -1;
    return key->key() == Qt::Key_Tab ? 1 : 0;
}

void EntryForm::moveFocusByKey(const std::function<void()> &move, Qt::FocusReason reason)
{
    // The focus widget is taken before the move, so a FocusOut can be sent to it afterwards.
    const QPointer<QWidget> left = focusWidget();
    const bool silent = !isActiveWindow();
    move();
    // The FocusOut is sent by hand only while the window is inactive and loaded, and only if focus
    // really moved, so the box's leaving handlers still run.
    if (silent && left && left != focusWidget() && isLoaded()) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QCoreApplication::sendEvent(left, &out);
    }
}

void EntryForm::tabAlongLayout(int direction)
{
    // focusNextPrevChild(true) moves forward in the tab chain and false moves backward.
    moveFocusByKey([this, direction] { focusNextPrevChild(direction > 0); },
                   direction > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

namespace {
bool staysInBox(Qt::FocusReason reason)
{
    // Focus lost to another window or to a popup such as a context menu returns to the same box.
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
} // namespace

bool EntryForm::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    // While the window is not loaded its controls may be half gone, so nothing is handled here.
    if (!isLoaded()) // controls on their way out
        return QvForm::eventFilter(watched, event);

    if (boxIndex_.contains(watched)) {
        const int index = boxIndex_.value(watched);
        if (type == QEvent::KeyPress) {
            int keyAscii = TabOrEnterAscii(static_cast<QKeyEvent *>(event));
            if (keyAscii) {
                int i = index;
                txtinp_KeyPress(i, keyAscii);
                // A KeyAscii of 0 means txtinp_KeyPress used the key, so the box never sees it.
                if (keyAscii == 0)
                    return true;
            }
            if (const int direction = TabDirection(static_cast<QKeyEvent *>(event))) {
                // A Tab that txtinp_KeyPress left unused, or a Backtab, moves along the layout's
                // own order.
                tabAlongLayout(direction);
                return true;
            }
        } else if (type == QEvent::FocusOut) {
            // Switching to another window, or opening the box's context menu,
            // is not leaving the box.
            if (!staysInBox(static_cast<QFocusEvent *>(event)->reason()))
                txtinp_LostFocus(index);
        } else if (type == QEvent::FocusIn) {
            if (!staysInBox(static_cast<QFocusEvent *>(event)->reason())) {
                int i = index;
                txtinp_GotFocus(i);
            }
        }
        // Box events are passed on, so the box still gets its focus and key handling.
        return QvForm::eventFilter(watched, event);
    }

    if (labelHelp_.contains(watched) || watched == headerObject_) {
        if (type == QEvent::MouseButtonPress) {
            if (watched == headerObject_)
                showHelp(0, headerHelpKey());
            else
                showHelp(labelHelp_.value(watched), setup_.helpKey);
            // The press is swallowed so the label does nothing else.
            return true;
        }
        return QvForm::eventFilter(watched, event);
    }

    if (optionMode_.contains(watched)) {
        if (type == QEvent::FocusIn) {
            // The keyboard never rests on an option button.
            focusBox(optionFocus_.value(watched));
        } else if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick) {
            auto *button = qobject_cast<QRadioButton *>(watched);
            // The press, release and key events are all swallowed, so the button never emits
            // clicked and the edit signal from watchUserEdits never fires. The user edit is
            // therefore marked by hand. In Locked mode the first button is checked again, so a
            // click cannot change the choice.
            if (button && optionMode_.value(watched) == OptionMode::Handled) {
                userEdited_ = true;
                button->setChecked(true);
                if (const auto followUp = optionFollowUp_.value(watched))
                    followUp();
            } else if (button && optionMode_.value(watched) == OptionMode::Locked) {
                // For example, "opt_2" gives section "opt", so the button looked for is "opt_0"
                // under the same parent.
                const QString first = button->objectName().section(QLatin1Char('_'), 0, 0) + QStringLiteral("_0");
                if (auto *firstButton = button->parentWidget()->findChild<QRadioButton *>(first))
                    firstButton->setChecked(true);
            }
            return true;
        } else if (type == QEvent::MouseButtonRelease || type == QEvent::KeyPress
                   || type == QEvent::KeyRelease) {
            // The button's own release and key handling could check it; swallowing these events
            // leaves the state to the press handling above.
            return true;
        }
    }
    return QvForm::eventFilter(watched, event);
}
