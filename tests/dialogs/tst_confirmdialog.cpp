/*
 * Checks the yes/no confirmation dialog: its widget tree and tab order, its title, and how the
 * static ask call and a directly executed dialog turn the clicked answer and the box into a return
 * value and the shared flag. Tests that open the dialog queue a handler on the answerer before the
 * blocking call, and the handler reads or ticks the box and answers while the dialog is up. The
 * answerer's seen list then tells which modals appeared and with what class, title and text.
 * Cleanup calls verifyFinished on the answerer once each test ends.
 */
#include "confirmdialog.h"
#include "support/modalanswerer.h"
#include "support/testenvironment.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString question = QStringLiteral("This will delete all accompanying text files. Continue?");

// None marks a row where no dialog may open at all; Escape closes the dialog by key instead of a
// button.
enum class Answer { None, Yes, No, Escape };

} // namespace

// Declared as a metatype so the enum can be a QTest data column.
Q_DECLARE_METATYPE(Answer)

class TestConfirmDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form();
    void title_data();
    void title();
    void ask_data();
    void ask();
    void answerWritesBoxIntoFlag_data();
    void answerWritesBoxIntoFlag();

private:
    ModalAnswerer answerer;
};

// Clears queued handlers and seen modals so each data row starts from an empty answerer.
void TestConfirmDialog::init()
{
    answerer.reset();
}

void TestConfirmDialog::cleanup()
{
    answerer.verifyFinished();
}

void TestConfirmDialog::form()
{
    bool flag = false;
    ConfirmDialog dialog(QString(), question, &flag);

    QCOMPARE(dialog.objectName(), QStringLiteral("ConfirmDialog"));
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QVERIFY(dialog.isModal());
    QCOMPARE(dialog.size(), QSize(396, 88));
    QCOMPARE(dialog.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    QCOMPARE(dialog.sizePolicy().verticalPolicy(), QSizePolicy::Fixed);

    QVERIFY(dialog.layout());
    QCOMPARE(dialog.layout()->objectName(), QStringLiteral("horizontalLayout_2"));
    QCOMPARE(dialog.layout()->spacing(), 6);
    QCOMPARE(dialog.layout()->contentsMargins(), QMargins(11, 11, 11, 11));
    auto *column = dialog.findChild<QVBoxLayout *>(QStringLiteral("verticalLayout"));
    QVERIFY(column);
    QCOMPARE(column->spacing(), 0);
    // The column holds spacer, label, spacer and button row, in that order, as the index checks
    // below show.
    QCOMPARE(column->count(), 4);
    QVERIFY(column->itemAt(0)->spacerItem());
    QVERIFY(column->itemAt(2)->spacerItem());
    auto *buttonRow = dialog.findChild<QHBoxLayout *>(QStringLiteral("horizontalLayout"));
    QVERIFY(buttonRow);
    QCOMPARE(column->itemAt(3)->layout(), buttonRow);

    auto *text = dialog.findChild<QLabel *>(QStringLiteral("mainText"));
    QVERIFY(text);
    QCOMPARE(column->itemAt(1)->widget(), text);
    QCOMPARE(text->text(), question);
    QVERIFY(text->wordWrap());
    QCOMPARE(text->alignment(), Qt::AlignCenter);

    auto *check = dialog.findChild<QCheckBox *>(QStringLiteral("dontAskCheck"));
    QVERIFY(check);
    QCOMPARE(check->text(), QStringLiteral("Don't Ask Again"));
    QCOMPARE(check->toolTip(),
             QStringLiteral("Don't display this message again (always choose 'Yes')."));
    QVERIFY(!check->isChecked());

    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("dialogButtons"));
    QVERIFY(buttons);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Yes | QDialogButtonBox::No);
    QCOMPARE(buttonRow->indexOf(check), 0);
    QCOMPARE(buttonRow->indexOf(buttons), 1);
    QCOMPARE(check->sizePolicy().horizontalPolicy(), QSizePolicy::Preferred);
    QCOMPARE(check->sizePolicy().verticalPolicy(), QSizePolicy::Preferred);
    // Tab goes from the box to the buttons.
    QWidget *afterCheck = check->nextInFocusChain();
    // Walks the focus chain past widgets without Tab focus, so afterCheck ends as the widget that
    // Tab reaches from the box.
    while (!(afterCheck->focusPolicy() & Qt::TabFocus))
        afterCheck = afterCheck->nextInFocusChain();
    QVERIFY(buttons->isAncestorOf(afterCheck));
}

void TestConfirmDialog::title_data()
{
    QTest::addColumn<QString>("title");
    // An empty title must leave the window title empty rather than keep any title set on the form.
    QTest::newRow("empty title replaces the form's") << QString();
    QTest::newRow("given title") << QStringLiteral("Remove files");
}

void TestConfirmDialog::title()
{
    QFETCH(QString, title);
    bool flag = false;
    ConfirmDialog dialog(title, question, &flag);
    QCOMPARE(dialog.windowTitle(), title);
}

void TestConfirmDialog::ask_data()
{
    QTest::addColumn<bool>("flagBefore");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("ticked");
    QTest::addColumn<bool>("result");
    QTest::addColumn<bool>("flagAfter");

    // The flag follows the box whenever the answer is Yes or No, even for No; Escape never writes
    // it; a set flag makes ask return true without showing anything.
    QTest::newRow("Yes") << false << Answer::Yes << false << true << false;
    QTest::newRow("No") << false << Answer::No << false << false << false;
    QTest::newRow("Escape") << false << Answer::Escape << false << false << false;
    QTest::newRow("ticked and Yes") << false << Answer::Yes << true << true << true;
    QTest::newRow("ticked and No") << false << Answer::No << true << false << true;
    QTest::newRow("ticked and Escape keeps the flag clear")
            << false << Answer::Escape << true << false << false;
    QTest::newRow("flag already set asks nothing") << true << Answer::None << false << true << true;
}

void TestConfirmDialog::ask()
{
    QFETCH(bool, flagBefore);
    QFETCH(Answer, answer);
    QFETCH(bool, ticked);
    QFETCH(bool, result);
    QFETCH(bool, flagAfter);

    QWidget parent;
    QWidget *parentSeen = nullptr;
    // The handler runs while ask blocks on the dialog, so it can tick the box and record the
    // parent before answering.
    if (answer != Answer::None) {
        answerer.enqueue([&parentSeen, answer, ticked](QWidget *modal) {
            parentSeen = modal->parentWidget();
            if (ticked)
                modal->findChild<QCheckBox *>(QStringLiteral("dontAskCheck"))->setChecked(true);
            if (answer == Answer::Escape)
                QTest::keyClick(modal, Qt::Key_Escape);
            else
                ModalAnswerer::clickButton(modal,
                                           answer == Answer::Yes ? QDialogButtonBox::Yes
                                                                 : QDialogButtonBox::No);
        });
    }

    bool flag = flagBefore;
    const QString title = QStringLiteral("Question");
    QCOMPARE(ConfirmDialog::ask(title, question, &flag, &parent), result);
    QCOMPARE(flag, flagAfter);

    if (answer == Answer::None) {
        QVERIFY(answerer.seen().isEmpty());
        return;
    }
    QCOMPARE(answerer.seen().size(), 1);
    QCOMPARE(answerer.seen().first().className, QStringLiteral("ConfirmDialog"));
    QCOMPARE(answerer.seen().first().title, title);
    QCOMPARE(answerer.seen().first().text, question);
    // ask must parent the dialog to the widget it was given.
    QCOMPARE(parentSeen, &parent);
}

void TestConfirmDialog::answerWritesBoxIntoFlag_data()
{
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<int>("result");
    QTest::newRow("clear box and Yes clears a set flag") << Answer::Yes << 1;
    QTest::newRow("clear box and No clears a set flag") << Answer::No << 0;
}

void TestConfirmDialog::answerWritesBoxIntoFlag()
{
    QFETCH(Answer, answer);
    QFETCH(int, result);

    // The flag starts set while the box starts clear, so the box being written into the flag shows
    // up as a change to false whichever button is clicked.
    bool flag = true;
    ConfirmDialog dialog(QString(), question, &flag);
    answerer.enqueueButton(answer == Answer::Yes ? QDialogButtonBox::Yes : QDialogButtonBox::No);
    // exec returns 1 for Yes and 0 for No.
    QCOMPARE(dialog.exec(), result);
    QCOMPARE(flag, false);
}

SKINMARK_TEST_MAIN(TestConfirmDialog)
#include "tst_confirmdialog.moc"
