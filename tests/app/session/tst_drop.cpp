/*
 * Drives drag and drop onto the main window with synthetic events and checks what a drop opens.
 * dragAndDrop acts as the platform would: it sends a DragEnter to the chosen widget, lets
 * EntryWatcher, an application-wide event filter, note which widget took the entry, and then sends
 * the drop to that widget. It counts as success only when the window itself took the drop and not
 * as a move. openableTarget checks DropOpener's verdict on mime data alone, while the other tests
 * use a real window from WindowFixture, whose answerer replies to the unsaved-edits question.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "dropopener.h"
#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QComboBox>
#include <QDir>
#include <QGraphicsView>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QUrl>

// A folder or a PNG dragged from a file manager onto the window opens as from the command line.
class TestDrop : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openableTarget_data();
    void openableTarget();
    void dragIsAcceptedOnlyForWhatOpens_data();
    void dragIsAcceptedOnlyForWhatOpens();
    void dropOpens_data();
    void dropOpens();

private:
    QString makeFolder(const QString &name, const QStringList &images);
    QStringList rowNames() const;
    QString selectedName() const;

    WindowFixture fixture;
};

namespace {

// Notes which widget took a drag's entry: the last one to receive it.
class EntryWatcher : public QObject
{
public:
    // Installed on the application so that it sees the entry at every widget it reaches, and
    // removed again in the destructor, so each drag leaves no filter behind.
    EntryWatcher() { QCoreApplication::instance()->installEventFilter(this); }
    ~EntryWatcher() override { QCoreApplication::instance()->removeEventFilter(this); }
    // A QPointer, so it reads as null if the widget that took the entry is destroyed before the
    // drop is sent.
    QPointer<QWidget> taker;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The entry is seen again at each widget it reaches on its way up, and each sighting
        // overwrites taker; returning false lets every event go on unchanged, so the filter only
        // watches.
        if (event->type() == QEvent::DragEnter && watched->isWidgetType())
            taker = static_cast<QWidget *>(watched);
        return false;
    }
};

// Drags the urls over a widget and drops them, as the platform does: the drag's entry travels up
// from the widget to the first that takes it, and the drop then goes to the one that took it.
// True when the window took the drop, without a move.
bool dragAndDrop(QWidget *over, const QList<QUrl> &urls,
                 Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint at = over->rect().center();
    EntryWatcher watcher;
    QDragEnterEvent entry(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(over, &entry);
    // When nothing accepted the entry, no drop is sent, just as a platform would end a refused
    // drag.
    if (!entry.isAccepted() || !watcher.taker)
        return false;
    QWidget *taker = watcher.taker;
    // The drop goes straight to the taker, so the point is mapped from the widget dragged over
    // into the taker's coordinates; the centre of the table viewport becomes that point shifted by
    // the viewport's offset inside the window.
    QDropEvent drop(over->mapTo(taker, at), actions, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(taker, &drop);
    // A drop taken by an inner widget, such as the preview, counts as refused here even when that
    // widget accepted it.
    return taker == over->window() && drop.isAccepted() && drop.dropAction() != Qt::MoveAction;
}

} // namespace

void TestDrop::init()
{
    fixture.init();
    fixture.openWindow();
    fixture.window()->show();
}

void TestDrop::cleanup()
{
    fixture.cleanup();
}

// The folder is written under the fixture's folder, and its full path is returned for loading or
// dropping.
QString TestDrop::makeFolder(const QString &name, const QStringList &images)
{
    return Fixtures::writePicturesFolder(fixture.filePath(name), images);
}

QStringList TestDrop::rowNames() const
{
    const auto *table = fixture.table();
    QStringList names;
    for (int row = 0; row < table->rowCount(); ++row)
        names.append(table->item(row, 0)->text());
    // Sorted, so the names can be compared without depending on the table's row order.
    names.sort();
    return names;
}

QString TestDrop::selectedName() const
{
    const auto *table = fixture.table();
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    // The name is taken from column 0 of the first selected item's row, whichever column that item
    // lies in, and is empty when nothing is selected.
    return selected.isEmpty() ? QString() : table->item(selected.first()->row(), 0)->text();
}

void TestDrop::openableTarget_data()
{
    QTest::addColumn<QStringList>("urls");
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("image");

    // {dir} is replaced by the fixture folder in the test; rows expecting an empty folder expect
    // an invalid target, and only the PNG row names an image.
    const QString none;
    QTest::newRow("folder") << QStringList({ "file:{dir}/pictures" }) << "{dir}/pictures" << none;
    QTest::newRow("PNG") << QStringList({ "file:{dir}/pictures/a.png" }) << "{dir}/pictures"
                         << "a.png";
    QTest::newRow("text file") << QStringList({ "file:{dir}/pictures/a.txt" }) << none << none;
    QTest::newRow("missing") << QStringList({ "file:{dir}/gone" }) << none << none;
    // Refused even though both urls name folders that exist.
    QTest::newRow("two folders") << QStringList({ "file:{dir}/pictures", "file:{dir}" }) << none
                                 << none;
    QTest::newRow("web address") << QStringList({ "https://example.org/pictures" }) << none << none;
    QTest::newRow("no address") << QStringList() << none << none;
}

void TestDrop::openableTarget()
{
    QFETCH(QStringList, urls);
    QFETCH(QString, folder);
    QFETCH(QString, image);
    makeFolder(QStringLiteral("pictures"), { QStringLiteral("a.png") });
    QMimeData data;
    QList<QUrl> list;
    for (QString url : urls)
        list.append(QUrl(url.replace(QLatin1String("{dir}"), fixture.folder())));
    data.setUrls(list);
    const OpenTarget target = DropOpener::openableTarget(&data);
    // Validity is tied to whether a folder is expected, so no row may expect an image without a
    // folder.
    QCOMPARE(target.isValid(), !folder.isEmpty());
    // replace changes folder in place, and for rows that expect no folder it stays empty, so the
    // target's folder must then be empty too.
    QCOMPARE(target.folder(), folder.replace(QLatin1String("{dir}"), fixture.folder()));
    QCOMPARE(target.imageName(), image);
}

void TestDrop::dragIsAcceptedOnlyForWhatOpens_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("actions");
    QTest::addColumn<bool>("accepted");

    // Every action offered, as a file manager usually offers.
    const int any = Qt::CopyAction | Qt::MoveAction | Qt::LinkAction;
    QTest::newRow("folder") << "pictures" << any << true;
    QTest::newRow("PNG") << "pictures/a.png" << any << true;
    QTest::newRow("text file") << "pictures/a.txt" << any << false;
    QTest::newRow("copy only") << "pictures" << int(Qt::CopyAction) << true;
    // A move would let the file manager remove what it dragged.
    QTest::newRow("move only") << "pictures" << int(Qt::MoveAction) << false;
}

void TestDrop::dragIsAcceptedOnlyForWhatOpens()
{
    QFETCH(QString, path);
    QFETCH(int, actions);
    QFETCH(bool, accepted);
    const QString pictures = makeFolder(QStringLiteral("pictures"), { QStringLiteral("a.png") });
    const QList<QUrl> urls({ QUrl::fromLocalFile(fixture.filePath(path)) });
    // With a picture shown, so that the preview, which takes drops of its own, is enabled.
    fixture.window()->loadDirectory(pictures);
    auto *table = fixture.table();
    // Selecting the first row shows its picture, which is what enables the preview checked next.
    table->selectRow(0);
    auto *preview = fixture.window()->findChild<QGraphicsView *>(QStringLiteral("imageView"));
    QVERIFY(preview->isEnabled());

    auto *text = fixture.window()->findChild<QTextEdit *>(QStringLiteral("detailsText"));
    // The same drag is tried over the window and over three viewports, and each must give the
    // verdict of the row, so no child widget takes a drop itself or refuses one the window would
    // take.
    for (QWidget *over : { static_cast<QWidget *>(fixture.window()), table->viewport(),
                           preview->viewport(), text->viewport() })
        QCOMPARE(dragAndDrop(over, urls, Qt::DropActions(actions)), accepted);
}

void TestDrop::dropOpens_data()
{
    QTest::addColumn<QString>("dropped");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("reply");
    QTest::addColumn<bool>("opens");

    // Each dropped path gets three rows: nothing edited, so no question is asked; edits discarded,
    // which opens the drop; and edits kept with Cancel, which leaves the old folder shown.
    for (const QString &dropped : { QStringLiteral("new"), QStringLiteral("new/b.png") }) {
        const QByteArray what = dropped.endsWith(QLatin1String(".png")) ? "PNG" : "folder";
        // A reply of -1 means none is queued and no box is expected.
        QTest::newRow(what + ", nothing edited") << dropped << false << -1 << true;
        QTest::newRow(what + ", edits discarded")
                << dropped << true << int(ModalAnswerer::Discard) << true;
        QTest::newRow(what + ", edits kept")
                << dropped << true << int(ModalAnswerer::Cancel) << false;
    }
}

void TestDrop::dropOpens()
{
    QFETCH(QString, dropped);
    QFETCH(bool, edited);
    QFETCH(int, reply);
    QFETCH(bool, opens);

    const QString old = makeFolder(QStringLiteral("old"), { QStringLiteral("x.png") });
    makeFolder(QStringLiteral("new"), { QStringLiteral("a.png"), QStringLiteral("b.png") });
    fixture.window()->loadDirectory(old);
    auto *table = fixture.table();
    // Changing a cell leaves an unsaved edit, so opening another folder has to ask first.
    if (edited)
        table->item(0, 1)->setText(QStringLiteral("no"));
    if (reply >= 0)
        fixture.answerer.enqueueReply(ModalAnswerer::Reply(reply));

    // Onto the table, as a user drops: the window takes it.
    QVERIFY(dragAndDrop(table->viewport(), { QUrl::fromLocalFile(fixture.filePath(dropped)) }));
    // The question comes after the drop has ended, never inside it.
    QCOMPARE(fixture.answerer.seen().size(), 0);
    // The history combo's current text shows which folder the window has open.
    const auto *history = fixture.window()->findChild<QComboBox *>(QStringLiteral("historyCombo"));
    if (opens) {
        // QTRY_COMPARE keeps processing events until the folder opens, because the open is carried
        // out after the drop has returned.
        QTRY_COMPARE(history->currentText(), fixture.filePath(QStringLiteral("new")));
        QCOMPARE(rowNames(), QStringList({ "a", "b" }));
        // A dropped PNG selects its row; a folder starts at its first row, here the same.
        QCOMPARE(selectedName(), QStringLiteral("b"));
    } else {
        // Waiting until the queued Cancel has been used shows the question was asked before the
        // unchanged state is checked.
        QTRY_COMPARE(fixture.answerer.pending(), 0);
        QCOMPARE(history->currentText(), old);
        QCOMPARE(rowNames(), QStringList({ "x" }));
        // The save button stays enabled, so the kept edits can still be saved.
        QVERIFY(fixture.window()
                        ->findChild<QPushButton *>(QStringLiteral("saveButton"))
                        ->isEnabled());
    }
    // Exactly one box when a reply was queued for edits, and none otherwise.
    QCOMPARE(fixture.answerer.seen().size(), reply >= 0 ? 1 : 0);
}

SKINMARK_TEST_MAIN(TestDrop)
#include "tst_drop.moc"
