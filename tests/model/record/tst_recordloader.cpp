/*
 * Checks that RecordLoader::load, given PNG files and optionally a PicturesFolder listing of their
 * folder, returns one record per image in input order, each matching an ImageMetadata built
 * directly from that image. Both data rows use the same images, so the listing must not change any
 * compared field.
 */
#include "picturesfolder.h"
#include "recordloader.h"
#include "support/fixtures.h"
#include "support/testenvironment.h"

#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

class TestRecordLoader : public QObject
{
    Q_OBJECT

private slots:
    void recordsAsIfMadeOneByOne_data();
    void recordsAsIfMadeOneByOne();
};

void TestRecordLoader::recordsAsIfMadeOneByOne_data()
{
    QTest::addColumn<bool>("listed");
    QTest::newRow("from the images alone") << false;
    QTest::newRow("told by the listing") << true;
}

void TestRecordLoader::recordsAsIfMadeOneByOne()
{
    QFETCH(bool, listed);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFileInfoList images;
    // Enough images for every core to make some.
    for (int i = 0; i < 200; ++i) {
        // Zero-padded to three digits, so i = 7 gives "image007".
        const QString name = QStringLiteral("image%1").arg(i, 3, 10, QLatin1Char('0'));
        images.append(QFileInfo(Fixtures::writePng(dir.path(), name + QStringLiteral(".png"),
                                                   1 + i % 7, 1 + i % 5)));
        // Every third image (i = 0, 3, 6, …) gets no text file, so both hadTextFile outcomes are
        // covered.
        if (i % 3 != 0)
            Fixtures::writeFile(dir.path(), name + QStringLiteral(".txt"),
                                Fixtures::textFile("yes", QString::number(i), "no", "no", "no", "0",
                                                   "0", "0", "0"));
    }

    const PicturesFolder listing(dir.path());
    const QList<QSharedPointer<ImageMetadata>> records =
            RecordLoader::load(images, listed ? &listing : nullptr);
    QCOMPARE(records.size(), images.size());
    // Comparison is index by index, so records must come back in input order.
    for (int i = 0; i < images.size(); ++i) {
        const QSharedPointer<ImageMetadata> &record = records.at(i);
        const ImageMetadata alone(images.at(i));
        QCOMPARE(record->imageFileInfo(), images.at(i));
        QCOMPARE(record->imageWidth(), alone.imageWidth());
        QCOMPARE(record->imageHeight(), alone.imageHeight());
        QCOMPARE(record->hadTextFile(), alone.hadTextFile());
        QCOMPARE(record->numberOfAnimations(), alone.numberOfAnimations());
        QCOMPARE(record->textFileSnapshot().status(), alone.textFileSnapshot().status());
        // Made on workers, handed to the caller.
        QCOMPARE(record->thread(), QThread::currentThread());
    }
}

SKINMARK_CORE_TEST_MAIN(TestRecordLoader)
#include "tst_recordloader.moc"
