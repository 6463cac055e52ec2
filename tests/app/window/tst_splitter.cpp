#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "screenfit.h"
#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QGraphicsView>
#include <QGroupBox>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTextEdit>

// The table and the details share the window's height through a splitter the user drags.
class TestSplitter : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void holdsTheTableAboveTheDetails();
    void firstStartGivesTheTableMoreThanHalf_data();
    void firstStartGivesTheTableMoreThanHalf();
    void stateIsSavedAndRestored();
    void tableTakesTheHeightTheWindowGains();
    void previewTakesTheHeightOfTheDetails();

private:
    WindowFixture fixture;
};

namespace {

QSplitter *splitterOf(const SkinmarkTextEditor &window)
{
    return window.findChild<QSplitter *>(QStringLiteral("tableDetailsSplitter"));
}

} // namespace

void TestSplitter::init()
{
    fixture.init();
}

void TestSplitter::cleanup()
{
    fixture.cleanup();
}

void TestSplitter::holdsTheTableAboveTheDetails()
{
    SkinmarkTextEditor window;
    QSplitter *splitter = splitterOf(window);
    QVERIFY(splitter);
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    QCOMPARE(splitter->count(), 2);
    QVERIFY(!splitter->childrenCollapsible());
    const QWidget *tablePane = splitter->widget(0);
    QVERIFY(tablePane->isAncestorOf(window.findChild<QGroupBox *>(QStringLiteral("Table"))));
    QVERIFY(tablePane->isAncestorOf(
            window.findChild<QWidget *>(QStringLiteral("folderSummaryLabel"))));
    QCOMPARE(splitter->widget(1)->objectName(), QStringLiteral("Details"));
}

void TestSplitter::firstStartGivesTheTableMoreThanHalf_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::newRow("nothing stored") << QVariant();
    QTest::newRow("unreadable state") << QVariant(QByteArray("not a splitter state"));
}

void TestSplitter::firstStartGivesTheTableMoreThanHalf()
{
    QFETCH(QVariant, stored);
    if (stored.isValid())
        TestEnvironment::seed(SettingsKeys::splitterState, stored);

    // At the form's own size, which the offscreen platform's small screen would not allow.
    SkinmarkTextEditor window;
    delete window.findChild<ScreenFit *>();
    window.resize(1123, 879);
    window.show();
    QCoreApplication::processEvents();
    const QList<int> sizes = splitterOf(window)->sizes();
    QCOMPARE(sizes.size(), 2);
    // The table with its summary takes 400 of every 695 pixels, the details the rest.
    const double share = double(sizes.at(0)) / (sizes.at(0) + sizes.at(1));
    QVERIFY2(qAbs(share - 400.0 / (400 + 295)) < 0.02, qPrintable(QString::number(share)));
}

void TestSplitter::stateIsSavedAndRestored()
{
    QList<int> chosen;
    {
        SkinmarkTextEditor window;
        window.show();
        QSplitter *splitter = splitterOf(window);
        const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
        splitter->setSizes({ total - 150, 150 });
        chosen = splitter->sizes();
        QVERIFY(chosen.at(1) < 200);
        window.close();
    }
    QVERIFY(TestEnvironment::isStored(SettingsKeys::splitterState));

    SkinmarkTextEditor restored;
    restored.show();
    QCOMPARE(splitterOf(restored)->sizes(), chosen);
}

void TestSplitter::tableTakesTheHeightTheWindowGains()
{
    // Beyond the small offscreen screen, where no minimum size holds the details back.
    SkinmarkTextEditor window;
    window.show();
    window.resize(1123, 879);
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("itemsTable"));
    QSplitter *splitter = splitterOf(window);
    QCoreApplication::processEvents();
    const int tableHeight = table->height();
    const auto tableShare = [splitter] {
        const QList<int> sizes = splitter->sizes();
        return double(sizes.at(0)) / (sizes.at(0) + sizes.at(1));
    };
    const double share = tableShare();

    // The split keeps its proportion both ways, so a small screen does not take its loss from the
    // table alone, and a tall window shows more rows.
    window.resize(window.width(), window.height() + 300);
    QCoreApplication::processEvents();
    QVERIFY2(table->height() >= tableHeight + 100, qPrintable(QString::number(table->height())));
    QVERIFY2(qAbs(tableShare() - share) < 0.02, qPrintable(QString::number(tableShare())));

    window.resize(window.width(), window.height() - 500);
    QCoreApplication::processEvents();
    QVERIFY2(qAbs(tableShare() - share) < 0.02, qPrintable(QString::number(tableShare())));
}

void TestSplitter::previewTakesTheHeightOfTheDetails()
{
    SkinmarkTextEditor window;
    window.show();
    window.resize(1123, 879);
    QCoreApplication::processEvents();
    QSplitter *splitter = splitterOf(window);
    const int total = splitter->sizes().at(0) + splitter->sizes().at(1);
    auto *view = window.findChild<QGraphicsView *>(QStringLiteral("imageView"));
    auto *text = window.findChild<QTextEdit *>(QStringLiteral("detailsText"));
    auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("detailsStack"));
    // Shown as for a selected image.
    stack->setCurrentIndex(0);

    QList<int> viewHeights;
    for (const int detailsHeight : { 300, 400 }) {
        splitter->setSizes({ total - detailsHeight, detailsHeight });
        QCoreApplication::processEvents();
        QCOMPARE(splitter->sizes().at(1), detailsHeight);
        // The page's margins are all that lies between the stack and the text.
        QCOMPARE(text->height(), stack->height() - 22);
        viewHeights.append(view->height());
    }
    QCOMPARE(viewHeights.at(1), viewHeights.at(0) + 100);
}

SKINMARK_TEST_MAIN(TestSplitter)
#include "tst_splitter.moc"
