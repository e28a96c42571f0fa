// The real message boxes behind the dialog seam: a question without Cancel is
// answered by its buttons alone, never by Escape or the close box.
#include "core/RealDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTimer>

using Dialogs::Answer;
using Dialogs::Buttons;

Q_DECLARE_METATYPE(Dialogs::Buttons)
Q_DECLARE_METATYPE(Dialogs::Answer)

class TestMessageBoxes : public QObject
{
    Q_OBJECT
private slots:
    void escapeAndCloseBox_data();
    void escapeAndCloseBox();
    void questionWaitsForItsButtons();
    void longMessageFitsTheScreen_data();
    void longMessageFitsTheScreen();
};

void TestMessageBoxes::escapeAndCloseBox_data()
{
    QTest::addColumn<Buttons>("buttons");
    QTest::addColumn<bool>("dismissed"); // Escape and the close box end the box
    QTest::addColumn<Answer>("answer");  // and give this answer
    QTest::newRow("Yes/No") << Buttons::YesNo << false << Answer::Cancel;
    QTest::newRow("Abort/Retry/Ignore") << Buttons::AbortRetryIgnore << false << Answer::Cancel;
    QTest::newRow("Yes/No/Cancel") << Buttons::YesNoCancel << true << Answer::Cancel;
    QTest::newRow("OK/Cancel") << Buttons::OKCancel << true << Answer::Cancel;
    QTest::newRow("Retry/Cancel") << Buttons::RetryCancel << true << Answer::Cancel;
    QTest::newRow("OK") << Buttons::OK << true << Answer::OK;
}

void TestMessageBoxes::escapeAndCloseBox()
{
    QFETCH(Buttons, buttons);
    QFETCH(bool, dismissed);
    QFETCH(Answer, answer);
    Dialogs::Request request;
    request.text = QStringLiteral("Changes have been made - Do you want to save it?");
    request.buttons = buttons;
    request.icon = Dialogs::Icon::Question;

    for (const bool byEscape : {true, false}) {
        const std::unique_ptr<QMessageBox> box = Dialogs::messageBox(request, nullptr);
        box->show();
        QVERIFY(QTest::qWaitForWindowExposed(box.get()));
        if (byEscape)
            QTest::keyClick(box.get(), Qt::Key_Escape);
        else
            box->close();
        QCOMPARE(box->isVisible(), !dismissed);
        QCOMPARE(box->clickedButton() != nullptr, dismissed);
        if (dismissed)
            QCOMPARE(Dialogs::answerOf(*box), answer);
        // The close box is not even offered.
        QCOMPARE(bool(box->windowFlags() & Qt::WindowCloseButtonHint), dismissed);
    }
}

// Through the seam, as the program asks: the Yes/No box stays through Escape
// and its close box, and No is answered only by No.
void TestMessageBoxes::questionWaitsForItsButtons()
{
    const Dialogs::Handler script = Dialogs::setHandler(nullptr);
    bool stayed = false;
    QTimer::singleShot(0, this, [&] {
        QPointer<QMessageBox> box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        QTest::keyClick(box, Qt::Key_Escape);
        box->close();
        stayed = box && box->isVisible() && !box->clickedButton();
        box->button(QMessageBox::No)->click();
    });
    const Answer answer = Dialogs::message(QStringLiteral("Save it?"), Buttons::YesNo, Dialogs::Icon::Question);
    Dialogs::setHandler(script);
    QVERIFY(stayed);
    QCOMPARE(answer, Answer::No);
}

void TestMessageBoxes::longMessageFitsTheScreen_data()
{
    QTest::addColumn<int>("names");
    QTest::addColumn<int>("nameLength"); // long names wrap over several lines
    QTest::addColumn<bool>("cut");
    QTest::newRow("a few names") << 5 << 20 << false;
    QTest::newRow("80 names") << 80 << 20 << true;
    QTest::newRow("40 long names") << 40 << 150 << true;
}

// However many lines a message holds, the box and its OK button stay on the
// screen (800 pixels high offscreen); what does not fit is in the details.
void TestMessageBoxes::longMessageFitsTheScreen()
{
    QFETCH(int, names);
    QFETCH(int, nameLength);
    QFETCH(bool, cut);
    QStringList lines{QStringLiteral("The local land-use file defines these land uses otherwise than before:")};
    for (int i = 1; i <= names; ++i)
        lines << QStringLiteral("Land use %1 ").arg(i).leftJustified(nameLength, QLatin1Char('x'));
    Dialogs::Request request;
    request.text = lines.join(QLatin1Char('\n'));
    request.icon = Dialogs::Icon::Exclamation;
    const std::unique_ptr<QMessageBox> box = Dialogs::messageBox(request, nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    box->show();
    QVERIFY(QTest::qWaitForWindowExposed(box.get()));
    for (const bool details : {false, true}) {
        if (details && cut) {
            for (QAbstractButton *button : box->buttons())
                if (box->buttonRole(button) == QMessageBox::ActionRole)
                    button->click();
        }
        QVERIFY2(box->frameGeometry().height() <= screen.height(),
                 qPrintable(QString::number(box->frameGeometry().height())));
        QAbstractButton *ok = box->button(QMessageBox::Ok);
        QVERIFY(screen.contains(QRect(ok->mapToGlobal(QPoint(0, 0)), ok->size())));
    }
    QCOMPARE(box->detailedText().isEmpty(), !cut);
    QVERIFY(box->text().startsWith(lines.first() + QLatin1Char('\n') + lines.at(1)));
    if (cut) {
        // Every line is in the box or its details, in order.
        const QString shown = box->text().section(QLatin1Char('\n'), 0, -2);
        QCOMPARE(shown + QLatin1Char('\n') + box->detailedText(), request.text);
        QVERIFY(box->text().endsWith(QStringLiteral(" more lines under Show Details)")));
    } else {
        QCOMPARE(box->text(), request.text);
    }
    box->close();
}

QTEST_MAIN(TestMessageBoxes)
#include "tst_messageboxes.moc"
