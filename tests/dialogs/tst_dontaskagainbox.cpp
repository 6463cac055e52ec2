/*
 * Checks that the shared factory for the don't-ask-again box gives the same child check box, with
 * the same object name, text and clear starting state, for any tool tip it is passed, the tip
 * itself kept as given.
 */
#include "dontaskagainbox.h"
#include "support/testenvironment.h"

#include <QCheckBox>
#include <QtTest>

// The box every question that can be silenced shows, whichever dialog asks.
class TestDontAskAgainBox : public QObject
{
    Q_OBJECT

private slots:
    void madeAlike_data();
    void madeAlike();
};

void TestDontAskAgainBox::madeAlike_data()
{
    QTest::addColumn<QString>("toolTip");
    QTest::newRow("yes/no question")
            << QStringLiteral("Don't display this message again (always choose 'Yes').");
    QTest::newRow("unsaved edits")
            << QStringLiteral("Don't display this message again (always discard the changes).");
}

void TestDontAskAgainBox::madeAlike()
{
    QFETCH(QString, toolTip);
    QWidget dialog;
    QCheckBox *box = DontAskAgainBox::create(toolTip, &dialog);

    QCOMPARE(box->parentWidget(), &dialog);
    // Under this name the box is what the dialog tests look up when they tick it.
    QCOMPARE(dialog.findChild<QCheckBox *>(QStringLiteral("dontAskCheck")), box);
    QCOMPARE(box->text(), QStringLiteral("Don't Ask Again"));
    QCOMPARE(box->toolTip(), toolTip);
    QVERIFY(!box->isChecked());
}

SKINMARK_TEST_MAIN(TestDontAskAgainBox)
#include "tst_dontaskagainbox.moc"
