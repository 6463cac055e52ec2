#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "screenfit.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QSplitter>

// Room for the table on the screens users have: rows shown at the first start and after moving
// the splitter, and columns that share the width. Qt 5's offscreen platform has one fixed screen of
// 800 x 600, so the window is given the size a screen of each size gives it, as ScreenFit would.
class TestTableRoom : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsAndColumnsOnScreens_data();
    void rowsAndColumnsOnScreens();
    void aLongValueCrowdsNoOtherColumn();

private:
    WindowFixture fixture;
    QFont platformFont;
};

void TestTableRoom::init()
{
    fixture.init();
    // The offscreen platform's own font is a third larger than the 9 point font desktops give.
    platformFont = QApplication::font();
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
}

void TestTableRoom::cleanup()
{
    QApplication::setFont(platformFont);
    fixture.cleanup();
}

namespace {

// A title bar and no panel: the window's inner height on a screen of the given size.
const QMargins frame(0, 30, 0, 0);
// The size the form is designed for, which ScreenFit limits to the screen.
const QSize designed(1123, 879);

int rowsShown(const PropTable &table)
{
    return table.viewport()->height() / table.rowHeight(0);
}

} // namespace

void TestTableRoom::rowsAndColumnsOnScreens_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::addColumn<bool>("maximised");
    QTest::addColumn<int>("firstRows");
    QTest::addColumn<int>("mostRows");

    QTest::newRow("1366 x 768, first start") << QSize(1366, 768) << false << 8 << 15;
    QTest::newRow("1366 x 768, maximised") << QSize(1366, 768) << true << 8 << 15;
    QTest::newRow("1920 x 1080, maximised") << QSize(1920, 1080) << true << 15 << 25;
}

void TestTableRoom::rowsAndColumnsOnScreens()
{
    QFETCH(QSize, screen);
    QFETCH(bool, maximised);
    QFETCH(int, firstRows);
    QFETCH(int, mostRows);

    for (int i = 0; i < 40; ++i)
        Fixtures::writePng(fixture.folder(),
                           QStringLiteral("volume-knob-%1.png").arg(i, 2, 10, QLatin1Char('0')), 4,
                           4);
    SkinmarkTextEditor &window = fixture.openFolder();
    delete window.findChild<ScreenFit *>();
    const QRect available(QPoint(0, 0), screen);
    window.setMinimumSize(ScreenFit::minimumSize(designed, available, frame));
    window.resize(maximised ? available.marginsRemoved(frame).size() : window.minimumSize());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    PropTable *table = fixture.table();
    auto *splitter = window.findChild<QSplitter *>(QStringLiteral("tableDetailsSplitter"));
    QVERIFY2(rowsShown(*table) >= firstRows, qPrintable(QString::number(rowsShown(*table))));

    // The columns use the whole width; none is cut, and none needs scrolling sideways.
    const QHeaderView *header = table->horizontalHeader();
    int total = 0;
    for (int column = 0; column < table->columnCount(); ++column) {
        total += header->sectionSize(column);
        // Every value and name reads in full; the name column holds the icon of a finding too.
        const int room = header->sectionSize(column) - (column == 0 ? 20 : 0);
        for (int row = 0; row < table->rowCount(); ++row)
            QVERIFY(table->fontMetrics().horizontalAdvance(table->item(row, column)->text())
                    < room);
        // A header that has to be shortened is named in full by its tooltip.
        QCOMPARE(table->horizontalHeaderItem(column)->toolTip(),
                 table->horizontalHeaderItem(column)->text());
    }
    QCOMPARE(total, table->viewport()->width());
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    // Maximised, every title reads in full.
    if (maximised) {
        for (int column = 0; column < table->columnCount(); ++column) {
            const QString title = table->horizontalHeaderItem(column)->text();
            QVERIFY2(header->sectionSize(column) > header->fontMetrics().horizontalAdvance(title),
                     qPrintable(title));
        }
    }

    // The details give way to the table as far as they can.
    splitter->setSizes({ splitter->height(), 0 });
    QCoreApplication::processEvents();
    QVERIFY2(rowsShown(*table) >= mostRows, qPrintable(QString::number(rowsShown(*table))));
}

// Fields run together on one line make one cell's text very long: that cell is elided, and the
// other columns keep their room.
void TestTableRoom::aLongValueCrowdsNoOtherColumn()
{
    QByteArray runTogether = Fixtures::textFile("yes", "1", "no", "no", "no", "0", "0", "0", "0");
    runTogether.replace('\n', "");
    Fixtures::writePng(fixture.folder(), QStringLiteral("logo.png"), 4, 4);
    Fixtures::writeFile(fixture.folder(), QStringLiteral("logo.txt"), runTogether);
    Fixtures::writePng(fixture.folder(), QStringLiteral("knob.png"), 4, 4);
    SkinmarkTextEditor &window = fixture.openFolder();
    delete window.findChild<ScreenFit *>();
    window.resize(1366, 738);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    PropTable *table = fixture.table();
    const QHeaderView *header = table->horizontalHeader();
    QCOMPARE(table->horizontalScrollBar()->maximum(), 0);
    QVERIFY(header->sectionSize(PropTable::AlphaChannel) < table->viewport()->width() / 3);
    for (int column = PropTable::NumberOfAnimations; column < table->columnCount(); ++column) {
        const QString title = table->horizontalHeaderItem(column)->text();
        QVERIFY2(header->sectionSize(column) > header->fontMetrics().horizontalAdvance(title),
                 qPrintable(title));
    }
}

SKINMARK_TEST_MAIN(TestTableRoom)
#include "tst_tableroom.moc"
