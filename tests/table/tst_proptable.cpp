/*
 * Tests PropTable, the editable table of image properties: one row per ImageMetadata record, the
 * image name in column 0 and nine property columns. Each test writes 4 x 4 PNGs and their text
 * files into a folder of its own through makeRecord(), loads them, and checks texts, validity
 * colours, findings marks, tooltips, the undo stack and the modified state. Many checks find a
 * row's record only by its texts through recordShowing(), without asking the table.
 * verifyRowsLeadToTheirRecords() then holds the table's own link against those texts after sorts
 * and edits.
 */
#include "proptable.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include <QDir>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLineEdit>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QStyle>
#include <QTemporaryDir>
#include <QToolTip>
#include <QUndoStack>
#include <QWeakPointer>

#include <cmath>
#include <memory>

using Record = QSharedPointer<ImageMetadata>;

namespace {

// The background the table gives invalid cells; valid cells get a transparent one, and
// background() compares exact colours against both.
const QColor invalidColour(222, 109, 109, 255);
const QColor validColour(Qt::transparent);

// One image of a fixture folder; no values means no text file beside it.
struct Image
{
    // Subfolder below the test's folder; empty means the folder itself.
    QString folder;
    QString fileName;
    // Nine property values in column order, as Fixtures::textFile takes them.
    QStringList values;
};

// The WCAG contrast ratio of two colours: 4.5 and more reads well.
double contrast(const QColor &a, const QColor &b)
{
    const auto luminance = [](const QColor &colour) {
        const auto channel = [](double value) {
            // The sRGB channel is linearised differently below and above 0.03928; black on white
            // gives (1 + 0.05) / (0 + 0.05) = 21.
            return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF())
                + 0.0722 * channel(colour.blueF());
    };
    const double lighter = qMax(luminance(a), luminance(b));
    const double darker = qMin(luminance(a), luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

// Which of the style's icons a cell shows: "problem", "hint", or "" for none.
QString iconOf(const QTableWidgetItem *item)
{
    const QIcon icon = item->icon();
    if (icon.isNull())
        return QString();
    // QIcon has no equality, so icons are compared as 16-pixel images; any other picture returns
    // "another icon" and fails every expected value.
    const QImage shown = icon.pixmap(16).toImage();
    QStyle *style = QApplication::style();
    if (shown == style->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(16).toImage())
        return QStringLiteral("problem");
    if (shown == style->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(16).toImage())
        return QStringLiteral("hint");
    return QStringLiteral("another icon");
}

QColor background(const QTableWidgetItem *item)
{
    // A cell with no background gives an invalid QVariant and thus an invalid colour, which
    // matches neither validColour nor invalidColour.
    return item->data(Qt::BackgroundRole).value<QColor>();
}

ImageProperty propertyOf(int column)
{
    // Column 0 holds the image name, so the property columns are shifted by one: column 1 is
    // property index 0.
    return PropertyRules::property(column - 1);
}

// The form's view settings, which the table relies on.
void configure(PropTable &table)
{
    table.setSortingEnabled(true);
    table.verticalHeader()->hide();
    table.setSelectionMode(QAbstractItemView::ExtendedSelection);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setAlternatingRowColors(true);
}

// oneByOne chooses between addRecord() for each record and a single addRecords() call, so tests
// can check that both paths give the same table.
void load(PropTable &table, const QList<Record> &records, bool oneByOne)
{
    if (oneByOne) {
        for (const Record &record : records)
            table.addRecord(record);
    } else {
        table.addRecords(records);
    }
}

QStringList rowTexts(const PropTable &table, int row)
{
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column)
        texts.append(table.item(row, column)->text());
    return texts;
}

QStringList recordTexts(const Record &record)
{
    // The name followed by the nine values in property order, the same layout as a row's texts, so
    // the two lists compare directly.
    QStringList texts{ ImageMetadata::displayName(record->imageFileInfo()) };
    for (int i = 0; i < PropertyRules::count; ++i)
        texts.append(record->value(PropertyRules::property(i)));
    return texts;
}

// Finds the record a row shows by its texts alone, without asking the table for the link; the
// fixtures give every record a set of texts of its own.
Record recordShowing(const PropTable &table, int row, const QList<Record> &records)
{
    // Null when no record shows the row's texts, or when more than one does, so an ambiguous match
    // fails rather than passing by chance.
    Record found;
    for (const Record &record : records) {
        if (recordTexts(record) == rowTexts(table, row)) {
            if (found)
                return {};
            found = record;
        }
    }
    return found;
}

QList<Record> shownOrder(const PropTable &table, const QList<Record> &records)
{
    // Records in row order, with null for rows no record matches, so two orders can be compared.
    QList<Record> order;
    for (int row = 0; row < table.rowCount(); ++row)
        order.append(recordShowing(table, row, records));
    return order;
}

void clickHeader(PropTable &table, int column)
{
    QHeaderView *header = table.horizontalHeader();
    // Clicks the middle of the section in viewport coordinates, so the column must be in view for
    // the click to reach it; the tests that click resize the table wide.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, centre);
}

// Clicks the column's header as a user does, until the table is sorted by it in the given order.
bool sortByClicking(PropTable &table, int column, Qt::SortOrder order)
{
    QHeaderView *header = table.horizontalHeader();
    // Two clicks are enough: the first sorts by the column, and the second reverses the order; the
    // loop stops as soon as the indicator matches.
    for (int clicks = 0; clicks < 2; ++clicks) {
        if (header->sortIndicatorSection() == column && header->sortIndicatorOrder() == order)
            break;
        clickHeader(table, column);
    }
    // False when two clicks did not reach the order, for example with sorting off.
    return header->sortIndicatorSection() == column && header->sortIndicatorOrder() == order;
}

} // namespace

class TestPropTable : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void columnsCarryTitlesAndProperties();
    void rowsShowTheirRecordsInTheInitialSort_data();
    void rowsShowTheirRecordsInTheInitialSort();
    void imageWithoutTextFileShowsInvalidCells();
    void imageNameColumnFitsTheLongestName();
    void onlyPropertyCellsOpenAnEditor_data();
    void onlyPropertyCellsOpenAnEditor();

    void validity_data();
    void validity();
    void colourFollowsEachEdit();
    void allCellsValidLooksAtEveryCell();

    void fillingRowsChangesNoRecord();
    void effectiveEditSignalsOnce_data();
    void effectiveEditSignalsOnce();
    void unchangedCommitChangesNothing();
    void restoringTheOldTextKeepsModified();
    void modifiedFollowsTheSavedStep();

    void editsReachTheirRecordAfterSorting_data();
    void editsReachTheirRecordAfterSorting();
    void editsInTheSortedColumnReachTheirRecord();
    void undoAfterSortingReachesTheMovedRow();
    void reloadWhileSortedFillsEveryRow_data();
    void reloadWhileSortedFillsEveryRow();

    void clearRecordsDropsEveryRecord();
    void emptyTable();
    void placeholderShowsOnlyWhileEmpty();
    void invalidCellTextStaysReadable_data();
    void invalidCellTextStaysReadable();

    void findingsMarkTheImageNameCell_data();
    void findingsMarkTheImageNameCell();
    void markFollowsEditsAndUndo();
    void invalidCellSaysWhy_data();
    void invalidCellSaysWhy();
    void toolTipsShowValuesAsPlainText();
    void editedCellsAreBoldUntilUndone();
    void cellsWrittenToTheirFileArePlain();
    void numbersSortByValue_data();
    void numbersSortByValue();
    void columnsShareTheWidth_data();
    void columnsShareTheWidth();

private:
    Record makeRecord(const Image &image);
    QList<Record> makeRecords(const QList<Image> &images);
    QList<Image> sortFixture() const;
    // Every row leads to the record whose texts it shows, and the row's header item agrees.
    void verifyRowsLeadToTheirRecords(const PropTable &table, const QList<Record> &records);
    // Edits one cell of every row and checks that exactly the record shown there took the text.
    void verifyEditsReachTheirRecords(PropTable &table, const QList<Record> &records, int column);

    // Made anew in init() for every test function and data row, so fixture files never meet those
    // of another row.
    std::unique_ptr<QTemporaryDir> dir;
};

void TestPropTable::init()
{
    dir = std::make_unique<QTemporaryDir>();
    QVERIFY(dir->isValid());
}

void TestPropTable::cleanup()
{
    dir.reset();
    // Every table here lives on the stack, so after each test no top-level widget may remain.
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

Record TestPropTable::makeRecord(const Image &image)
{
    // A relative folder name is made below the test's folder, created when missing.
    const QString folder = dir->filePath(image.folder);
    QDir().mkpath(folder);
    const QString path = Fixtures::writePng(folder, image.fileName, 4, 4);
    // Empty values write no text file, the case of an image without one.
    if (!image.values.isEmpty()) {
        const QStringList &v = image.values;
        Fixtures::writeFile(
                folder, QFileInfo(path).completeBaseName() + QStringLiteral(".txt"),
                Fixtures::textFile(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]));
    }
    return Record::create(QFileInfo(path));
}

QList<Record> TestPropTable::makeRecords(const QList<Image> &images)
{
    QList<Record> records;
    for (const Image &image : images)
        records.append(makeRecord(image));
    return records;
}

// Two images share the name "knob" in different folders; only their values tell them apart. Each
// kind of column sorts them into an order unlike the initial one (name descending).
QList<Image> TestPropTable::sortFixture() const
{
    // Their Fixed Top values 5, 8, 7, 6 sort ascending to 5, 6, 7, 8, which
    // reloadWhileSortedFillsEveryRow relies on.
    return {
        { "one", "knob.png", { "no", "3", "no", "yes", "no", "5", "1", "11", "0" } },
        { "two", "knob.png", { "yes", "1", "no", "yes", "no", "8", "1", "12", "0" } },
        { "one", "button.png", { "yes", "10", "yes", "no", "no", "7", "2", "13", "0" } },
        { "one", "slider.png", { "no", "2", "no", "no", "yes", "6", "3", "14", "0" } },
    };
}

void TestPropTable::verifyRowsLeadToTheirRecords(const PropTable &table,
                                                 const QList<Record> &records)
{
    // Equal counts together with a set of distinct record pointers show that the rows map one to
    // one onto the records.
    QCOMPARE(table.rowCount(), records.size());
    QSet<ImageMetadata *> seen;
    for (int row = 0; row < table.rowCount(); ++row) {
        const Record record = table.recordAt(row);
        QVERIFY2(record, qPrintable(QStringLiteral("row %1").arg(row)));
        // recordAt(), the table's own link, must match the record found from the texts alone.
        QCOMPARE(record, recordShowing(table, row, records));
        // The vertical header item holds the record under Qt::UserRole and must agree with
        // recordAt().
        QCOMPARE(table.verticalHeaderItem(row)->data(Qt::UserRole).value<Record>(), record);
        // Every cell is found where it stands, as each edit of it must find it.
        for (int column = 0; column < table.columnCount(); ++column) {
            // table.row() and table.column() must give back where each item stands after every
            // move.
            QCOMPARE(table.row(table.item(row, column)), row);
            QCOMPARE(table.column(table.item(row, column)), column);
        }
        seen.insert(record.data());
    }
    QCOMPARE(seen.size(), records.size());
}

void TestPropTable::verifyEditsReachTheirRecords(PropTable &table, const QList<Record> &records,
                                                 int column)
{
    for (int row = 0; row < table.rowCount(); ++row) {
        const Record shown = recordShowing(table, row, records);
        QVERIFY(shown);
        // The value in the column of every record before the edit, keyed by record identity.
        QHash<ImageMetadata *, QString> before;
        for (const Record &record : records)
            before.insert(record.data(), record->value(propertyOf(column)));

        // Texts 90, 91 and so on differ from row to row and from the fixture values, so a value
        // landing on the wrong record shows.
        const QString text = QStringLiteral("9%1").arg(row);
        table.item(row, column)->setText(text);

        for (const Record &record : records) {
            // Only the shown record may take the text; every other record keeps its earlier value.
            const QString expected = record == shown ? text : before.value(record.data());
            QCOMPARE(record->value(propertyOf(column)), expected);
        }
    }
}

void TestPropTable::columnsCarryTitlesAndProperties()
{
    PropTable table;
    const QStringList titles{ "Image Name",
                              "Alpha Channel",
                              "Number of Animations",
                              "Horizontal Animation",
                              "Vertical Resizable",
                              "Horizontal Resizable",
                              "Fixed Top",
                              "Fixed Bottom",
                              "Fixed Left",
                              "Fixed Right" };
    QCOMPARE(table.columnCount(), titles.size());
    for (int column = 0; column < table.columnCount(); ++column) {
        const QTableWidgetItem *header = table.horizontalHeaderItem(column);
        QCOMPARE(header->text(), titles.at(column));
        const QVariant value = header->data(Qt::UserRole);
        // Each header holds its own column as a PropTable::HeaderValue under Qt::UserRole: column
        // 0 holds 0, column 1 holds 1, and so on.
        QCOMPARE(value.userType(), qMetaTypeId<PropTable::HeaderValue>());
        QCOMPARE(int(value.value<PropTable::HeaderValue>()), column);
        QCOMPARE(table.horizontalHeader()->sectionResizeMode(column), QHeaderView::Interactive);
    }
    QVERIFY(!table.horizontalHeader()->highlightSections());
    QVERIFY(!table.horizontalHeader()->stretchLastSection());
    QCOMPARE(table.rowCount(), 0);
}

void TestPropTable::rowsShowTheirRecordsInTheInitialSort_data()
{
    QTest::addColumn<bool>("oneByOne");
    QTest::newRow("added one by one") << true;
    QTest::newRow("added in one batch") << false;
}

void TestPropTable::rowsShowTheirRecordsInTheInitialSort()
{
    QFETCH(bool, oneByOne);
    PropTable table;
    configure(table);
    // The values of c.small.png are mixed in case, YES and No, and are shown as they are; its name
    // keeps the dot before the last suffix.
    const QList<Record> records = makeRecords({
            { "", "a.png", { "yes", "1", "no", "no", "no", "1", "2", "3", "4" } },
            { "", "b.png", { "no", "6", "yes", "yes", "no", "0", "0", "0", "0" } },
            { "", "c.small.png", { "YES", "12", "No", "no", "yes", "20", "30", "40", "50" } },
    });
    load(table, records, oneByOne);

    // Rows come out sorted by name descending, c.small, b, a, although they were added in the
    // order a, b, c.
    const QList<QStringList> expected{
        { "c.small", "YES", "12", "No", "no", "yes", "20", "30", "40", "50" },
        { "b", "no", "6", "yes", "yes", "no", "0", "0", "0", "0" },
        { "a", "yes", "1", "no", "no", "no", "1", "2", "3", "4" },
    };
    QCOMPARE(table.rowCount(), expected.size());
    for (int row = 0; row < expected.size(); ++row) {
        QCOMPARE(rowTexts(table, row), expected.at(row));
        for (int column = 0; column < table.columnCount(); ++column)
            QCOMPARE(background(table.item(row, column)), validColour);
    }
    verifyRowsLeadToTheirRecords(table, records);
    QVERIFY(table.allCellsValid());
}

void TestPropTable::imageWithoutTextFileShowsInvalidCells()
{
    PropTable table;
    configure(table);
    table.addRecord(makeRecord({ "", "bare.png", {} }));

    QCOMPARE(table.item(0, 0)->text(), QStringLiteral("bare"));
    QCOMPARE(background(table.item(0, 0)), validColour);
    // With no text file, every property cell is empty and invalid, while the name cell stays
    // valid.
    for (int column = 1; column < table.columnCount(); ++column) {
        QCOMPARE(table.item(0, column)->text(), QString());
        QCOMPARE(background(table.item(0, column)), invalidColour);
    }
    QVERIFY(!table.allCellsValid());
}

void TestPropTable::imageNameColumnFitsTheLongestName()
{
    PropTable table;
    configure(table);
    table.addRecords(makeRecords({ { "", "a.png", {} }, { "", "b.png", {} } }));
    // The width for two one-letter names, the baseline for the growth check.
    const int shortWidth = table.columnWidth(0);

    const QString longName = QStringLiteral("a-rather-long-name-for-the-volume-knob-strip");
    table.addRecords({ makeRecord({ "", longName + QStringLiteral(".png"), {} }) });
    QVERIFY(table.columnWidth(0) > shortWidth);
    // The second batch must widen column 0 to at least the long name's text advance in the table's
    // font.
    QVERIFY(table.columnWidth(0) >= QFontMetrics(table.font()).horizontalAdvance(longName));
}

void TestPropTable::onlyPropertyCellsOpenAnEditor_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("how");

    const QStringList ways{ "editItem", "double click", "F2", "typing" };
    for (const QString &how : ways) {
        // Each way is tried on the name column and on a property column, giving eight data rows.
        QTest::newRow(qPrintable(QStringLiteral("image name by %1").arg(how))) << 0 << how;
        QTest::newRow(qPrintable(QStringLiteral("fixed top by %1").arg(how)))
                << int(PropTable::FixedTop) << how;
    }
}

void TestPropTable::onlyPropertyCellsOpenAnEditor()
{
    QFETCH(int, column);
    QFETCH(QString, how);
    PropTable table;
    configure(table);
    table.addRecord(
            makeRecord({ "", "knob.png", { "yes", "1", "no", "no", "no", "1", "2", "3", "4" } }));
    // The wide window keeps the chosen cell in view for the clicks and keys below.
    table.resize(1600, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    QTableWidgetItem *cell = table.item(0, column);
    QCOMPARE(bool(cell->flags() & Qt::ItemIsEditable), column != 0);
    table.setCurrentItem(cell);
    if (how == QLatin1String("editItem")) {
        // editItem() on the read-only name cell makes Qt print this warning; declaring it also
        // makes the test fail if the warning does not come.
        if (column == 0)
            QTest::ignoreMessage(QtWarningMsg, "edit: editing failed");
        table.editItem(cell);
    } else if (how == QLatin1String("double click")) {
        const QPoint centre = table.visualItemRect(cell).center();
        // The single click comes first, so the double click lands on a cell that is already
        // current, as a user's would.
        QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, centre);
    } else if (how == QLatin1String("F2")) {
        QTest::keyClick(&table, Qt::Key_F2);
    } else {
        QTest::keyClicks(&table, QStringLiteral("7"));
    }

    // The default editor is a line edit on the viewport.
    const QLineEdit *editor = table.viewport()->findChild<QLineEdit *>();
    QCOMPARE(editor && editor->isVisible(), column != 0);
    // Whichever way was tried, the name cell keeps its text, so no key reached it as input.
    QCOMPARE(table.item(0, 0)->text(), QStringLiteral("knob"));
}

void TestPropTable::validity_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");

    const int yesNo = PropTable::VerticalResizable;
    // Yes/no takes yes or no exactly, in any ASCII letter case, with nothing around it.
    QTest::newRow("yes") << yesNo << "yes" << true;
    QTest::newRow("no") << yesNo << "no" << true;
    QTest::newRow("YES in capitals") << yesNo << "YES" << true;
    QTest::newRow("No") << yesNo << "No" << true;
    QTest::newRow("nO") << yesNo << "nO" << true;
    QTest::newRow("yes after a blank") << yesNo << " yes" << false;
    QTest::newRow("yes before a blank") << yesNo << "yes " << false;
    QTest::newRow("yes-word prefix") << yesNo << "yesterday" << false;
    QTest::newRow("maybe") << yesNo << "maybe" << false;
    QTest::newRow("empty yes/no") << yesNo << "" << false;
    // Unicode case folding takes these for yes; Kontakt reads ASCII letters only.
    QTest::newRow("long s") << yesNo << QString::fromUtf8("ye\u017F") << false;
    QTest::newRow("capitals with a long s") << yesNo << QString::fromUtf8("YE\u017F") << false;
    QTest::newRow("fullwidth letters") << yesNo << QString::fromUtf8("\uFF4E\uFF4F") << false;
    QTest::newRow("number in a yes/no column") << int(PropTable::AlphaChannel) << "1" << false;

    const int integer = PropTable::NumberOfAnimations;
    QTest::newRow("zero") << integer << "0" << true;
    QTest::newRow("leading zeros") << integer << "007" << true;
    // Only digits read back: the reader takes a sign or a blank for an empty value.
    QTest::newRow("negative") << integer << "-4" << false;
    QTest::newRow("plus sign") << integer << "+7" << false;
    QTest::newRow("blanks around a number") << integer << " 12 " << false;
    QTest::newRow("blank before a number") << integer << " 12" << false;
    QTest::newRow("blank after a number") << integer << "12 " << false;
    QTest::newRow("minus zero") << integer << "-0" << false;
    QTest::newRow("digits of another script")
            << integer << QString::fromUtf8("\u0661\u0662") << false;
    // Only digits, and no more than fit in an int: 2147483647 passes and one more fails.
    QTest::newRow("largest int") << integer << "2147483647" << true;
    QTest::newRow("smallest int") << integer << "-2147483648" << false;
    QTest::newRow("one beyond the largest") << integer << "2147483648" << false;
    QTest::newRow("fraction") << integer << "1.5" << false;
    QTest::newRow("unit after a number") << integer << "12px" << false;
    QTest::newRow("hexadecimal") << integer << "0x10" << false;
    QTest::newRow("empty number") << integer << "" << false;
    QTest::newRow("yes in a number column") << int(PropTable::FixedTop) << "yes" << false;
    QTest::newRow("negative fixed right") << int(PropTable::FixedRight) << "-3" << false;

    // Any text is valid in the name column, blanks included.
    QTest::newRow("any image name") << int(PropTable::ImageName) << " not a number " << true;
}

void TestPropTable::validity()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, valid);

    if (column != PropTable::ImageName) {
        // For property columns the static checks must give the same answer as the table, so each
        // rule is tested on its own and through an edit.
        const bool takesYesNo = PropertyRules::takesYesNo(propertyOf(column));
        QCOMPARE(takesYesNo ? PropTable::isYesNo(text) : PropTable::isInteger(text), valid);
    }

    PropTable table;
    configure(table);
    // A record with no text file starts with every property cell invalid, so a valid text must
    // turn its cell transparent.
    const Record record = makeRecord({ "", "knob.png", {} });
    table.addRecord(record);
    QTableWidgetItem *cell = table.item(0, column);
    cell->setText(text);

    QCOMPARE(table.isCellValid(cell), valid);
    QCOMPARE(background(cell), valid ? validColour : invalidColour);
    if (column != PropTable::ImageName)
        QCOMPARE(record->value(propertyOf(column)), text);
}

void TestPropTable::colourFollowsEachEdit()
{
    PropTable table;
    configure(table);
    table.addRecord(
            makeRecord({ "", "knob.png", { "yes", "1", "no", "no", "no", "1", "2", "3", "4" } }));
    QTableWidgetItem *cell = table.item(0, PropTable::FixedTop);
    QCOMPARE(background(cell), validColour);

    // Empty, then a number with a unit, then a plain number: the colour is worked out again on
    // each change of text.
    cell->setText(QString());
    QCOMPARE(background(cell), invalidColour);
    cell->setText(QStringLiteral("12px"));
    QCOMPARE(background(cell), invalidColour);
    cell->setText(QStringLiteral("12"));
    QCOMPARE(background(cell), validColour);
    // The edit leaves the neighbouring cell's colour alone.
    QCOMPARE(background(table.item(0, PropTable::FixedBottom)), validColour);
}

void TestPropTable::allCellsValidLooksAtEveryCell()
{
    PropTable table;
    configure(table);
    const QStringList values{ "yes", "1", "no", "no", "no", "1", "2", "3", "4" };
    table.addRecords(makeRecords({ { "", "a.png", values }, { "", "b.png", values } }));
    QVERIFY(table.allCellsValid());

    // Last row, last column: the check must reach the very end.
    QTableWidgetItem *last = table.item(table.rowCount() - 1, table.columnCount() - 1);
    last->setText(QStringLiteral("wide"));
    QVERIFY(!table.allCellsValid());
    QCOMPARE(background(last), invalidColour);
    // firstInvalidCell(row) looks only in the given row, and row 0 has no invalid cell.
    QVERIFY(!table.firstInvalidCell(0));
    QCOMPARE(table.firstInvalidCell(table.rowCount() - 1), last);
    // Left to right: a cell before it comes first.
    QTableWidgetItem *alpha = table.item(table.rowCount() - 1, PropTable::AlphaChannel);
    alpha->setText(QStringLiteral("maybe"));
    QCOMPARE(table.firstInvalidCell(table.rowCount() - 1), alpha);
    alpha->setText(QStringLiteral("no"));
    last->setText(QStringLiteral("0"));
    QVERIFY(table.allCellsValid());
    QVERIFY(!table.firstInvalidCell(table.rowCount() - 1));
}

void TestPropTable::fillingRowsChangesNoRecord()
{
    PropTable table;
    configure(table);
    // The spy is set before any load, so loading must emit no tableModified at all.
    QSignalSpy modifiedSpy(&table, &PropTable::tableModified);
    const QList<Record> records = makeRecords({
            { "", "valid.png", { "yes", "1", "no", "no", "no", "1", "2", "3", "4" } },
            { "", "odd.png", { "maybe", "", "perhaps", "no", "no", "", "2", "3", "4" } },
            { "", "bare.png", {} },
    });
    QList<QStringList> before;
    for (const Record &record : records)
        before.append(recordTexts(record));

    table.addRecords(records);
    // A record added after the batch goes through addRecord(), the other way rows are filled.
    table.addRecord(makeRecord({ "", "late.png", {} }));

    QCOMPARE(modifiedSpy.count(), 0);
    QVERIFY(!table.isModified());
    for (int i = 0; i < records.size(); ++i) {
        QVERIFY(!records.at(i)->isModified());
        QCOMPARE(recordTexts(records.at(i)), before.at(i));
    }
    QCOMPARE(table.rowCount(), 4);
}

void TestPropTable::effectiveEditSignalsOnce_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("sortedByIt");

    // A change of case, yes to YES, is a real edit, because the text differs.
    QTest::newRow("valid to valid, case only") << int(PropTable::AlphaChannel) << "YES" << false;
    QTest::newRow("valid to invalid") << int(PropTable::VerticalResizable) << "maybe" << false;
    QTest::newRow("valid to empty") << int(PropTable::FixedTop) << "" << false;
    QTest::newRow("invalid to valid") << int(PropTable::HorizontalAnimation) << "no" << false;
    // Sorted by Fixed Top descending, a with 1 is below b with 5; 50 sends a's row to the top, so
    // the signal and the record must follow a moving row.
    QTest::newRow("row moves in the sorted column") << int(PropTable::FixedTop) << "50" << true;
}

void TestPropTable::effectiveEditSignalsOnce()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(bool, sortedByIt);
    PropTable table;
    configure(table);
    const QList<Record> records = makeRecords({
            { "", "a.png", { "yes", "1", "perhaps", "no", "no", "1", "2", "3", "4" } },
            { "", "b.png", { "yes", "1", "perhaps", "no", "no", "5", "6", "7", "8" } },
    });
    table.addRecords(records);
    if (sortedByIt)
        table.sortByColumn(column, Qt::DescendingOrder);
    // a stands last either way; "50" sends its row to the top when sorted by Fixed Top.
    const int row = table.rowCount() - 1;
    const Record edited = recordShowing(table, row, records);
    QVERIFY(edited);
    QSignalSpy modifiedSpy(&table, &PropTable::tableModified);
    // A receiver connected after the table, as the main window is, finds the record up to date.
    QStringList seenLater;
    connect(&table, &QTableWidget::itemChanged, this, [&](QTableWidgetItem *item) {
        seenLater.append(table.recordAt(item->row())->value(propertyOf(column)));
    });

    table.item(row, column)->setText(text);

    // Exactly one tableModified per effective edit, even when the edit moves the row.
    QCOMPARE(modifiedSpy.count(), 1);
    QVERIFY(table.isModified());
    QCOMPARE(edited->value(propertyOf(column)), text);
    // Only the edited record is marked modified.
    for (const Record &record : records)
        QCOMPARE(record->isModified(), record == edited);
    // itemChanged must have reached this receiver at least once, and each time the record already
    // held the new value.
    QVERIFY(!seenLater.isEmpty());
    for (const QString &seen : qAsConst(seenLater))
        QCOMPARE(seen, text);
    if (sortedByIt)
        QCOMPARE(recordShowing(table, 0, records), edited);
    verifyRowsLeadToTheirRecords(table, records);
}

void TestPropTable::unchangedCommitChangesNothing()
{
    PropTable table;
    configure(table);
    const Record record =
            makeRecord({ "", "knob.png", { "yes", "1", "no", "no", "no", "1", "2", "3", "4" } });
    table.addRecord(record);
    QSignalSpy modifiedSpy(&table, &PropTable::tableModified);
    int itemChanges = 0;
    connect(&table, &QTableWidget::itemChanged, this, [&itemChanges] { ++itemChanges; });

    // Setting the text the cell already shows must emit no itemChanged and mark nothing modified.
    table.item(0, PropTable::AlphaChannel)->setText(QStringLiteral("yes"));

    QCOMPARE(itemChanges, 0);
    QCOMPARE(modifiedSpy.count(), 0);
    QVERIFY(!table.isModified());
    QVERIFY(!record->isModified());
}

void TestPropTable::restoringTheOldTextKeepsModified()
{
    PropTable table;
    configure(table);
    const Record record =
            makeRecord({ "", "knob.png", { "yes", "1", "no", "no", "no", "1", "2", "3", "4" } });
    table.addRecord(record);
    QSignalSpy modifiedSpy(&table, &PropTable::tableModified);
    QTableWidgetItem *cell = table.item(0, PropTable::NumberOfAnimations);

    // Typing 4 and then the loaded 1 again gives two signals, and the record and the table stay
    // modified; compare editedCellsAreBoldUntilUndone, where such a cell is no longer bold.
    cell->setText(QStringLiteral("4"));
    cell->setText(QStringLiteral("1"));

    QCOMPARE(modifiedSpy.count(), 2);
    QCOMPARE(record->numberOfAnimations(), QStringLiteral("1"));
    QVERIFY(record->isModified());
    QVERIFY(table.isModified());
}

void TestPropTable::modifiedFollowsTheSavedStep()
{
    PropTable table;
    configure(table);
    table.addRecord(
            makeRecord({ "", "knob.png", { "yes", "1", "no", "no", "no", "1", "2", "3", "4" } }));
    // modifiedChanged is counted to show that it fires only when the state turns, not on every
    // edit.
    QSignalSpy turned(&table, &PropTable::modifiedChanged);
    QTableWidgetItem *cell = table.item(0, PropTable::FixedTop);

    cell->setText(QStringLiteral("7"));
    QVERIFY(table.isModified());
    QCOMPARE(turned.count(), 1);
    table.undoStack()->undo();
    QVERIFY(!table.isModified());
    QCOMPARE(turned.count(), 2);
    table.undoStack()->redo();
    QVERIFY(table.isModified());
    QCOMPARE(turned.count(), 3);

    // The disk took the edit: no step is the saved one any more.
    table.forgetSavedState();
    // After forgetSavedState(), no undo step is the clean one, so the undo leaves the table
    // modified and modifiedChanged silent.
    table.undoStack()->undo();
    QVERIFY(table.isModified());
    QCOMPARE(turned.count(), 3);

    // clearRecords() turns the state back to unmodified, the fourth change.
    table.clearRecords();
    QVERIFY(!table.isModified());
    QCOMPARE(turned.count(), 4);
}

void TestPropTable::editsReachTheirRecordAfterSorting_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");

    // One column of each kind, name, yes/no and number, in both directions.
    QTest::newRow("image name ascending") << int(PropTable::ImageName) << Qt::AscendingOrder;
    QTest::newRow("alpha channel descending")
            << int(PropTable::AlphaChannel) << Qt::DescendingOrder;
    QTest::newRow("number of animations ascending")
            << int(PropTable::NumberOfAnimations) << Qt::AscendingOrder;
    QTest::newRow("fixed top descending") << int(PropTable::FixedTop) << Qt::DescendingOrder;
}

void TestPropTable::editsReachTheirRecordAfterSorting()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    PropTable table;
    configure(table);
    const QList<Record> records = makeRecords(sortFixture());
    table.addRecords(records);
    table.resize(1600, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // Kept so the test can show that the click really reordered the rows.
    const QList<Record> initialOrder = shownOrder(table, records);

    // Sorted by clicking the header, so the path a user takes is tested, not only sortByColumn().
    QVERIFY(sortByClicking(table, column, order));

    QVERIFY(shownOrder(table, records) != initialOrder);
    verifyRowsLeadToTheirRecords(table, records);
    // The edits go to Fixed Right, which is 0 on every fixture row and is not the sort column, so
    // rows stay put while each is edited.
    verifyEditsReachTheirRecords(table, records, PropTable::FixedRight);
    verifyRowsLeadToTheirRecords(table, records);
}

void TestPropTable::editsInTheSortedColumnReachTheirRecord()
{
    PropTable table;
    configure(table);
    const QList<Record> records = makeRecords(sortFixture());
    table.addRecords(records);
    // Fixed Top ascending gives 5, 6, 7, 8.
    table.sortByColumn(PropTable::FixedTop, Qt::AscendingOrder);

    // Each edit sends the top row to the bottom, so every row moves once.
    for (int step = 0; step < records.size(); ++step) {
        const Record top = recordShowing(table, 0, records);
        QVERIFY(top);
        // 90 plus the step is above every other Fixed Top so far, so the edited top row lands
        // last.
        const QString text = QString::number(90 + step);
        table.item(0, PropTable::FixedTop)->setText(text);

        QCOMPARE(top->fixedTop(), text);
        QCOMPARE(recordShowing(table, table.rowCount() - 1, records), top);
        verifyRowsLeadToTheirRecords(table, records);
    }
    // After every row has moved, edits to another column must still reach the right records.
    verifyEditsReachTheirRecords(table, records, PropTable::FixedLeft);
}

void TestPropTable::undoAfterSortingReachesTheMovedRow()
{
    PropTable table;
    configure(table);
    const QList<Record> records = makeRecords(sortFixture());
    table.addRecords(records);
    // In the initial name-descending order, slider is the top row, with Fixed Right 0.
    const Record top = recordShowing(table, 0, records);
    QVERIFY(top);
    table.item(0, PropTable::FixedRight)->setText(QStringLiteral("44"));
    QCOMPARE(top->fixedRight(), QStringLiteral("44"));

    // Ascending is button, knob, knob, slider, so the row the undo must reach is no longer where
    // the edit was made.
    table.sortByColumn(PropTable::ImageName, Qt::AscendingOrder);
    int moved = -1;
    for (int row = 0; row < table.rowCount(); ++row) {
        if (table.recordAt(row) == top)
            moved = row;
    }
    QVERIFY(moved > 0);

    table.undoStack()->undo();
    // Undo restores the record's old value and the cell at the row's new place.
    QCOMPARE(top->fixedRight(), QStringLiteral("0"));
    QCOMPARE(table.item(moved, PropTable::FixedRight)->text(), QStringLiteral("0"));
    // Redo must also find the moved row.
    table.undoStack()->redo();
    QCOMPARE(table.item(moved, PropTable::FixedRight)->text(), QStringLiteral("44"));
    verifyRowsLeadToTheirRecords(table, records);
}

void TestPropTable::reloadWhileSortedFillsEveryRow_data()
{
    // Reuses the oneByOne rows, so the reload is done both ways.
    rowsShowTheirRecordsInTheInitialSort_data();
}

void TestPropTable::reloadWhileSortedFillsEveryRow()
{
    QFETCH(bool, oneByOne);
    PropTable table;
    configure(table);
    table.addRecords(makeRecords(sortFixture()));
    table.resize(1600, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QVERIFY(sortByClicking(table, PropTable::FixedTop, Qt::AscendingOrder));
    // An unsaved edit before the reload shows that clearRecords() resets the modified state.
    table.item(0, PropTable::FixedBottom)->setText(QStringLiteral("4"));

    table.clearRecords();
    const QList<Record> reloaded = makeRecords(sortFixture());
    load(table, reloaded, oneByOne);

    QVERIFY(!table.isModified());
    // The sort by Fixed Top ascending survives the reload, so the new rows arrive in the order 5,
    // 6, 7, 8.
    const QStringList tops{ "5", "6", "7", "8" };
    for (int row = 0; row < tops.size(); ++row)
        QCOMPARE(table.item(row, PropTable::FixedTop)->text(), tops.at(row));
    verifyRowsLeadToTheirRecords(table, reloaded);
    verifyEditsReachTheirRecords(table, reloaded, PropTable::FixedBottom);
}

void TestPropTable::clearRecordsDropsEveryRecord()
{
    PropTable table;
    configure(table);
    QList<Record> records = makeRecords(sortFixture());
    // Weak pointers watch the records without keeping them alive, so after records.clear() only
    // the table holds them.
    QList<QWeakPointer<ImageMetadata>> watched;
    for (const Record &record : records)
        watched.append(record);
    table.addRecords(records);
    table.sortByColumn(PropTable::FixedTop, Qt::AscendingOrder);
    table.item(0, PropTable::AlphaChannel)->setText(QStringLiteral("maybe"));
    QVERIFY(table.isModified());
    records.clear();
    for (const QWeakPointer<ImageMetadata> &record : watched)
        QVERIFY(record);

    table.clearRecords();

    QCOMPARE(table.rowCount(), 0);
    QVERIFY(!table.isModified());
    for (const QWeakPointer<ImageMetadata> &record : watched)
        QVERIFY(!record);
}

void TestPropTable::emptyTable()
{
    PropTable table;
    configure(table);
    table.addRecords({});
    QCOMPARE(table.rowCount(), 0);
    QVERIFY(table.allCellsValid());
    QVERIFY(!table.isModified());
    // recordAt() past the end gives null.
    QVERIFY(!table.recordAt(0));

    table.clearRecords();
    QCOMPARE(table.rowCount(), 0);
    QVERIFY(!table.isModified());
}

void TestPropTable::placeholderShowsOnlyWhileEmpty()
{
    PropTable table;
    configure(table);
    table.resize(600, 300);
    table.show();
    // The empty viewport without placeholder text, as the reference picture.
    const QImage blank = table.viewport()->grab().toImage();

    table.setPlaceholderText(QStringLiteral("Choose a pictures folder"));
    QCOMPARE(table.placeholderText(), QStringLiteral("Choose a pictures folder"));
    // Setting the text repaints the empty table with it.
    QVERIFY(table.viewport()->grab().toImage() != blank);

    table.addRecord(
            makeRecord({ "", "knob.png", { "yes", "1", "no", "no", "no", "1", "2", "3", "4" } }));
    const QImage withRow = table.viewport()->grab().toImage();
    table.setPlaceholderText(QString());
    // Once a row exists the placeholder is not painted, so clearing its text changes no pixel.
    QCOMPARE(table.viewport()->grab().toImage(), withRow);
}

void TestPropTable::invalidCellTextStaysReadable_data()
{
    QTest::addColumn<QColor>("base");
    QTest::addColumn<QColor>("text");
    QTest::newRow("light scheme") << QColor(Qt::white) << QColor(Qt::black);
    // A dark base with light text, so the invalid background is checked against both kinds of
    // scheme.
    QTest::newRow("dark scheme") << QColor(35, 38, 41) << QColor(239, 240, 241);
}

void TestPropTable::invalidCellTextStaysReadable()
{
    QFETCH(QColor, base);
    QFETCH(QColor, text);
    QPalette palette;
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::Text, text);
    PropTable table;
    table.setPalette(palette);
    table.addRecord(
            makeRecord({ "", "knob.png", { "yes", "1", "no", "no", "no", "1", "2", "3", "4" } }));
    QTableWidgetItem *cell = table.item(0, PropTable::FixedTop);
    // What a cell's text is painted in: its own colour, or the scheme's.
    const auto textColour = [&table](const QTableWidgetItem *item) {
        const QVariant own = item->data(Qt::ForegroundRole);
        return own.isValid() ? own.value<QColor>() : table.palette().color(QPalette::Text);
    };

    // Before the edit, the cell draws the scheme's text colour on the scheme's base.
    QVERIFY(contrast(textColour(cell), base) >= 4.5);
    cell->setText(QStringLiteral("12px"));
    QCOMPARE(background(cell), invalidColour);
    // On invalidColour the text must reach 4.5 to 1 whatever the scheme's text colour; on failure
    // the message names the colour used.
    QVERIFY2(contrast(textColour(cell), invalidColour) >= 4.5, qPrintable(textColour(cell).name()));
    cell->setText(QStringLiteral("12"));
    // Once valid again, the cell's text is back to the scheme's colour.
    QCOMPARE(textColour(cell), text);

    // Cells that arrive invalid are painted the same way.
    table.addRecord(makeRecord({ "", "bare.png", {} }));
    for (int row = 0; row < table.rowCount(); ++row) {
        QTableWidgetItem *alpha = table.item(row, PropTable::AlphaChannel);
        if (background(alpha) == invalidColour)
            QVERIFY(contrast(textColour(alpha), invalidColour) >= 4.5);
    }
}

void TestPropTable::findingsMarkTheImageNameCell_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<QStringList>("tip");

    // The pictures are 4 x 4 pixels and opaque.
    const auto file = [](const char *alpha, const char *frames, const char *top,
                         const char *bottom) {
        // Only alpha, frames and the two fixed edges vary; the other values are fixed and valid.
        return Fixtures::textFile(alpha, frames, "no", "no", "no", top, bottom, "0", "0");
    };
    QTest::newRow("clean") << file("no", "1", "0", "0") << "" << QStringList();
    // A null QByteArray means that no text file is written.
    QTest::newRow("no text file") << QByteArray() << "problem" << QStringList{ "No text file." };
    QTest::newRow("invalid value")
            << file("maybe ", "1", "0", "0") << "problem"
            << QStringList{ "Invalid value for \"Has Alpha Channel\": Expected yes or no, found "
                            "\"maybe \" (a space at the end)" };
    QTest::newRow("repairable text file")
            << file("yes ", "1", "0", "0") << "problem"
            << QStringList{ "This text file can be repaired:\n- space after the value of \"Has "
                            "Alpha Channel\"" };
    // -3 for Fixed Top is not read as a value, so the findings name both the missing value and the
    // line left unread.
    QTest::newRow("missing value and the line it was not read from")
            << file("no", "1", "-3", "0") << "problem"
            << QStringList{ "Missing value for \"Fixed Top\"", "Line not read: \"Fixed Top: -3\"" };
    // 4 rows of pixels over 3 frames leave 4 mod 3 = 1 pixel.
    QTest::newRow("frames that leave pixels over")
            << file("no", "3", "0", "0") << "problem"
            << QStringList{ "Height 4 is not a multiple of 3 frames: 1 pixel is left over." };
    // 2 + 2 = 4 is the full 4-pixel frame height.
    QTest::newRow("fixed edges that fill the frame")
            << file("no", "1", "2", "2") << "problem"
            << QStringList{ "Fixed Top + Fixed Bottom = 4 reaches the frame height of 4 pixels." };
    // An extra line is only a hint, shown with the information icon.
    QTest::newRow("a line of its own that no value came from: a hint")
            << file("no", "1", "0", "0") + "Made by: hand\n"
            << "hint" << QStringList{ "Line not read: \"Made by: hand\"" };
}

void TestPropTable::findingsMarkTheImageNameCell()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, icon);
    QFETCH(QStringList, tip);

    const QString png = Fixtures::writePng(dir->path(), QStringLiteral("knob.png"), 4, 4);
    // Null text writes no file, while an empty but non-null array would write an empty one.
    if (!text.isNull())
        Fixtures::writeFile(dir->path(), QStringLiteral("knob.txt"), text);
    PropTable table;
    configure(table);
    table.addRecords({ Record::create(QFileInfo(png)) });
    const QTableWidgetItem *name = table.item(0, 0);
    QCOMPARE(iconOf(name), icon);
    // The findings are joined by newlines into the name cell's tooltip.
    QCOMPARE(name->toolTip(), tip.join(QLatin1Char('\n')));
    // hasFindings() agrees with the tooltip for any finding, hints included.
    QCOMPARE(table.hasFindings(0), !tip.isEmpty());
}

void TestPropTable::markFollowsEditsAndUndo()
{
    // Three clean 4 x 4 images; the second is edited.
    const QStringList clean{ "no", "1", "no", "no", "no", "0", "0", "0", "0" };
    const QList<Record> records =
            makeRecords({ { "", "a.png", clean }, { "", "b.png", clean }, { "", "c.png", clean } });
    PropTable table;
    configure(table);
    table.addRecords(records);
    // All Fixed Top values are 0, so rowOf() finds each record by the table's link every time
    // rather than by a fixed row.
    table.sortByColumn(PropTable::FixedTop, Qt::AscendingOrder);
    const auto rowOf = [&table](const Record &record) {
        for (int row = 0; row < table.rowCount(); ++row) {
            if (table.recordAt(row) == record)
                return row;
        }
        return -1;
    };
    const Record knob = records.at(1);
    QCOMPARE(iconOf(table.item(rowOf(knob), 0)), QString());

    // An edit of the sort column moves the row; its mark goes with it.
    table.item(rowOf(knob), PropTable::FixedTop)->setText(QStringLiteral("x"));
    QCOMPARE(iconOf(table.item(rowOf(knob), 0)), QStringLiteral("problem"));
    QVERIFY(table.item(rowOf(knob), 0)
                    ->toolTip()
                    .startsWith(QStringLiteral("Invalid value for \"Fixed Top\"")));
    table.undoStack()->undo();
    // Undo clears both the icon and the tooltip of the row, wherever it now stands.
    QCOMPARE(iconOf(table.item(rowOf(knob), 0)), QString());
    QCOMPARE(table.item(rowOf(knob), 0)->toolTip(), QString());
    table.undoStack()->redo();
    QCOMPARE(iconOf(table.item(rowOf(knob), 0)), QStringLiteral("problem"));
    // No other row gains a mark from the edited one.
    for (const Record &other : records) {
        if (other != knob)
            QCOMPARE(iconOf(table.item(rowOf(other), 0)), QString());
    }
}

void TestPropTable::invalidCellSaysWhy_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("tip");

    QTest::newRow("valid yes") << int(PropTable::AlphaChannel) << "yes"
                               << "";
    QTest::newRow("valid number") << int(PropTable::FixedLeft) << "12"
                                  << "";
    QTest::newRow("yes with a space") << int(PropTable::VerticalResizable) << "yes "
                                      << "Expected yes or no, found \"yes \" (a space at the end)";
    // The rule for Fixed Top wants 0 or more, and the tooltip quotes the text.
    QTest::newRow("negative number") << int(PropTable::FixedTop) << "-3"
                                     << "Expected a whole number of 0 or more, found \"-3\"";
    QTest::newRow("empty number") << int(PropTable::NumberOfAnimations) << ""
                                  << "Expected a whole number of 0 or more, found nothing";
}

void TestPropTable::invalidCellSaysWhy()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, tip);

    PropTable table;
    configure(table);
    table.addRecords(makeRecords(sortFixture()));
    QTableWidgetItem *cell = table.item(0, column);
    // Row 0 is slider in the initial order; any row would do, since every fixture value is valid.
    cell->setText(text);
    QCOMPARE(cell->toolTip(), tip);
}

// A value from a file that looks like HTML is shown as its letters, never drawn or loaded.
void TestPropTable::toolTipsShowValuesAsPlainText()
{
    PropTable table;
    configure(table);
    // The img source points at a real PNG, so a tooltip drawn as rich text would load it; the
    // checks want escaped text and no tag.
    const QString html = QStringLiteral("<h1>Big</h1><img src=\"%1\">")
                                 .arg(Fixtures::writePng(dir->path(), "huge.png", 4, 4));
    table.addRecord(
            makeRecord({ "", "knob.png", { html, "1", "no", "no", "no", "0", "0", "0", "0" } }));
    table.resize(800, 300);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));

    const QRect cell = table.visualItemRect(table.item(0, PropTable::AlphaChannel));
    // A ToolTip help event sent by hand opens the tooltip without moving the mouse.
    QHelpEvent help(QEvent::ToolTip, cell.center(), table.viewport()->mapToGlobal(cell.center()));
    QCoreApplication::sendEvent(table.viewport(), &help);
    // QTRY_VERIFY keeps running the event loop until the tooltip shows or its timeout passes.
    QTRY_VERIFY(QToolTip::isVisible());
    QVERIFY2(QToolTip::text().contains(QStringLiteral("&lt;h1&gt;Big&lt;/h1&gt;")),
             qPrintable(QToolTip::text()));
    QVERIFY(!QToolTip::text().contains(QStringLiteral("<img")));
    QToolTip::hideText();
}

void TestPropTable::editedCellsAreBoldUntilUndone()
{
    PropTable table;
    configure(table);
    table.addRecords(makeRecords(sortFixture()));
    const auto boldCells = [&table] {
        QStringList bold;
        for (int row = 0; row < table.rowCount(); ++row) {
            for (int column = 0; column < table.columnCount(); ++column) {
                if (table.item(row, column)->font().bold())
                    bold.append(QStringLiteral("%1,%2").arg(row).arg(column));
            }
        }
        return bold;
    };
    QCOMPARE(boldCells(), QStringList());

    // Row 1 of the initial order is a knob; its loaded Fixed Left is kept so it can be typed back
    // later.
    const QString loaded = table.item(1, PropTable::FixedLeft)->text();
    table.item(1, PropTable::FixedLeft)->setText(QStringLiteral("40"));
    table.item(2, PropTable::AlphaChannel)->setText(QStringLiteral("maybe"));
    // Cells are named row,column: Fixed Left is column 8 and Alpha Channel column 1.
    QCOMPARE(boldCells(), QStringList({ "1,8", "2,1" }));
    table.undoStack()->undo();
    QCOMPARE(boldCells(), QStringList({ "1,8" }));
    // Typed back to the text it was loaded with: nothing is left to save there.
    table.item(1, PropTable::FixedLeft)->setText(loaded);
    QCOMPARE(boldCells(), QStringList());
    // Undo takes back the retyping, so the cell shows 40 and is bold again; the next undo takes
    // back the first edit.
    table.undoStack()->undo();
    QCOMPARE(boldCells(), QStringList({ "1,8" }));
    table.undoStack()->undo();
    QCOMPARE(boldCells(), QStringList());
}

void TestPropTable::cellsWrittenToTheirFileArePlain()
{
    PropTable table;
    configure(table);
    const Record record =
            makeRecord({ "", "knob.png", { "yes", "1", "no", "no", "no", "1", "2", "3", "4" } });
    table.addRecord(record);
    QTableWidgetItem *cell = table.item(0, PropTable::FixedTop);
    cell->setText(QStringLiteral("7"));
    QVERIFY(cell->font().bold());

    // As a Save that failed for other files leaves the rows: this one's file holds the edit now.
    QVERIFY(record->writeTextFile());
    // Bold marks a difference from the file on disk, not from the undo state: after the write the
    // cell is plain while the table stays modified.
    QVERIFY(!cell->font().bold());
    QVERIFY(table.isModified());
}

void TestPropTable::numbersSortByValue_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<Qt::SortOrder>("order");
    QTest::addColumn<QStringList>("shown");

    // Rows are named so that ties show the Image Name order; see numbersSortByValue.
    QTest::newRow("numbers ascending")
            << int(PropTable::NumberOfAnimations) << Qt::AscendingOrder
            << QStringList{ "1 a", "3 b", "4 c", "4 f", "10 d", "128 e", " g", "3.5 h", "x i" };
    QTest::newRow("numbers descending")
            << int(PropTable::NumberOfAnimations) << Qt::DescendingOrder
            << QStringList{ "128 e", "10 d", "4 c", "4 f", "3 b", "1 a", " g", "3.5 h", "x i" };
    // Yes and no sort without regard to case, no before yes ascending; maybe and yes with a
    // trailing space are invalid and stay last in name order.
    QTest::newRow("yes and no ascending")
            << int(PropTable::AlphaChannel) << Qt::AscendingOrder
            << QStringList{ "no a",  "No d",  "no e",    "no h",  "yes b",
                            "YES c", "yes f", "maybe g", "yes  i" };
    QTest::newRow("yes and no descending")
            << int(PropTable::AlphaChannel) << Qt::DescendingOrder
            << QStringList{ "yes b", "YES c", "yes f",   "no a",  "No d",
                            "no e",  "no h",  "maybe g", "yes  i" };
}

void TestPropTable::numbersSortByValue()
{
    QFETCH(int, column);
    QFETCH(Qt::SortOrder, order);
    QFETCH(QStringList, shown);

    // Name, Number of Animations, Has Alpha Channel.
    const QList<QStringList> rows{
        { "a", "1", "no" },   { "b", "3", "yes" },  { "c", "4", "YES" },
        { "d", "10", "No" },  { "e", "128", "no" }, { "f", "4", "yes" },
        { "g", "", "maybe" }, { "h", "3.5", "no" }, { "i", "x", "yes " }
    };
    QList<Image> images;
    for (const QStringList &row : rows)
        images.append({ "",
                        row.at(0) + QStringLiteral(".png"),
                        { "no", "1", "no", "no", "no", "0", "0", "0", "0" } });
    // Set in the records, as no reader would read them all back from a file.
    const QList<Record> records = makeRecords(images);
    for (int i = 0; i < rows.size(); ++i) {
        records.at(i)->setValue(ImageProperty::NumberOfAnimations, rows.at(i).at(1));
        records.at(i)->setValue(ImageProperty::HasAlphaChannel, rows.at(i).at(2));
    }
    PropTable table;
    configure(table);
    table.show();
    table.addRecords(records);
    QVERIFY(sortByClicking(table, column, order));
    QStringList actual;
    for (int row = 0; row < table.rowCount(); ++row)
        actual.append(table.item(row, column)->text() + QLatin1Char(' ')
                      + table.item(row, 0)->text());
    QCOMPARE(actual, shown);
    verifyRowsLeadToTheirRecords(table, records);
}

void TestPropTable::columnsShareTheWidth_data()
{
    // A width of 0 stands for the titles' own width, which leaves no room for a section's margins.
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("titlesInFull");
    QTest::newRow("wide enough for every title") << 1800 << true;
    QTest::newRow("as wide as the titles") << 0 << false;
}

void TestPropTable::columnsShareTheWidth()
{
    QFETCH(int, width);
    QFETCH(bool, titlesInFull);
    PropTable table;
    configure(table);
    const QStringList clean{ "no", "1", "no", "no", "no", "0", "0", "0", "0" };
    table.addRecords(makeRecords({ { "", "a.png", clean }, { "", "b.png", clean } }));
    // The sum of each title's text advance, too narrow to show every title together with its
    // section margins.
    if (width == 0) {
        for (int column = 0; column < table.columnCount(); ++column)
            width += table.horizontalHeader()->fontMetrics().horizontalAdvance(
                    table.horizontalHeaderItem(column)->text());
    }
    table.resize(width, 400);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    QHeaderView *header = table.horizontalHeader();
    int total = 0;
    int inFull = 0;
    for (int column = 0; column < table.columnCount(); ++column) {
        total += header->sectionSize(column);
        // Where there is room every title reads in full; else its tooltip names it.
        const QString title = table.horizontalHeaderItem(column)->text();
        // A title counts as in full only when its section is wider than its text advance.
        if (header->sectionSize(column) > header->fontMetrics().horizontalAdvance(title))
            ++inFull;
        // Every header carries its title as its tooltip, at either width.
        QCOMPARE(table.horizontalHeaderItem(column)->toolTip(),
                 table.horizontalHeaderItem(column)->text());
    }
    QCOMPARE(inFull == table.columnCount(), titlesInFull);
    // The whole width is used, and the last column ends inside it.
    QCOMPARE(total, table.viewport()->width());
    // A scroll-bar maximum of 0 means nothing sticks out to scroll to.
    QCOMPARE(table.horizontalScrollBar()->maximum(), 0);
}

// Runs under a QApplication, as SKINMARK_TEST_MAIN sets up for suites of widgets.
SKINMARK_TEST_MAIN(TestPropTable)

#include "tst_proptable.moc"
