/*
 * Checks the dialog that edits the shared default image properties record: the form's rows,
 * labels, tool tips and editor ranges, the animation combo's items, how stored values are shown
 * and saved back, and the confirmation asked on Save. The helpers flatten a record or the dialog's
 * editors into the same nine-int list, so one comparison covers all fields, and edit puts the
 * fixed edited values into the editors. Each test gets a fresh record in init, hands it to the
 * dialog by shared pointer and reads it afterwards to see what Save wrote. Modals are answered by
 * queued handlers, the first for the dialog itself and later ones for the questions it opens.
 */
#include "defaultproperties.h"
#include "defaultsdialog.h"
#include "support/modalanswerer.h"
#include "support/testenvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QSpinBox>

namespace {

// The text the save confirmation must show; it is opened with an empty title.
const QString saveQuestion =
        QStringLiteral("Are you sure you want to update the default image properties?");

// The nine fields in their usual order, the enumeration as its integer.
QList<int> fields(const DefaultProperties &record)
{
    // Bools turn into 0 or 1 and the animation enumerator into its integer, so a record compares
    // directly with shown() and edited.
    return { record.hasAlpha,          record.numAnimations,       record.horizontalAnimation,
             record.verticalResizable, record.horizontalResizable, record.fixedTop,
             record.fixedBottom,       record.fixedLeft,           record.fixedRight };
}

void setFields(DefaultProperties &record, const QList<int> &values)
{
    // values must hold at least nine entries in fields() order; the third is cast back to the
    // enumeration as is, which lets fillsEditors_data store the value 7 that no combo item holds.
    record.hasAlpha = values.at(0);
    record.numAnimations = values.at(1);
    record.horizontalAnimation =
            static_cast<DefaultProperties::HorizontalAnimationValue>(values.at(2));
    record.verticalResizable = values.at(3);
    record.horizontalResizable = values.at(4);
    record.fixedTop = values.at(5);
    record.fixedBottom = values.at(6);
    record.fixedLeft = values.at(7);
    record.fixedRight = values.at(8);
}

template<typename T> T *editor(QWidget *dialog, const char *name)
{
    // Looks the child up by type and object name among all descendants; the result is null when
    // none matches.
    return dialog->findChild<T *>(QLatin1String(name));
}

// What the editors show, in the order of fields(); the combo as its current index.
QList<int> shown(QWidget *dialog)
{
    return { editor<QCheckBox>(dialog, "hasAlpha")->isChecked(),
             editor<QSpinBox>(dialog, "numAnimations")->value(),
             editor<QComboBox>(dialog, "horizontalAnimationCombo")->currentIndex(),
             editor<QCheckBox>(dialog, "vertResize")->isChecked(),
             editor<QCheckBox>(dialog, "horResize")->isChecked(),
             editor<QSpinBox>(dialog, "fixedTop")->value(),
             editor<QSpinBox>(dialog, "fixedBottom")->value(),
             editor<QSpinBox>(dialog, "fixedLeft")->value(),
             editor<QSpinBox>(dialog, "fixedRight")->value() };
}

// Vertical ticked and horizontal clear, so a crossed pair of fields shows up. The combo's index
// equals the enumeration value of its item.
const QList<int> edited = { false, 4, DefaultProperties::No, true, false, 1, 2, 3, 4 };

// Sets every editor to the values in edited, in the same order as shown, as a user would before
// Save.
void edit(QWidget *dialog)
{
    editor<QCheckBox>(dialog, "hasAlpha")->setChecked(edited.at(0));
    editor<QSpinBox>(dialog, "numAnimations")->setValue(edited.at(1));
    editor<QComboBox>(dialog, "horizontalAnimationCombo")->setCurrentIndex(edited.at(2));
    editor<QCheckBox>(dialog, "vertResize")->setChecked(edited.at(3));
    editor<QCheckBox>(dialog, "horResize")->setChecked(edited.at(4));
    editor<QSpinBox>(dialog, "fixedTop")->setValue(edited.at(5));
    editor<QSpinBox>(dialog, "fixedBottom")->setValue(edited.at(6));
    editor<QSpinBox>(dialog, "fixedLeft")->setValue(edited.at(7));
    editor<QSpinBox>(dialog, "fixedRight")->setValue(edited.at(8));
}

} // namespace

class TestDefaultsDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void form_data();
    void form();
    void comboItems();
    void fillsEditors_data();
    void fillsEditors();
    void saveStoresShownValues_data();
    void saveStoresShownValues();
    void saveStoresEdits_data();
    void saveStoresEdits();
    void noKeepsDialogOpen_data();
    void noKeepsDialogOpen();
    void closeWithoutSaving_data();
    void closeWithoutSaving();

private:
    ModalAnswerer answerer;
    // Shared with the dialog under test, so the test reads back what the dialog writes.
    QSharedPointer<DefaultProperties> record;
};

void TestDefaultsDialog::init()
{
    answerer.reset();
    // A new default-constructed record for each test keeps one test's save from reaching the next.
    record = QSharedPointer<DefaultProperties>::create();
}

void TestDefaultsDialog::cleanup()
{
    answerer.verifyFinished();
}

void TestDefaultsDialog::form_data()
{
    // The four fixed-margin rows share one tool tip.
    const QString fixedTip = QStringLiteral(
            "If you wish to be able to resize an image, but keep a certain area around the edge "
            "intact, simply set the number of pixels in the desired area.");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("editorName");
    QTest::addColumn<QString>("toolTip");

    // Each row gives the form row index, the label's object name and text, the editor's object
    // name and the editor's tool tip.
    QTest::newRow("has alpha") << 0 << "label"
                               << "Has Alpha Channel:"
                               << "hasAlpha"
                               << QStringLiteral(
                                          "Tells KONTAKT whether or not the image file contains a "
                                          "transparent (alpha) layer. If in doubt, set this to "
                                          "\u201Cyes\u201D, as this will cause no problems either "
                                          "way.");
    QTest::newRow("animations") << 1 << "label_2"
                                << "Number of Animations:"
                                << "numAnimations"
                                << QStringLiteral("Sets the number of frames in the image. KONTAKT "
                                                  "then equally divides the image using this "
                                                  "number.");
    QTest::newRow("horizontal animation")
            << 2 << "label_3"
            << "Horizontal Animation:"
            << "horizontalAnimationCombo"
            << QStringLiteral("Designates in what direction the image should be split. Select "
                              "'Auto-determine' to calculate this value from the number of "
                              "animations and the image's dimensions.");
    QTest::newRow("vertical resizable")
            << 3 << "label_4"
            << "Vertical Resizable:"
            << "vertResize"
            << QStringLiteral(
                       "If set to yes, it is possible to adjust the height of the image file "
                       "in KONTAKT using the $CONTROL_PAR_HEIGHT constant in the "
                       "set_control_par command.");
    QTest::newRow("horizontal resizable, with its doubled words")
            << 4 << "label_5"
            << "Horizontal Resizable:"
            << "horResize"
            << QStringLiteral("If set to yes, it is possible to adjust the width of the image file "
                              "in KONTAKT using the using the$CONTROL_PAR_WIDTH constant.");
    QTest::newRow("fixed top") << 5 << "label_10"
                               << "Fixed Top:"
                               << "fixedTop" << fixedTip;
    QTest::newRow("fixed bottom") << 6 << "label_11"
                                  << "Fixed Bottom:"
                                  << "fixedBottom" << fixedTip;
    QTest::newRow("fixed left") << 7 << "label_12"
                                << "Fixed Left:"
                                << "fixedLeft" << fixedTip;
    QTest::newRow("fixed right") << 8 << "label_14"
                                 << "Fixed Right:"
                                 << "fixedRight" << fixedTip;
}

void TestDefaultsDialog::form()
{
    QFETCH(int, row);
    QFETCH(QString, label);
    QFETCH(QString, text);
    QFETCH(QString, editorName);
    QFETCH(QString, toolTip);

    bool flag = false;
    DefaultsDialog dialog(record, &flag);
    // The dialog has an empty title, application modality and a fixed starting size, with Save and
    // Cancel as its standard buttons.
    QCOMPARE(dialog.windowTitle(), QString());
    QCOMPARE(dialog.windowModality(), Qt::ApplicationModal);
    QCOMPARE(dialog.size(), QSize(314, 405));
    auto *buttons = dialog.findChild<QDialogButtonBox *>(QStringLiteral("dialogButtons"));
    QVERIFY(buttons);
    QCOMPARE(buttons->standardButtons(), QDialogButtonBox::Save | QDialogButtonBox::Cancel);

    auto *form = dialog.findChild<QFormLayout *>(QStringLiteral("formLayout_3"));
    QVERIFY(form);
    QCOMPARE(form->rowCount(), 9);
    QCOMPARE(form->horizontalSpacing(), 20);
    QCOMPARE(form->verticalSpacing(), 6);

    // Label and editor are taken by form row and role, so the order of the rows in the layout is
    // checked as well as their names.
    auto *labelWidget = qobject_cast<QLabel *>(form->itemAt(row, QFormLayout::LabelRole)->widget());
    QVERIFY(labelWidget);
    QCOMPARE(labelWidget->objectName(), label);
    QCOMPARE(labelWidget->text(), text);
    QCOMPARE(labelWidget->toolTip(), QString());
    QCOMPARE(labelWidget->minimumHeight(), 20);
    QCOMPARE(labelWidget->maximumHeight(), 20);

    QWidget *editorWidget = form->itemAt(row, QFormLayout::FieldRole)->widget();
    QVERIFY(editorWidget);
    QCOMPARE(editorWidget->objectName(), editorName);
    QCOMPARE(editorWidget->toolTip(), toolTip);
    QCOMPARE(editorWidget->sizePolicy().horizontalPolicy(), QSizePolicy::MinimumExpanding);
    QCOMPARE(editorWidget->sizePolicy().verticalPolicy(), QSizePolicy::MinimumExpanding);
    // Spin boxes accept 0 to 99, which is why the clamped row of fillsEditors_data expects 150 to
    // show as 99 and -5 as 0.
    if (auto *spin = qobject_cast<QSpinBox *>(editorWidget)) {
        QCOMPARE(spin->minimum(), 0);
        QCOMPARE(spin->maximum(), 99);
    }
    // Check boxes carry no text of their own; the label in the same row names them.
    if (auto *check = qobject_cast<QCheckBox *>(editorWidget))
        QCOMPARE(check->text(), QString());
}

void TestDefaultsDialog::comboItems()
{
    bool flag = false;
    DefaultsDialog dialog(record, &flag);
    auto *combo = dialog.findChild<QComboBox *>(QStringLiteral("horizontalAnimationCombo"));
    QVERIFY(combo);
    QVERIFY(!combo->isEditable());
    QCOMPARE(combo->count(), 3);

    // Looking the type up by name gives UnknownType unless the enumeration was registered with the
    // meta-type system under exactly this name.
    const int type = QMetaType::type("DefaultProperties::HorizontalAnimationValue");
    QVERIFY(type != QMetaType::UnknownType);
    const QStringList texts = { QStringLiteral("Yes"), QStringLiteral("No"),
                                QStringLiteral("Auto-determine") };
    // This order is what lets the 2 in fillsEditors_data stand for Auto-determine.
    const QList<DefaultProperties::HorizontalAnimationValue> values = {
        DefaultProperties::Yes, DefaultProperties::No, DefaultProperties::AutoDetermine
    };
    for (int i = 0; i < combo->count(); ++i) {
        QCOMPARE(combo->itemText(i), texts.at(i));
        const QVariant data = combo->itemData(i, Qt::UserRole);
        QCOMPARE(data.userType(), type);
        QCOMPARE(data.value<DefaultProperties::HorizontalAnimationValue>(), values.at(i));
    }
}

void TestDefaultsDialog::fillsEditors_data()
{
    // stored goes into the record before the dialog is built, expectedShown is what the editors
    // must then read, and expectedSaved is what Save must write back.
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QList<int>>("expectedShown");
    QTest::addColumn<QList<int>>("expectedSaved");

    const QList<int> firstStart = { true, 0, 2, false, false, 0, 0, 0, 0 };
    QTest::newRow("first-start defaults") << firstStart << firstStart << firstStart;
    const QList<int> mixed = { false, 12, 1, true, false, 3, 5, 7, 9 };
    QTest::newRow("vertical only, No") << mixed << mixed << mixed;
    const QList<int> other = { true, 1, 0, false, true, 99, 0, 98, 1 };
    QTest::newRow("horizontal only, Yes") << other << other << other;
    // Spin box limits apply both on screen and in the saved record: 150 becomes 99 and -5 becomes
    // 0.
    const QList<int> clamped = { true, 99, 2, false, false, 0, 99, 0, 99 };
    QTest::newRow("150 and -5 clamped into 0 to 99")
            << QList<int>{ true, 150, 2, false, false, -5, 150, -5, 150 } << clamped << clamped;
    // No combo item holds 7, so the combo shows index -1; saving then writes Yes, the item at
    // index 0.
    QTest::newRow("unknown animation 7 selects nothing and saves Yes")
            << QList<int>{ true, 0, 7, false, false, 0, 0, 0, 0 }
            << QList<int>{ true, 0, -1, false, false, 0, 0, 0, 0 }
            << QList<int>{ true, 0, DefaultProperties::Yes, false, false, 0, 0, 0, 0 };
}

void TestDefaultsDialog::fillsEditors()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, expectedShown);

    setFields(*record, stored);
    bool flag = false;
    DefaultsDialog dialog(record, &flag);
    QCOMPARE(shown(&dialog), expectedShown);
    // Building the dialog must leave the record as stored, clamped or unknown values included;
    // only Save writes.
    QCOMPARE(fields(*record), stored);
}

void TestDefaultsDialog::saveStoresShownValues_data()
{
    // Reuses the same rows, this time reading the expectedSaved column.
    fillsEditors_data();
}

void TestDefaultsDialog::saveStoresShownValues()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, expectedSaved);

    setFields(*record, stored);
    // A set flag makes Save skip the question, so the one queued button answers the dialog itself.
    bool flag = true;
    DefaultsDialog dialog(record, &flag);
    answerer.enqueueButton(QDialogButtonBox::Save);
    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(fields(*record), expectedSaved);
}

void TestDefaultsDialog::saveStoresEdits_data()
{
    QTest::addColumn<bool>("flag");
    QTest::newRow("question answered Yes") << false;
    QTest::newRow("flag already set asks nothing") << true;
}

void TestDefaultsDialog::saveStoresEdits()
{
    QFETCH(bool, flag);
    const bool flagBefore = flag;
    DefaultsDialog dialog(record, &flag);

    const QList<int> before = fields(*record);
    QList<int> duringQuestion;
    QWidget *questionParent = nullptr;
    // The first handler answers the defaults dialog; when the flag is clear, the second answers
    // the question that its Save opens.
    answerer.enqueue([](QWidget *modal) {
        edit(modal);
        ModalAnswerer::clickButton(modal, QDialogButtonBox::Save);
    });
    if (!flagBefore) {
        // While the question is up the record must still hold its old values: the edits are
        // written only after the answer.
        answerer.enqueue([&](QWidget *modal) {
            duringQuestion = fields(*record);
            questionParent = modal->parentWidget();
            ModalAnswerer::clickButton(modal, QDialogButtonBox::Yes);
        });
    }

    QCOMPARE(dialog.exec(), 1);
    QCOMPARE(fields(*record), edited);
    // The box in the question was never ticked, so the flag keeps its starting value.
    QCOMPARE(flag, flagBefore);
    QCOMPARE(answerer.seen().first().className, QStringLiteral("DefaultsDialog"));
    if (flagBefore) {
        QCOMPARE(answerer.seen().size(), 1);
        return;
    }
    QCOMPARE(answerer.seen().size(), 2);
    QCOMPARE(answerer.seen().at(1).className, QStringLiteral("ConfirmDialog"));
    QCOMPARE(answerer.seen().at(1).title, QString());
    QCOMPARE(answerer.seen().at(1).text, saveQuestion);
    // The question is parented to the defaults dialog.
    QCOMPARE(questionParent, &dialog);
    QCOMPARE(duringQuestion, before);
}

void TestDefaultsDialog::noKeepsDialogOpen_data()
{
    QTest::addColumn<bool>("ticked");
    QTest::newRow("No asks again at the second Save") << false;
    QTest::newRow("ticked No silences the second Save") << true;
}

void TestDefaultsDialog::noKeepsDialogOpen()
{
    QFETCH(bool, ticked);
    bool flag = false;
    DefaultsDialog dialog(record, &flag);
    const QList<int> before = fields(*record);

    bool openAfterNo = false;
    bool flagAfterNo = false;
    QList<int> recordAfterNo;
    QList<int> shownAfterNo;
    // By the time the first clickButton returns, the question it opened has been answered No by
    // the next queued handler, so the state read here is the state after No.
    answerer.enqueue([&](QWidget *modal) {
        edit(modal);
        ModalAnswerer::clickButton(modal, QDialogButtonBox::Save);
        openAfterNo = modal->isVisible();
        flagAfterNo = flag;
        recordAfterNo = fields(*record);
        shownAfterNo = shown(modal);
        // The second Save asks again and is answered Yes when the box was left clear; with the box
        // ticked, the flag now skips the question.
        if (openAfterNo)
            ModalAnswerer::clickButton(modal, QDialogButtonBox::Save);
        // A wrong second Save would leave the dialog open, and the test waiting for ever.
        if (modal->isVisible())
            qobject_cast<QDialog *>(modal)->reject();
    });
    // With the box ticked, No already sets the flag, so only one question is queued; otherwise No
    // and then Yes answer two questions.
    if (ticked) {
        answerer.enqueueTickedButton(QDialogButtonBox::No);
    } else {
        answerer.enqueueButton(QDialogButtonBox::No);
        answerer.enqueueButton(QDialogButtonBox::Yes);
    }

    QCOMPARE(dialog.exec(), 1);
    QVERIFY(openAfterNo);
    QCOMPARE(flagAfterNo, ticked);
    // No must leave the dialog open, with the edits still in its editors and the record untouched.
    QCOMPARE(recordAfterNo, before);
    QCOMPARE(shownAfterNo, edited);
    QCOMPARE(fields(*record), edited);
    QCOMPARE(flag, ticked);
    // The defaults dialog plus one question when ticked, or two questions when not.
    QCOMPARE(answerer.seen().size(), ticked ? 2 : 3);
}

void TestDefaultsDialog::closeWithoutSaving_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

void TestDefaultsDialog::closeWithoutSaving()
{
    QFETCH(bool, escape);
    bool flag = false;
    DefaultsDialog dialog(record, &flag);
    const QList<int> before = fields(*record);

    // Edits are made first, so closing must be shown to discard them and not merely to leave the
    // defaults alone.
    answerer.enqueue([escape](QWidget *modal) {
        edit(modal);
        if (escape)
            QTest::keyClick(modal, Qt::Key_Escape);
        else
            ModalAnswerer::clickButton(modal, QDialogButtonBox::Cancel);
    });

    // Cancel and Escape both reject: nothing is written, no question opens and the flag stays
    // clear.
    QCOMPARE(dialog.exec(), 0);
    QCOMPARE(fields(*record), before);
    QCOMPARE(flag, false);
    QCOMPARE(answerer.seen().size(), 1);
}

SKINMARK_TEST_MAIN(TestDefaultsDialog)
#include "tst_defaultsdialog.moc"
