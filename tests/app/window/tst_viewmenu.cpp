/*
 * Checks the View menu's problem filter and its Next and Previous Problem actions, the folder
 * summary and details text, and where a load leaves scrolling and selection. Each test builds its
 * folder, mostly through writeFolder, opens it with the fixture, and drives the window through
 * actions found by object name. shownNames and selectedName read the table back: the names of rows
 * that are not hidden, and the name of the single selected row. Within a test, a setting stored by
 * one openFolder is seen by the next, which the filter test relies on.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "settingskeys.h"

#include <QAction>
#include <QLabel>
#include <QScrollBar>
#include <QTextEdit>

// The View menu: the filter to images with findings, and Next and Previous Problem; and what a
// load shows first.
class TestViewMenu : public QObject
{
    Q_OBJECT

private slots:
    void init() { fixture.init(); }
    void cleanup() { fixture.cleanup(); }

    void filterIsOffAtFirstStartAndRemembered();
    void hiddenRowsAreStillSaved();
    void nextAndPreviousProblemByTheirKeys();
    void loadStartsAtTheTopWithTheFirstRowSelected();
    void summaryCountsEachImageOnce();
    void detailsListInvalidAndMissingValues();

private:
    // Finds an action of the current window by its object name.
    QAction *action(const char *name) const
    {
        return fixture.window()->findChild<QAction *>(QLatin1String(name));
    }
    // Four 4 x 4 images: "clean" and "other" are fine, "strip" has frames that leave pixels over,
    // "spaced" has a value with a space at its end.
    void writeFolder() const;
    QStringList shownNames() const;
    QString selectedName() const;

    WindowFixture fixture;
};

void TestViewMenu::writeFolder() const
{
    // Each image gets a PNG and a text file whose first two fields are its alpha value and frame
    // count; the trailing space in "yes " is written to the file as is.
    const struct
    {
        const char *name;
        const char *alpha;
        const char *frames;
    } images[] = { { "clean", "no", "1" },
                   { "other", "no", "1" },
                   { "strip", "no", "3" },
                   { "spaced", "yes ", "1" } };
    for (const auto &image : images) {
        Fixtures::writePng(fixture.folder(), QLatin1String(image.name) + ".png", 4, 4);
        Fixtures::writeFile(fixture.folder(), QLatin1String(image.name) + ".txt",
                            Fixtures::textFile(image.alpha, image.frames, "no", "no", "no", "0",
                                               "0", "0", "0"));
    }
}

QStringList TestViewMenu::shownNames() const
{
    const PropTable *table = fixture.table();
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (!table->isRowHidden(row))
            names.append(table->item(row, 0)->text());
    }
    return names;
}

QString TestViewMenu::selectedName() const
{
    const QList<int> rows = fixture.table()->selectedRows();
    // A null string unless exactly one row is selected, so comparisons fail when the selection is
    // empty or spans several rows.
    return rows.size() == 1 ? fixture.table()->item(rows.first(), 0)->text() : QString();
}

void TestViewMenu::filterIsOffAtFirstStartAndRemembered()
{
    writeFolder();
    fixture.openFolder();
    QAction *problemsOnly = action("problemsOnlyAction");
    QVERIFY(problemsOnly->isCheckable());
    QVERIFY(!problemsOnly->isChecked());
    // Row order here and in the other tests is strip, spaced, other, clean: the order the table
    // gives after the load.
    QCOMPARE(shownNames(), QStringList({ "strip", "spaced", "other", "clean" }));

    problemsOnly->trigger();
    // Triggering the checkable action checks it and stores the setting at once, with no close
    // needed.
    QCOMPARE(TestEnvironment::stored(SettingsKeys::problemsOnly), QVariant(true));
    QCOMPARE(shownNames(), QStringList({ "strip", "spaced" }));

    // The next start filters from the first row on.
    fixture.openFolder();
    QVERIFY(action("problemsOnlyAction")->isChecked());
    QCOMPARE(shownNames(), QStringList({ "strip", "spaced" }));
    // With the filter on from the start, the first selected row is the first row shown, not a
    // hidden one.
    QCOMPARE(selectedName(), QStringLiteral("strip"));
}

void TestViewMenu::hiddenRowsAreStillSaved()
{
    writeFolder();
    fixture.openFolder();
    PropTable *table = fixture.table();
    // Edited while shown, then hidden: the strip's problem is no invalid value, so Save writes.
    table->item(2, PropTable::FixedLeft)->setText(QStringLiteral("2"));
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("other"));
    action("problemsOnlyAction")->trigger();
    QVERIFY(table->isRowHidden(2));
    // Removes spaced's trailing space while the filter still shows it, so after Save neither
    // edited row has a problem.
    table->item(1, PropTable::AlphaChannel)->setText(QStringLiteral("yes"));

    // Answers for the dialogs that Save opens, used in this order.
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    action("saveAction")->trigger();
    // The hidden row's edit reaches its file: the eighth field, Fixed Left, now reads 2.
    QCOMPARE(Fixtures::readFile(fixture.filePath(QStringLiteral("other.txt"))),
             Fixtures::textFile("no", "1", "no", "no", "no", "0", "0", "2", "0"));
    QCOMPARE(Fixtures::readFile(fixture.filePath(QStringLiteral("spaced.txt"))),
             Fixtures::textFile("yes", "1", "no", "no", "no", "0", "0", "0", "0"));
    // Reloaded, and filtered again: only the strip has a problem left.
    QCOMPARE(shownNames(), QStringList({ "strip" }));
}

void TestViewMenu::nextAndPreviousProblemByTheirKeys()
{
    writeFolder();
    fixture.openFolder();
    QAction *next = action("nextProblemAction");
    QAction *previous = action("previousProblemAction");
    QCOMPARE(next->shortcut(), QKeySequence(Qt::Key_F8));
    QCOMPARE(previous->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F8));

    // Rows: strip, spaced, other, clean; the first is selected after the load.
    QCOMPARE(selectedName(), QStringLiteral("strip"));
    next->trigger();
    QCOMPARE(selectedName(), QStringLiteral("spaced"));
    // spaced is the last problem, so Next wraps back to strip; Previous from strip wraps the other
    // way, to spaced.
    next->trigger();
    QCOMPARE(selectedName(), QStringLiteral("strip"));
    previous->trigger();
    QCOMPARE(selectedName(), QStringLiteral("spaced"));
    // The details follow the selection.
    QVERIFY(fixture.window()
                    ->findChild<QTextEdit *>(QStringLiteral("detailsText"))
                    ->toPlainText()
                    .startsWith(QStringLiteral("spaced")));
}

void TestViewMenu::loadStartsAtTheTopWithTheFirstRowSelected()
{
    // Sixty rows are more than the table shows at once, so it can scroll.
    for (int i = 0; i < 60; ++i)
        Fixtures::writePng(fixture.folder(),
                           QStringLiteral("image%1.png").arg(i, 2, 10, QLatin1Char('0')), 4, 4);
    SkinmarkTextEditor &window = fixture.openFolder();
    window.show();
    PropTable *table = fixture.table();
    table->scrollToBottom();
    table->selectRow(table->rowCount() - 1);
    // Confirms the scroll took effect; without it the check after the reload would pass trivially.
    QVERIFY(table->verticalScrollBar()->value() > 0);

    // Loads the same folder again into the open window; the scroll position and the selection must
    // be reset, not kept.
    window.loadDirectory(fixture.folder());
    QCOMPARE(table->verticalScrollBar()->value(), 0);
    QCOMPARE(table->selectedRows(), QList<int>({ 0 }));
    QCOMPARE(table->currentRow(), 0);
}

void TestViewMenu::summaryCountsEachImageOnce()
{
    writeFolder();
    Fixtures::writePng(fixture.folder(), QStringLiteral("bare.png"), 4, 4);
    // A file with a .png name that holds text; it still counts among the seven images.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("notes.png"), "not a picture");
    Fixtures::writeFile(fixture.folder(), QStringLiteral("notes.txt"),
                        Fixtures::textFile("no", "1", "no", "no", "no", "0", "0", "0", "0"));
    // The line after the fields gives extra a hint, not a problem.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("extra.txt"),
                        Fixtures::textFile("no", "1", "no", "no", "no", "0", "0", "0", "0")
                                + "Made by: hand\n");
    Fixtures::writePng(fixture.folder(), QStringLiteral("extra.png"), 4, 4);
    fixture.openFolder();
    const auto summary = [this] {
        return fixture.window()->findChild<QLabel *>(QStringLiteral("folderSummaryLabel"))->text();
    };
    // Problems: strip, spaced, notes; a hint: extra; and bare has no text file, counted there
    // only.
    QCOMPARE(
            summary(),
            QStringLiteral("7 images \u00b7 3 with problems \u00b7 1 with hints \u00b7 1 without a "
                           "text file"));
    PropTable *table = fixture.table();
    // Giving clean three frames, like strip, makes it a fourth problem; the summary follows the
    // edit without a reload.
    for (int row = 0; row < table->rowCount(); ++row) {
        if (table->item(row, 0)->text() == QLatin1String("clean"))
            table->item(row, PropTable::NumberOfAnimations)->setText(QStringLiteral("3"));
    }
    QCOMPARE(
            summary(),
            QStringLiteral("7 images \u00b7 4 with problems \u00b7 1 with hints \u00b7 1 without a "
                           "text file"));
}

void TestViewMenu::detailsListInvalidAndMissingValues()
{
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 4, 4);
    // The alpha value "yes " has a trailing space and the sixth field, Fixed Top, is -3; the
    // details report both and also quote the line that was not read.
    Fixtures::writeFile(fixture.folder(), QStringLiteral("knob.txt"),
                        Fixtures::textFile("yes ", "1", "no", "no", "no", "-3", "0", "0", "0"));
    fixture.openFolder();
    const QString details =
            fixture.window()->findChild<QTextEdit *>(QStringLiteral("detailsText"))->toPlainText();
    const QString lines =
            QStringLiteral("Invalid value for \"Has Alpha Channel\": Expected yes or no, found "
                           "\"yes \" (a space at the end)\n"
                           "Missing value for \"Fixed Top\"\n"
                           "Line not read: \"Fixed Top: -3\"");
    // endsWith leaves the start of the details free; the three lines must come last and in this
    // order.
    QVERIFY2(details.endsWith(lines), qPrintable(details));
}

SKINMARK_TEST_MAIN(TestViewMenu)
#include "tst_viewmenu.moc"
