#include "support/fixtures.h"
#include "support/modalanswerer.h"
#include "support/testenvironment.h"

#include "fixededgeguides.h"
#include "imagemetadata.h"
#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QMenu>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include <algorithm>
#include <memory>

class TestFixedEdgeGuides : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void guides_data();
    void guides();

    void optionOnAtFirstStartAndStored();
    void previewDrawsDashedGuides();
    void optionTakesEffectAtTheNextFill();
    void stretchKeepsTheMarginsTrueSize();

private:
    ModalAnswerer answerer;
    std::unique_ptr<QTemporaryDir> folder;
};

namespace {

// Frames of a strip of count frames of one size, laid out along one axis from the origin.
QVector<QRect> strip(int count, const QSize &frame, Qt::Orientation direction)
{
    QVector<QRect> frames;
    for (int k = 0; k < count; ++k) {
        const QPoint at = direction == Qt::Horizontal ? QPoint(k * frame.width(), 0)
                                                      : QPoint(0, k * frame.height());
        frames << QRect(at, frame);
    }
    return frames;
}

QLineF across(qreal y, qreal left, qreal right)
{
    return QLineF(left, y, right, y);
}

QLineF along(qreal x, qreal top, qreal bottom)
{
    return QLineF(x, top, x, bottom);
}

QLineF sceneLine(const QGraphicsLineItem *item)
{
    return QLineF(item->mapToScene(item->line().p1()), item->mapToScene(item->line().p2()));
}

// The line items of a scene that are drawn dashed or solid, in scene coordinates, in a fixed
// order.
QVector<QLineF> lineItems(const QGraphicsView *view, Qt::PenStyle style)
{
    QVector<QLineF> lines;
    for (QGraphicsItem *item : view->scene()->items()) {
        auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item);
        if (line && line->isVisible() && line->pen().style() == style)
            lines << sceneLine(line);
    }
    std::sort(lines.begin(), lines.end(), [](const QLineF &a, const QLineF &b) {
        return std::make_tuple(a.x1(), a.y1(), a.x2(), a.y2())
                < std::make_tuple(b.x1(), b.y1(), b.x2(), b.y2());
    });
    return lines;
}

QList<QPen> linePens(const QGraphicsView *view, Qt::PenStyle style)
{
    QList<QPen> pens;
    for (QGraphicsItem *item : view->scene()->items()) {
        auto *line = qgraphicsitem_cast<QGraphicsLineItem *>(item);
        if (line && line->pen().style() == style)
            pens << line->pen();
    }
    return pens;
}

// A resizable image with its text file: Fixed Top 3, Bottom 5, Left 4, Right 6.
void writeResizable(const QString &folder, const QString &name, const QSize &size,
                    const QString &animations = QStringLiteral("0"))
{
    Fixtures::writePng(folder, name + QStringLiteral(".png"), size.width(), size.height());
    Fixtures::writeFile(folder, name + QStringLiteral(".txt"),
                        Fixtures::textFile(QStringLiteral("no"), animations, QStringLiteral("no"),
                                           QStringLiteral("yes"), QStringLiteral("yes"),
                                           QStringLiteral("3"), QStringLiteral("5"),
                                           QStringLiteral("4"), QStringLiteral("6")));
}

void selectRow(SkinmarkTextEditor &window, int row)
{
    window.findChild<QTableWidget *>(QStringLiteral("itemsTable"))->selectRow(row);
}

QGraphicsView *previewOf(SkinmarkTextEditor &window)
{
    return window.findChild<QGraphicsView *>(QStringLiteral("imageView"));
}

QAction *optionOf(SkinmarkTextEditor &window)
{
    return window.findChild<QAction *>(QStringLiteral("fixedEdgesAction"));
}

} // namespace

void TestFixedEdgeGuides::init()
{
    TestEnvironment::clearSettings();
    answerer.reset();
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
}

void TestFixedEdgeGuides::cleanup()
{
    folder.reset();
    answerer.verifyFinished();
}

void TestFixedEdgeGuides::guides_data()
{
    QTest::addColumn<QSize>("imageSize");
    QTest::addColumn<QVector<QRect>>("frames");
    QTest::addColumn<QString>("verticalResizable");
    QTest::addColumn<QString>("horizontalResizable");
    // Fixed Top, Bottom, Left, Right.
    QTest::addColumn<QStringList>("fixed");
    QTest::addColumn<QVector<QLineF>>("expected");

    const QSize panel(100, 50);
    const QVector<QRect> whole{ QRect(QPoint(0, 0), panel) };
    const QStringList allFour{ "5", "10", "12", "8" };

    QTest::newRow("single frame, both directions")
            << panel << whole << "yes"
            << "yes" << allFour
            << QVector<QLineF>{ across(5, 0, 100), across(40, 0, 100), along(12, 0, 50),
                                along(92, 0, 50) };
    QTest::newRow("single frame, only vertical")
            << panel << whole << "yes"
            << "no" << allFour << QVector<QLineF>{ across(5, 0, 100), across(40, 0, 100) };
    QTest::newRow("single frame, only horizontal")
            << panel << whole << "no"
            << "yes" << allFour << QVector<QLineF>{ along(12, 0, 50), along(92, 0, 50) };
    QTest::newRow("not resizable") << panel << whole << "no"
                                   << "no" << allFour << QVector<QLineF>{};
    QTest::newRow("resizable read leniently, case ignored")
            << panel << whole << "YES please"
            << "Nope" << allFour << QVector<QLineF>{ across(5, 0, 100), across(40, 0, 100) };
    QTest::newRow("resizable neither yes nor no") << panel << whole << "maybe"
                                                  << "" << allFour << QVector<QLineF>{};

    QTest::newRow("vertical strip: top and bottom in every frame")
            << QSize(40, 120) << strip(3, QSize(40, 40), Qt::Vertical) << "yes"
            << "no" << QStringList{ "4", "6", "3", "3" }
            << QVector<QLineF>{ across(4, 0, 40),  across(34, 0, 40), across(44, 0, 40),
                                across(74, 0, 40), across(84, 0, 40), across(114, 0, 40) };
    QTest::newRow("horizontal strip: left and right in every frame")
            << QSize(90, 20) << strip(3, QSize(30, 20), Qt::Horizontal) << "no"
            << "yes" << QStringList{ "2", "2", "5", "7" }
            << QVector<QLineF>{ along(5, 0, 20),  along(23, 0, 20), along(35, 0, 20),
                                along(53, 0, 20), along(65, 0, 20), along(83, 0, 20) };
    QTest::newRow("horizontal strip: top and bottom span each frame")
            << QSize(60, 20) << strip(2, QSize(30, 20), Qt::Horizontal) << "yes"
            << "no" << QStringList{ "3", "0", "0", "0" }
            << QVector<QLineF>{ across(3, 0, 30), across(3, 30, 60) };
    QTest::newRow("strip with a remainder: only whole frames")
            << QSize(40, 130) << strip(3, QSize(40, 43), Qt::Vertical) << "yes"
            << "no" << QStringList{ "0", "3", "0", "0" }
            << QVector<QLineF>{ across(40, 0, 40), across(83, 0, 40), across(126, 0, 40) };

    QTest::newRow("margin of 0 draws nothing")
            << panel << whole << "yes"
            << "yes" << QStringList{ "0", "10", "0", "8" }
            << QVector<QLineF>{ across(40, 0, 100), along(92, 0, 50) };
    QTest::newRow("invalid values draw nothing")
            << panel << whole << "yes"
            << "yes" << QStringList{ "abc", "", "12px", "-8" } << QVector<QLineF>{};
    QTest::newRow("margin as large as the frame draws nothing")
            << panel << whole << "yes"
            << "yes" << QStringList{ "50", "49", "100", "101" }
            << QVector<QLineF>{
                   across(1, 0, 100),
               };
    QTest::newRow("no frames") << panel << QVector<QRect>{} << "yes"
                               << "yes" << allFour << QVector<QLineF>{};
}

void TestFixedEdgeGuides::guides()
{
    QFETCH(QSize, imageSize);
    QFETCH(QVector<QRect>, frames);
    QFETCH(QString, verticalResizable);
    QFETCH(QString, horizontalResizable);
    QFETCH(QStringList, fixed);
    QFETCH(QVector<QLineF>, expected);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ImageMetadata record(QFileInfo(Fixtures::writePng(dir.path(), QStringLiteral("panel.png"),
                                                      imageSize.width(), imageSize.height())));
    record.setVerticalResizable(verticalResizable);
    record.setHorizontalResizable(horizontalResizable);
    record.setFixedTop(fixed.at(0));
    record.setFixedBottom(fixed.at(1));
    record.setFixedLeft(fixed.at(2));
    record.setFixedRight(fixed.at(3));

    QCOMPARE(FixedEdgeGuides::lines(record, frames), expected);
}

void TestFixedEdgeGuides::optionOnAtFirstStartAndStored()
{
    {
        SkinmarkTextEditor window;
        QAction *option = optionOf(window);
        QVERIFY(option);
        // The menu's mnemonic aside.
        QCOMPARE(option->text().remove(QLatin1Char('&')), QStringLiteral("Show Fixed Edges"));
        QVERIFY(option->isCheckable());
        QVERIFY(option->isChecked());
        auto *options = window.findChild<QMenu *>(QStringLiteral("menuOptions"));
        QVERIFY(options && options->actions().contains(option));
        QVERIFY(!TestEnvironment::isStored(SettingsKeys::showFixedEdges));

        option->trigger();
        QVERIFY(!option->isChecked());
        QCOMPARE(TestEnvironment::stored(SettingsKeys::showFixedEdges).toBool(), false);
    }
    SkinmarkTextEditor window;
    QVERIFY(!optionOf(window)->isChecked());
    optionOf(window)->trigger();
    QCOMPARE(TestEnvironment::stored(SettingsKeys::showFixedEdges).toBool(), true);
}

void TestFixedEdgeGuides::previewDrawsDashedGuides()
{
    // Two stacked frames of 30 x 20, and a frame line between them.
    writeResizable(folder->path(), QStringLiteral("strip"), QSize(30, 40), QStringLiteral("2"));
    SkinmarkTextEditor window;
    window.loadDirectory(folder->path());
    selectRow(window, 0);
    const QGraphicsView *view = previewOf(window);

    QCOMPARE(lineItems(view, Qt::DashLine),
             (QVector<QLineF>{ across(3, 0, 30), across(15, 0, 30), across(23, 0, 30),
                               across(35, 0, 30), along(4, 0, 20), along(4, 20, 40),
                               along(24, 0, 20), along(24, 20, 40) }));
    const QList<QPen> guidePens = linePens(view, Qt::DashLine);
    const QList<QPen> framePens = linePens(view, Qt::SolidLine);
    QCOMPARE(framePens.size(), 1);
    for (const QPen &pen : guidePens) {
        // One pixel at any zoom.
        QVERIFY(pen.isCosmetic());
        QCOMPARE(pen.widthF(), 0.0);
        QVERIFY(pen.color() != framePens.first().color());
    }
}

void TestFixedEdgeGuides::optionTakesEffectAtTheNextFill()
{
    writeResizable(folder->path(), QStringLiteral("a"), QSize(30, 20));
    writeResizable(folder->path(), QStringLiteral("b"), QSize(30, 20));
    SkinmarkTextEditor window;
    window.loadDirectory(folder->path());
    const QGraphicsView *view = previewOf(window);
    selectRow(window, 0);
    QCOMPARE(lineItems(view, Qt::DashLine).size(), 4);

    optionOf(window)->trigger();
    QCOMPARE(lineItems(view, Qt::DashLine).size(), 4);
    selectRow(window, 1);
    QVERIFY(lineItems(view, Qt::DashLine).isEmpty());

    optionOf(window)->trigger();
    QVERIFY(lineItems(view, Qt::DashLine).isEmpty());
    selectRow(window, 0);
    QCOMPARE(lineItems(view, Qt::DashLine).size(), 4);
}

void TestFixedEdgeGuides::stretchKeepsTheMarginsTrueSize()
{
    writeResizable(folder->path(), QStringLiteral("panel"), QSize(30, 20));
    SkinmarkTextEditor window;
    window.loadDirectory(folder->path());
    selectRow(window, 0);
    window.findChild<QToolButton *>(QStringLiteral("stretchButton"))->click();
    window.findChild<QSpinBox *>(QStringLiteral("stretchWidthSpin"))->setValue(90);
    window.findChild<QSpinBox *>(QStringLiteral("stretchHeightSpin"))->setValue(50);

    // The picture's own guides hide with the picture.
    QCOMPARE(lineItems(previewOf(window), Qt::DashLine),
             (QVector<QLineF>{ across(3, 0, 90), across(45, 0, 90), along(4, 0, 50),
                               along(84, 0, 50) }));
}

SKINMARK_TEST_MAIN(TestFixedEdgeGuides)
#include "tst_fixededgeguides.moc"
