/*
 * Tests of the main window's folder-wide and selected-row tools (Save, Set All to the defaults,
 * Remove of text files), the defaults dialog, and About and Help. Each test writes PNGs and text
 * files into the fixture's folder, builds a SkinmarkTextEditor on it and reaches its widgets by
 * object name through Window. Answers for modal windows are queued on the fixture's answerer
 * before an action fires and are used in that order. seen() turns each modal shown into one
 * describe() line, so a whole exchange compares as a list. Effects are checked on disk through
 * snapshot(), in the store through storedSettings(), and on the table through weak pointers to its
 * records, which go null when the table is rebuilt from disk.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "imagemetadata.h"
#include "messageboxes.h"
#include "proptable.h"
#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>

#include <memory>

namespace {

// Compared as a whole string with what the Save question shows, so any change of wording must be
// made here too.
const QString saveQuestion = QStringLiteral("This will write the current image properties to their "
                                            "corresponding text files. Are you sure you want to "
                                            "continue?");
// The questions of the folder-wide tools name how many text files they change.
QString setAllQuestion(int files)
{
    // The count is of images, not of existing files: two images plus an orphan text file give "Set
    // the 2 text files", and three images of which two have files give 3.
    return QStringLiteral("Set the %1 text files of this folder to the default values?").arg(files);
}
// The tests' desktop has a trash.
QString removeQuestion(int files)
{
    // The count is of the text files that will move: in removeDeletesListedTextFiles, a.txt, b.txt
    // and knob.small.txt give 3, while knob.txt and orphan.txt stay out.
    return QStringLiteral("Move the %1 text files of this folder to the trash?").arg(files);
}
// Each operation that loads the folder again names itself when it asks about unsaved edits.
const QString removeDiscardQuestion =
        QStringLiteral("There are unsaved changes pending. Removing the text files loads the "
                       "folder again, which discards these changes. Are you sure you want to "
                       "continue?");
// The same sentence as Remove's, naming Create Missing; it is asked before the operation does
// anything.
const QString createMissingDiscardQuestion =
        QStringLiteral("There are unsaved changes pending. Creating the missing text files loads "
                       "the folder again, which discards these changes. Are you sure you want to "
                       "continue?");
// Save names the images that keep it from writing.
QString invalidWarning(const QStringList &images)
{
    // One image name per line after a fixed header; saveNamesWhatBlocksIt passes "and 2 more" as
    // its last line.
    return QStringLiteral("One or more properties are invalid. Please correct the error(s) before "
                          "saving.\nImages with invalid values:\n")
            + images.join(QLatin1Char('\n'));
}
// Used through failure(), which adds the path and the reason on a second line.
const QString writeProblem =
        QStringLiteral("There was a problem writing to one or more text files.");
const QString removeProblem =
        QStringLiteral("There was a problem removing one or more text files.");
// One file counted; two give "2 text files have been saved.", as in saveWritesOnlyChangedRows.
const QString savedNotice = QStringLiteral("1 text file has been saved.");
const QString defaultsNotice =
        QStringLiteral("All image properties have been set to their default values.");
const QString removedNotice =
        QStringLiteral("All accompanying text files have been moved to the trash.");

// The reason shown for a folder standing where a text file belongs, both when writing and when
// removing.
const QString notRegular = QStringLiteral("not a regular file");

// Background of a cell without a valid value, compared channel for channel, alpha included.
const QColor invalidColour(222, 109, 109, 255);

// What texts() reads from the row of an image without a text file after a rebuild.
const QStringList nineEmpty = { "", "", "", "", "", "", "", "", "" };
// The nine values in the text file's order (Has Alpha Channel, Number of Animations, Horizontal
// Animation, Vertical Resizable, Horizontal Resizable, Fixed Top, Fixed Bottom, Fixed Left, Fixed
// Right), as a.txt in saveWritesOnlyChangedRows shows. These are what Set All writes when nothing
// is stored.
const QStringList freshDefaults = { "yes", "0", "no", "no", "no", "0", "0", "0", "0" };
// Differs from freshDefaults in eight of the nine values, so a file rewritten to the defaults
// stands out at once.
const QStringList aValues = { "no", "3", "yes", "yes", "no", "1", "2", "3", "4" };
// Differs from freshDefaults only in Horizontal Resizable.
const QStringList bValues = { "yes", "0", "no", "no", "yes", "0", "0", "0", "0" };

// Needs at least nine entries; table column n shows entry n - 1.
QByteArray properties(const QStringList &nine)
{
    return Fixtures::textFile(nine.at(0), nine.at(1), nine.at(2), nine.at(3), nine.at(4),
                              nine.at(5), nine.at(6), nine.at(7), nine.at(8));
}

// Every stored key with its value.
QVariantMap storedSettings()
{
    // Comparing the whole map before and after an action shows that the action stored nothing, or
    // only the one key that a test takes out first.
    QSettings settings(QStringLiteral("Brackenfold"), QStringLiteral("Skinmark Text Editor"));
    QVariantMap values;
    const QStringList keys = settings.allKeys();
    for (const QString &key : keys)
        values.insert(key, settings.value(key));
    return values;
}

// One line per modal window, so a whole exchange compares at once.
QString describe(const QString &className, int icon, const QString &title, const QString &text)
{
    // notice("Saved") gives: QMessageBox, icon 1, title "": Saved. QMessageBox::Information is 1;
    // warnings show icon 2.
    return QStringLiteral("%1, icon %2, title \"%3\": %4")
            .arg(className, QString::number(icon), title, text);
}

QString question(const QString &text)
{
    // ConfirmDialog is recorded with no icon and no title.
    return describe(QStringLiteral("ConfirmDialog"), 0, QString(), text);
}

QString notice(const QString &text)
{
    return describe(QStringLiteral("QMessageBox"), QMessageBox::Information, QString(), text);
}

QString warning(const QString &text)
{
    return describe(QStringLiteral("QMessageBox"), QMessageBox::Warning, QString(), text);
}

QString failure(const QString &sentence, const QString &path, const QString &reason)
{
    // The path goes through toNativeSeparators, as the message shows it: the sentence, then "path:
    // reason" on the next line.
    return warning(
            QStringLiteral("%1\n%2: %3").arg(sentence, QDir::toNativeSeparators(path), reason));
}

// Every file and folder below a folder, with the bytes of each file.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    // Keyed by path relative to folder and held in a QMap, so two snapshots compare without regard
    // to listing order. Hidden entries count and folders read "<folder>", so any added, removed or
    // changed entry alters the map.
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(QDir(folder).relativeFilePath(path),
                       it.fileInfo().isDir() ? QByteArray("<folder>") : Fixtures::readFile(path));
    }
    return entries;
}

// A folder standing where a text file should be: writing to it fails even for root.
QString blockWithFolder(const QString &folder, const QString &fileName)
{
    // Returns the absolute path, which failure() then shows with native separators.
    QDir(folder).mkdir(fileName);
    return QDir(folder).absoluteFilePath(fileName);
}

// The main window's widgets as a user reaches them.
struct Window
{
    // Widgets are looked up once, by object name. The wrapper keeps a reference to window, so
    // window must outlive it.
    explicit Window(SkinmarkTextEditor &window)
        : table(window.findChild<PropTable *>(QStringLiteral("itemsTable")))
        , saveButton(window.findChild<QPushButton *>(QStringLiteral("saveButton")))
        , saveAction(window.findChild<QAction *>(QStringLiteral("saveAction")))
        , window(window)
    { }

    QAction *action(const QString &name) const { return window.findChild<QAction *>(name); }

    // Returns the first row whose column 0 equals name exactly, or -1. Column 0 holds the image
    // name without its extension, so "i7" finds the row of i7.png.
    int rowOf(const QString &name) const
    {
        for (int row = 0; row < table->rowCount(); ++row) {
            if (table->item(row, 0)->text() == name)
                return row;
        }
        return -1;
    }

    QStringList texts(const QString &name) const
    {
        QStringList nine;
        const int row = rowOf(name);
        // The row >= 0 test makes an unlisted name give an empty list instead of reading row -1.
        for (int column = 1; row >= 0 && column <= 9; ++column)
            nine << table->item(row, column)->text();
        return nine;
    }

    void edit(const QString &name, int column, const QString &text) const
    {
        // Set on the item as a cell edit; name must be listed, since rowOf gives -1 otherwise.
        table->item(rowOf(name), column)->setText(text);
    }

    void fill(const QString &name, const QStringList &nine) const
    {
        // Column 1 takes nine.at(0), and so on up to column 9 and nine.at(8).
        for (int column = 1; column <= 9; ++column)
            edit(name, column, nine.at(column - 1));
    }

    QWeakPointer<ImageMetadata> record(const QString &name) const
    {
        // The weak pointer goes null when the table drops the record on a rebuild, and stays set
        // while the table keeps its edits.
        return table->recordAt(rowOf(name)).toWeakRef();
    }

    // The button and the action must agree. With one enabled and the other not, saveEnabled and
    // saveDisabled are both false.
    bool saveEnabled() const { return saveButton->isEnabled() && saveAction->isEnabled(); }
    bool saveDisabled() const { return !saveButton->isEnabled() && !saveAction->isEnabled(); }

    PropTable *table;
    QPushButton *saveButton;
    QAction *saveAction;
    SkinmarkTextEditor &window;
};

} // namespace

// Each test writes its folder first and then builds its own SkinmarkTextEditor on it; the
// fixture's init and cleanup frame every test.
class TestBulkOperations : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void saveRefusesInvalidCells_data();
    void saveRefusesInvalidCells();
    void answeredNoChangesNothing_data();
    void answeredNoChangesNothing();
    void saveWritesOnlyChangedRows();
    void saveOfASharedTextFile();
    void dontAskAgainLastsAcrossRestarts_data();
    void dontAskAgainLastsAcrossRestarts();
    void saveFailureKeepsEveryEdit();
    void setAllWritesTheDefaults_data();
    void setAllWritesTheDefaults();
    void setAllReportsAFailedWrite();
    void removeDeletesListedTextFiles();
    void removeReportsAFailedDelete();
    void toolsDefaultToNo_data();
    void toolsDefaultToNo();
    void removeWithoutATrashDeletes();
    void selectedRowsOnly();
    void saveNamesWhatBlocksIt();
    void defaultsDialogSaveStoresAndApplies_data();
    void defaultsDialogSaveStoresAndApplies();
    void defaultsDialogClosedStoresOnlyTheFlag_data();
    void defaultsDialogClosedStoresOnlyTheFlag();
    void aboutAndHelp_data();
    void aboutAndHelp();

private:
    QString path(const QString &fileName) const { return QDir(dir()).absoluteFilePath(fileName); }
    QString dir() const { return fixture.folder(); }
    void writeImage(const QString &name, const QStringList &values = {}, int width = 20,
                    int height = 20) const;
    QStringList seen() const;

    WindowFixture fixture;
};

void TestBulkOperations::init()
{
    fixture.init();
}

void TestBulkOperations::cleanup()
{
    fixture.cleanup();
}

// A PNG and, when values are given, its text file.
void TestBulkOperations::writeImage(const QString &name, const QStringList &values, int width,
                                    int height) const
{
    // The size matters when defaults auto-determine Horizontal Animation: 400 x 100 gets yes and
    // 100 x 400 gets no.
    Fixtures::writePng(dir(), name + QStringLiteral(".png"), width, height);
    if (!values.isEmpty())
        Fixtures::writeFile(dir(), name + QStringLiteral(".txt"), properties(values));
}

// One describe() line per modal, in the order the modals were shown.
QStringList TestBulkOperations::seen() const
{
    QStringList lines;
    for (const SeenModal &modal : fixture.answerer.seen())
        lines << describe(modal.className, modal.icon, modal.title, modal.text);
    return lines;
}

// In the first case a's Has Alpha Channel becomes "maybe". In the second, "YES" is valid, and what
// blocks Save is c, an image without a text file whose empty row counts as invalid.
void TestBulkOperations::saveRefusesInvalidCells_data()
{
    QTest::addColumn<QString>("alphaEdit");
    QTest::addColumn<bool>("imageWithoutTextFile");
    QTest::addColumn<QString>("invalidImage");

    QTest::newRow("edited cell invalid") << "maybe" << false << "a.png";
    QTest::newRow("untouched row of an image without text file") << "YES" << true << "c.png";
}

void TestBulkOperations::saveRefusesInvalidCells()
{
    QFETCH(QString, alphaEdit);
    QFETCH(bool, imageWithoutTextFile);
    QFETCH(QString, invalidImage);
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"), bValues);
    if (imageWithoutTextFile)
        writeImage(QStringLiteral("c"));
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    window.edit(QStringLiteral("a"), 1, alphaEdit);
    // Taken after the edit but before Save, so equality afterwards shows that Save wrote nothing.
    const QMap<QString, QByteArray> before = snapshot(dir());
    const QVariantMap settingsBefore = storedSettings();
    QVERIFY(window.saveEnabled());

    QMessageBox::StandardButtons buttons;
    // Records the warning's buttons before clicking Ok; Ok must be the only one offered.
    fixture.answerer.enqueue([&buttons](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal))
            buttons = box->standardButtons();
        ModalAnswerer::clickButton(modal, QDialogButtonBox::Ok);
    });
    window.saveButton->click();

    QCOMPARE(seen(), QStringList{ warning(invalidWarning({ invalidImage })) });
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(snapshot(dir()), before);
    QCOMPARE(storedSettings(), settingsBefore);
    // The invalid edit stays in its cell for the user to correct.
    QCOMPARE(window.texts(QStringLiteral("a")).first(), alphaEdit);
    QVERIFY(window.table->isModified());
    QVERIFY(window.saveEnabled());
}

// Each case triggers one action and refuses it with No, with No and Don't Ask Again ticked, or
// with Escape. Only a ticked No stores its flag as true; files, the edit and the record stay as
// they were. For Remove over unsaved edits, the discard question is answered Yes first and
// Remove's own question is refused after it.
void TestBulkOperations::answeredNoChangesNothing_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("questionText");
    QTest::addColumn<QString>("flagKey");
    QTest::addColumn<ModalAnswerer::Reply>("answer");
    // Remove rebuilds the table, so over unsaved edits it asks as a load does, before its own.
    QTest::addColumn<bool>("discardFirst");

    QTest::newRow("save answered No")
            << "saveAction" << saveQuestion << SettingsKeys::dontConfirmSaveChanges
            << ModalAnswerer::No << false;
    QTest::newRow("save: Don't Ask Again ticked, No")
            << "saveAction" << saveQuestion << SettingsKeys::dontConfirmSaveChanges
            << ModalAnswerer::TickedNo << false;
    QTest::newRow("save closed with Escape")
            << "saveAction" << saveQuestion << SettingsKeys::dontConfirmSaveChanges
            << ModalAnswerer::Escape << false;
    QTest::newRow("set all answered No")
            << "createDefaultFilesAction" << setAllQuestion(2)
            << SettingsKeys::dontConfirmSetAllDefault << ModalAnswerer::No << false;
    QTest::newRow("set all: Don't Ask Again ticked, No")
            << "createDefaultFilesAction" << setAllQuestion(2)
            << SettingsKeys::dontConfirmSetAllDefault << ModalAnswerer::TickedNo << false;
    QTest::newRow("remove: edits discarded, answered No")
            << "deleteFilesAction" << removeQuestion(2) << SettingsKeys::dontConfirmRemoveTextFiles
            << ModalAnswerer::No << true;
    QTest::newRow("remove: edits discarded, closed with Escape")
            << "deleteFilesAction" << removeQuestion(2) << SettingsKeys::dontConfirmRemoveTextFiles
            << ModalAnswerer::Escape << true;
    // Answering No to the discard question stops Remove before it asks its own question.
    QTest::newRow("remove: edits kept")
            << "deleteFilesAction" << removeDiscardQuestion
            << SettingsKeys::dontConfirmLoadDirectory << ModalAnswerer::No << false;
    QTest::newRow("remove: edits kept, Don't Ask Again ticked")
            << "deleteFilesAction" << removeDiscardQuestion
            << SettingsKeys::dontConfirmLoadDirectory << ModalAnswerer::TickedNo << false;
    QTest::newRow("create missing: edits kept")
            << "createMissingFilesAction" << createMissingDiscardQuestion
            << SettingsKeys::dontConfirmLoadDirectory << ModalAnswerer::No << false;
}

void TestBulkOperations::answeredNoChangesNothing()
{
    QFETCH(QString, actionName);
    QFETCH(QString, questionText);
    QFETCH(QString, flagKey);
    QFETCH(ModalAnswerer::Reply, answer);
    QFETCH(bool, discardFirst);
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"), bValues);
    // Not an image's text file, so no question counts it: Set All still asks about 2.
    Fixtures::writeFile(dir(), QStringLiteral("orphan.txt"), "not an image's\n");
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    // Column 6 is Fixed Top; this pending edit is what Remove asks to discard.
    window.edit(QStringLiteral("a"), 6, QStringLiteral("9"));
    const QWeakPointer<ImageMetadata> record = window.record(QStringLiteral("a"));
    const QMap<QString, QByteArray> before = snapshot(dir());
    QVariantMap settingsBefore = storedSettings();
    QAction *action = window.action(actionName);
    QVERIFY(action->isEnabled());

    // Queued in the order the questions come: the discard question first, then the action's own.
    if (discardFirst)
        fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueReply(answer);
    action->trigger();

    QStringList questions{ question(questionText) };
    if (discardFirst) {
        questions.prepend(question(removeDiscardQuestion));
        // Answering the discard question without the tick stores its flag as false, so this key is
        // expected to appear.
        settingsBefore.insert(SettingsKeys::dontConfirmLoadDirectory, false);
    }
    QCOMPARE(seen(), questions);
    QCOMPARE(snapshot(dir()), before);
    QCOMPARE(window.texts(QStringLiteral("a")).at(5), QStringLiteral("9"));
    // The record is still alive, so nothing was reloaded.
    QVERIFY(!record.isNull());
    QCOMPARE(window.table->rowCount(), 2);
    QVERIFY(window.table->isModified());
    QVERIFY(window.saveEnabled());
    QVariantMap settingsAfter = storedSettings();
    // take() pulls the flag out before the remaining keys must match exactly. A ticked No stores
    // true even though the action did not run.
    QCOMPARE(settingsAfter.take(flagKey).toBool(), answer == ModalAnswerer::TickedNo);
    settingsBefore.remove(flagKey);
    QCOMPARE(settingsAfter, settingsBefore);
}

// A first Save with different values on the two rows warns, offering only Ok, and writes nothing.
// Once both rows agree, Save asks, writes a.txt once and reports one file.
void TestBulkOperations::saveOfASharedTextFile()
{
    // Both images read and write a.txt; their rows are a.PNG, then a.png.
    Fixtures::writePng(dir(), QStringLiteral("a.PNG"), 20, 20);
    // a.txt is written once here and serves both images.
    writeImage(QStringLiteral("a"), aValues);
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    QCOMPARE(window.table->rowCount(), 2);
    const QMap<QString, QByteArray> before = snapshot(dir());
    QStringList edited = aValues;
    // Index 5 is Fixed Top, which is table column 6.
    edited[5] = QStringLiteral("9");

    window.table->item(0, 6)->setText(edited.at(5));
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.saveButton->click();
    QCOMPARE(seen(),
             QStringList{ warning(QStringLiteral("Images that share one text file have different "
                                                 "values, and only one set can be written:\na.PNG, "
                                                 "a.png share the text file %1\nGive them the same "
                                                 "values, or rename the images.")
                                          .arg(QDir::toNativeSeparators(path("a.txt")))) });
    QCOMPARE(snapshot(dir()), before);
    QVERIFY(window.table->isModified());

    // Row 1 now holds the same value as row 0, so there is only one set of values to write to the
    // shared file.
    window.table->item(1, 6)->setText(edited.at(5));
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.saveButton->click();
    QCOMPARE(seen().last(), notice(savedNotice));
    QCOMPARE(Fixtures::readFile(path("a.txt")), properties(edited));
    QCOMPARE(window.table->rowCount(), 2);
    QCOMPARE(window.texts(QStringLiteral("a")), edited);
}

// Only b, which was edited, and c, which had no text file and is filled in here, get written, so
// the notice counts 2. c's "No" and "YES" are written as typed.
void TestBulkOperations::saveWritesOnlyChangedRows()
{
    // Keys out of order, a line that is no property, and CR LF ends: an untouched file keeps them,
    // byte for byte.
    Fixtures::writePng(dir(), QStringLiteral("a.png"), 20, 20);
    Fixtures::writeFile(dir(), QStringLiteral("a.txt"),
                        "Fixed Right: 4\r\nHas Alpha Channel: no\r\nComment: drawn by hand\r\n"
                        "Number of Animations: 3\r\nHorizontal Animation: yes\r\n"
                        "Vertical Resizable: yes\r\nHorizontal Resizable: no\r\n"
                        "Fixed Top: 1\r\nFixed Bottom: 2\r\nFixed Left: 3\r\n");
    writeImage(QStringLiteral("b"), bValues);
    writeImage(QStringLiteral("c"));
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    // The file with keys out of order and CR LF endings reads back as aValues.
    QCOMPARE(window.texts(QStringLiteral("a")), aValues);
    QStringList bEdited = bValues;
    bEdited[5] = QStringLiteral("7");
    window.edit(QStringLiteral("b"), 6, bEdited.at(5));
    const QStringList cFilled = { "No", "2", "YES", "no", "no", "0", "3", "0", "5" };
    window.fill(QStringLiteral("c"), cFilled);
    // All three records go null, untouched a's included: the save reloads the whole folder.
    QList<QWeakPointer<ImageMetadata>> oldRecords;
    for (const QString &name : { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") })
        oldRecords << window.record(name);
    QVERIFY(window.saveEnabled());

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.saveAction->trigger();

    QCOMPARE(seen(),
             QStringList({ question(saveQuestion),
                           notice(QStringLiteral("2 text files have been saved.")) }));

    QCOMPARE(Fixtures::readFile(path(QStringLiteral("a.txt"))),
             QByteArray("Fixed Right: 4\r\nHas Alpha Channel: no\r\nComment: drawn by hand\r\n"
                        "Number of Animations: 3\r\nHorizontal Animation: yes\r\n"
                        "Vertical Resizable: yes\r\nHorizontal Resizable: no\r\n"
                        "Fixed Top: 1\r\nFixed Bottom: 2\r\nFixed Left: 3\r\n"));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("b.txt"))), properties(bEdited));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("c.txt"))), properties(cFilled));

    // Rebuilt from disk: new records, nothing pending.
    for (const QWeakPointer<ImageMetadata> &old : qAsConst(oldRecords))
        QVERIFY(old.isNull());
    QCOMPARE(window.table->rowCount(), 3);
    QCOMPARE(window.texts(QStringLiteral("a")), aValues);
    QCOMPARE(window.texts(QStringLiteral("b")), bEdited);
    QCOMPARE(window.texts(QStringLiteral("c")), cFilled);
    QVERIFY(window.table->allCellsValid());
    QVERIFY(!window.table->isModified());
    QVERIFY(window.saveDisabled());
    // An unticked Yes leaves Don't Ask Again stored as false.
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmSaveChanges).toBool(), false);
}

// Each case names the flag that a ticked Yes stores and the notice that is still shown once the
// question is no longer asked.
void TestBulkOperations::dontAskAgainLastsAcrossRestarts_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("flagKey");
    QTest::addColumn<QString>("noticeText");

    QTest::newRow("save") << "saveAction" << SettingsKeys::dontConfirmSaveChanges << savedNotice;
    QTest::newRow("set all") << "createDefaultFilesAction" << SettingsKeys::dontConfirmSetAllDefault
                             << defaultsNotice;
    QTest::newRow("remove") << "deleteFilesAction" << SettingsKeys::dontConfirmRemoveTextFiles
                            << removedNotice;
}

void TestBulkOperations::dontAskAgainLastsAcrossRestarts()
{
    QFETCH(QString, actionName);
    QFETCH(QString, flagKey);
    QFETCH(QString, noticeText);
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"), bValues);
    // Loaded before every run, in a form that each action changes, so each run shows that it ran.
    const QByteArray marker = properties({ "no", "8", "no", "no", "no", "8", "8", "8", "8" })
            + "Comment: rewritten by every action\n";

    // Counts Save's runs so that each run sets Fixed Top to a value it has not held before: 1, 2,
    // 3.
    int runs = 0;
    // QVERIFY and QCOMPARE return only from this lambda, so the caller checks currentTestFailed()
    // after each run to stop.
    auto run = [&](SkinmarkTextEditor &editor, bool tick) {
        const Window window(editor);
        // a.txt is rewritten and the folder loaded again before each run, so the marker is both on
        // disk and in the table when the action starts.
        Fixtures::writeFile(dir(), QStringLiteral("a.txt"), marker);
        editor.loadDirectory(dir());
        // A new value each time, so Save has something to save; Remove would ask to discard it.
        if (actionName == QLatin1String("saveAction"))
            window.edit(QStringLiteral("a"), 6, QString::number(++runs));
        // Clears the queue and the list of seen modals, so seen() counts only this run.
        fixture.answerer.reset();
        if (tick)
            fixture.answerer.enqueueTickedButton(QDialogButtonBox::Yes);
        fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
        QAction *action = window.action(actionName);
        QVERIFY(action->isEnabled());
        action->trigger();
        // With the tick: the question and the notice. On a later run without the tick: the notice
        // alone, because the question is no longer asked.
        QCOMPARE(seen().size(), tick ? 2 : 1);
        QCOMPARE(seen().last(), notice(noticeText));
        QVERIFY(Fixtures::readFile(path(QStringLiteral("a.txt"))) != marker);
        QCOMPARE(TestEnvironment::stored(flagKey).toBool(), true);
    };

    {
        // Scoped so that the first editor is destroyed before the second one is built.
        SkinmarkTextEditor editor;
        editor.loadDirectory(dir());
        run(editor, true);
        if (QTest::currentTestFailed())
            return;
        run(editor, false);
        if (QTest::currentTestFailed())
            return;
    }
    // A new start reloads the folder and keeps the choice.
    SkinmarkTextEditor restarted;
    // Two rows before any loadDirectory() call: the new editor opened the folder on its own.
    QCOMPARE(Window(restarted).table->rowCount(), 2);
    run(restarted, false);
}

void TestBulkOperations::saveFailureKeepsEveryEdit()
{
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"));
    // b has no text file, and a folder now stands in its place, so b's row is empty until it is
    // filled.
    const QString blocked = blockWithFolder(dir(), QStringLiteral("b.txt"));
    writeImage(QStringLiteral("c"), bValues);
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    QStringList aEdited = aValues;
    aEdited[5] = QStringLiteral("11");
    window.edit(QStringLiteral("a"), 6, aEdited.at(5));
    // b, whose file cannot be written, gets the fresh defaults; c is not touched, and c.txt keeps
    // its bytes.
    window.fill(QStringLiteral("b"), freshDefaults);
    const QWeakPointer<ImageMetadata> aRecord = window.record(QStringLiteral("a"));
    const QWeakPointer<ImageMetadata> bRecord = window.record(QStringLiteral("b"));

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.saveAction->trigger();

    QCOMPARE(seen(),
             QStringList({ question(saveQuestion), failure(writeProblem, blocked, notRegular) }));

    // The others are written; the table keeps every edit so the save can be repeated.
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("a.txt"))), properties(aEdited));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("c.txt"))), properties(bValues));
    QVERIFY(QFileInfo(blocked).isDir());
    // Both records are alive: a failed save does not reload the table, unlike a successful one.
    QVERIFY(!aRecord.isNull() && !bRecord.isNull());
    QCOMPARE(window.texts(QStringLiteral("a")), aEdited);
    QCOMPARE(window.texts(QStringLiteral("b")), freshDefaults);
    QVERIFY(window.table->isModified());
    QVERIFY(window.saveEnabled());

    // Once the cause is gone, saving again writes the kept edits.
    QVERIFY(QDir(blocked).removeRecursively());
    // A fresh queue and seen list for the second save.
    fixture.answerer.reset();
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.saveAction->trigger();
    // One file this time: a.txt already holds a's edit, and b.txt is what gets written.
    QCOMPARE(seen(), QStringList({ question(saveQuestion), notice(savedNotice) }));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("b.txt"))), properties(freshDefaults));
    QVERIFY(!window.table->isModified());
    QVERIFY(window.saveDisabled());
}

// Seeds go into the store before the editor starts. With four animations stored and Horizontal
// Animation unset, the 400 x 100 image gets yes and the 100 x 400 one gets no. With Horizontal
// Animation stored as 1, both get no.
void TestBulkOperations::setAllWritesTheDefaults_data()
{
    QTest::addColumn<QVariantMap>("seeds");
    QTest::addColumn<QStringList>("wide");
    QTest::addColumn<QStringList>("tall");

    QTest::newRow("fresh store") << QVariantMap() << freshDefaults << freshDefaults;
    QTest::newRow("auto-determine with four animations")
            << QVariantMap{ { SettingsKeys::numAnimations, 4 } }
            << QStringList{ "yes", "4", "yes", "no", "no", "0", "0", "0", "0" }
            << QStringList{ "yes", "4", "no", "no", "no", "0", "0", "0", "0" };
    // "defaults/horizontalResizable" holds Vertical Resizable, and the other way round.
    QTest::newRow("every key seeded, resizable keys crossed")
            << QVariantMap{ { SettingsKeys::hasAlpha, false },
                            { SettingsKeys::numAnimations, 2 },
                            { SettingsKeys::horizontalAnimation, 1 },
                            { QStringLiteral("defaults/horizontalResizable"), true },
                            { QStringLiteral("defaults/verticalResizable"), false },
                            { SettingsKeys::fixedTop, 1 },
                            { SettingsKeys::fixedBottom, 2 },
                            { SettingsKeys::fixedLeft, 3 },
                            { SettingsKeys::fixedRight, 4 } }
            << QStringList{ "no", "2", "no", "yes", "no", "1", "2", "3", "4" }
            << QStringList{ "no", "2", "no", "yes", "no", "1", "2", "3", "4" };
    // Written as they are, they would be read back as empty values.
    QTest::newRow("negative numbers stored: the built-in ones instead")
            << QVariantMap{ { SettingsKeys::numAnimations, -3 },
                            { SettingsKeys::fixedTop, -5 },
                            { SettingsKeys::fixedBottom, 6 },
                            { SettingsKeys::fixedLeft, -2147483647 - 1 },
                            { SettingsKeys::fixedRight, -1 } }
            << QStringList{ "yes", "0", "no", "no", "no", "0", "6", "0", "0" }
            << QStringList{ "yes", "0", "no", "no", "no", "0", "6", "0", "0" };
}

void TestBulkOperations::setAllWritesTheDefaults()
{
    QFETCH(QVariantMap, seeds);
    QFETCH(QStringList, wide);
    QFETCH(QStringList, tall);
    // Seeded before the editor exists, so it starts with these values. In the negative case, -5
    // for Fixed Top comes out as 0 while Fixed Bottom's 6 stays.
    for (auto it = seeds.cbegin(); it != seeds.cend(); ++it)
        TestEnvironment::seed(it.key(), it.value());
    writeImage(QStringLiteral("wide"), aValues, 400, 100);
    // tall has no text file yet, but Set All still counts it, so the question says 2; orphan.txt
    // is left byte for byte.
    writeImage(QStringLiteral("tall"), {}, 100, 400);
    const QByteArray orphan = properties(bValues);
    Fixtures::writeFile(dir(), QStringLiteral("orphan.txt"), orphan);
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    // An unsaved, invalid edit: neither an obstacle nor kept.
    window.edit(QStringLiteral("wide"), 1, QStringLiteral("maybe"));
    const QWeakPointer<ImageMetadata> oldRecord = window.record(QStringLiteral("wide"));

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    QAction *action = window.action(QStringLiteral("createDefaultFilesAction"));
    QVERIFY(action->isEnabled());
    action->trigger();

    QCOMPARE(seen(), QStringList({ question(setAllQuestion(2)), notice(defaultsNotice) }));

    QCOMPARE(Fixtures::readFile(path(QStringLiteral("wide.txt"))), properties(wide));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("tall.txt"))), properties(tall));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("orphan.txt"))), orphan);

    // The record is gone and every cell is transparent: the reload left no trace of the invalid
    // "maybe".
    QVERIFY(oldRecord.isNull());
    QCOMPARE(window.texts(QStringLiteral("wide")), wide);
    QCOMPARE(window.texts(QStringLiteral("tall")), tall);
    for (int row = 0; row < window.table->rowCount(); ++row) {
        for (int column = 1; column <= 9; ++column)
            QCOMPARE(window.table->item(row, column)->background().color(),
                     QColor(Qt::transparent));
    }
    QVERIFY(!window.table->isModified());
    QVERIFY(window.saveDisabled());
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmSetAllDefault).toBool(), false);
}

// a's pending Fixed Top of 12 is overwritten without a discard question; the exchange holds only
// Set All's question and the failure. The question counts three images, b included.
void TestBulkOperations::setAllReportsAFailedWrite()
{
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"));
    const QString blocked = blockWithFolder(dir(), QStringLiteral("b.txt"));
    writeImage(QStringLiteral("c"));
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    window.edit(QStringLiteral("a"), 6, QStringLiteral("12"));

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.action(QStringLiteral("createDefaultFilesAction"))->trigger();

    QCOMPARE(seen(),
             QStringList(
                     { question(setAllQuestion(3)), failure(writeProblem, blocked, notRegular) }));

    QCOMPARE(Fixtures::readFile(path(QStringLiteral("a.txt"))), properties(freshDefaults));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("c.txt"))), properties(freshDefaults));
    QVERIFY(QFileInfo(blocked).isDir());
    // Rebuilt from disk: the failed row shows what the disk holds, which is nothing.
    QCOMPARE(window.texts(QStringLiteral("a")), freshDefaults);
    QCOMPARE(window.texts(QStringLiteral("b")), nineEmpty);
    QVERIFY(!window.table->isModified());
    QVERIFY(window.saveDisabled());
}

void TestBulkOperations::removeDeletesListedTextFiles()
{
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"), bValues);
    writeImage(QStringLiteral("c"));
    Fixtures::writePng(dir(), QStringLiteral("knob.small.png"), 10, 10);
    // knob.small.png's text file is knob.small.txt, named by everything up to the extension.
    Fixtures::writeFile(dir(), QStringLiteral("knob.small.txt"), properties(aValues));
    // Named only up to the first dot, so it belongs to no image here; and one of no image at all.
    Fixtures::writeFile(dir(), QStringLiteral("knob.txt"), properties(bValues));
    Fixtures::writeFile(dir(), QStringLiteral("orphan.txt"), "notes\n");
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    window.edit(QStringLiteral("a"), 6, QStringLiteral("12"));
    const QWeakPointer<ImageMetadata> oldRecord = window.record(QStringLiteral("a"));
    // The expected folder is the current snapshot minus the three files to be moved; the moved
    // files keep their bytes, for comparison with the trash.
    QMap<QString, QByteArray> expected = snapshot(dir());
    QMap<QString, QByteArray> trashed;
    for (const char *gone : { "a.txt", "b.txt", "knob.small.txt" })
        trashed.insert(gone, expected.take(gone));
    // Emptied so that the trash snapshot holds only what this Remove moved.
    TestEnvironment::emptyTrash();

    // Yes to discarding a's edit, Yes to moving 3 files, Ok to the notice.
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    QAction *action = window.action(QStringLiteral("deleteFilesAction"));
    QVERIFY(action->isEnabled());
    action->trigger();

    QCOMPARE(seen(),
             QStringList({ question(removeDiscardQuestion), question(removeQuestion(3)),
                           notice(removedNotice) }));
    // Everything else, knob.txt, orphan.txt and the PNGs included, is unchanged.
    QCOMPARE(snapshot(dir()), expected);
    // In the trash, from where the file manager can bring them back.
    QCOMPARE(snapshot(TestEnvironment::trashFiles()), trashed);

    QVERIFY(oldRecord.isNull());
    // Four rows remain (a, b, c and knob.small), each now with nine empty cells in the invalid
    // colour.
    QCOMPARE(window.table->rowCount(), 4);
    for (int row = 0; row < window.table->rowCount(); ++row) {
        for (int column = 1; column <= 9; ++column) {
            const QTableWidgetItem *cell = window.table->item(row, column);
            QVERIFY(cell->text().isEmpty());
            QCOMPARE(cell->background().color(), invalidColour);
        }
    }
    QVERIFY(!window.table->isModified());
    QVERIFY(window.saveDisabled());
    // Remove and Set All stay enabled even with no text files left.
    QVERIFY(action->isEnabled());
    QVERIFY(window.action(QStringLiteral("createDefaultFilesAction"))->isEnabled());
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmRemoveTextFiles).toBool(), false);
}

// b.txt is a folder holding a file, so removing it fails with "not a regular file". The question
// still counts 3, a.txt and c.txt are gone, and the folder keeps its file. The table reloads after
// the partial removal, so a's row is empty.
void TestBulkOperations::removeReportsAFailedDelete()
{
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"));
    const QString blocked = blockWithFolder(dir(), QStringLiteral("b.txt"));
    Fixtures::writeFile(blocked, QStringLiteral("inside.txt"), "keeps the folder full\n");
    writeImage(QStringLiteral("c"), bValues);
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.action(QStringLiteral("deleteFilesAction"))->trigger();

    QCOMPARE(seen(),
             QStringList(
                     { question(removeQuestion(3)), failure(removeProblem, blocked, notRegular) }));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("a.txt"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("c.txt"))));
    QVERIFY(QFileInfo::exists(QDir(blocked).filePath(QStringLiteral("inside.txt"))));
    QCOMPARE(window.table->rowCount(), 3);
    QVERIFY(window.texts(QStringLiteral("a")).join(QString()).isEmpty());
}

// Return and Escape must both leave everything as it was, because No is the default button.
void TestBulkOperations::toolsDefaultToNo_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<QString>("questionText");
    QTest::addColumn<int>("key");

    // Three images, two of them with a text file: Set All writes three, Remove has two to move.
    for (const int key : { int(Qt::Key_Return), int(Qt::Key_Escape) }) {
        // The key's name labels the row, as in "set all, Enter" or "remove, Escape".
        const QByteArray keyName = key == Qt::Key_Return ? "Enter" : "Escape";
        QTest::newRow("set all, " + keyName)
                << "createDefaultFilesAction" << setAllQuestion(3) << key;
        QTest::newRow("remove, " + keyName) << "deleteFilesAction" << removeQuestion(2) << key;
    }
}

void TestBulkOperations::toolsDefaultToNo()
{
    QFETCH(QString, actionName);
    QFETCH(QString, questionText);
    QFETCH(int, key);
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"), bValues);
    writeImage(QStringLiteral("c"));
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    const QMap<QString, QByteArray> before = snapshot(dir());

    bool noIsDefault = false;
    fixture.answerer.enqueue([&noIsDefault, key](QWidget *modal) {
        // Reads the question's button box before pressing the key: No must be the default and Yes
        // must not.
        const auto *buttons = modal->findChild<QDialogButtonBox *>();
        noIsDefault = buttons->button(QDialogButtonBox::No)->isDefault()
                && !buttons->button(QDialogButtonBox::Yes)->isDefault();
        // Sent to the modal itself, so Return goes to its default button.
        QTest::keyClick(modal, Qt::Key(key));
    });
    window.action(actionName)->trigger();

    QCOMPARE(seen(), QStringList{ question(questionText) });
    QVERIFY(noIsDefault);
    QCOMPARE(snapshot(dir()), before);
    QCOMPARE(window.texts(QStringLiteral("a")), aValues);
}

// With no data folder, Remove asks to delete rather than move, and its notice reports a deletion.
void TestBulkOperations::removeWithoutATrashDeletes()
{
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"), bValues);
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    // No data folder for a trash to live in.
    QVERIFY(QDir(TestEnvironment::dataFolder()).removeRecursively());
    // Where Qt 5.15 puts files when it has no trash folder to put them in.
    const QDir stray(QDir::current().filePath(QStringLiteral("files")));
    // Listed first, so any file the removal puts there shows up as a difference.
    const QStringList strayBefore = stray.entryList(QDir::Files);

    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.action(QStringLiteral("deleteFilesAction"))->trigger();
    // Recorded before mkpath restores the data folder. The restore comes before any check, because
    // a failed check returns at once and would leave the data folder missing.
    const bool madeNothing = !QFileInfo::exists(TestEnvironment::dataFolder());
    QVERIFY(QDir().mkpath(TestEnvironment::dataFolder()));

    QCOMPARE(seen(),
             QStringList(
                     { question(QStringLiteral("Delete the 2 text files of this folder? There "
                                               "is no trash here: they cannot be restored.")),
                       notice(QStringLiteral("All accompanying text files have been deleted.")) }));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("a.txt"))));
    QVERIFY(!QFileInfo::exists(path(QStringLiteral("b.txt"))));
    QVERIFY(madeNothing);
    QCOMPARE(stray.entryList(QDir::Files), strayBefore);
}

// Two selected rows bring the selected-row actions into view. Set Selected edits the table without
// asking and without writing; Undo and Redo take the edit back and apply it again, and Remove
// Selected moves only the selected rows' files.
void TestBulkOperations::selectedRowsOnly()
{
    writeImage(QStringLiteral("a"), aValues);
    writeImage(QStringLiteral("b"), bValues);
    writeImage(QStringLiteral("c"), aValues);
    SkinmarkTextEditor editor;
    editor.show();
    editor.loadDirectory(dir());
    const Window window(editor);
    QAction *setSelected = window.action(QStringLiteral("setSelectedDefaultsAction"));
    QAction *removeSelected = window.action(QStringLiteral("removeSelectedAction"));

    // Offered only while several rows are selected.
    window.table->selectRow(window.rowOf(QStringLiteral("a")));
    // With one row selected, neither action is offered.
    QVERIFY(!setSelected->isVisible());
    QVERIFY(!removeSelected->isVisible());
    // Select with Rows adds c's row to the selection instead of replacing a's.
    window.table->selectionModel()->select(
            window.table->model()->index(window.rowOf(QStringLiteral("c")), 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QVERIFY(setSelected->isVisible());
    QVERIFY(removeSelected->isVisible());

    // An edit of the table, asked nothing, that Undo takes back and Save writes.
    setSelected->trigger();
    QVERIFY(fixture.answerer.seen().isEmpty());
    QCOMPARE(window.texts(QStringLiteral("a")), freshDefaults);
    QCOMPARE(window.texts(QStringLiteral("c")), freshDefaults);
    QCOMPARE(window.texts(QStringLiteral("b")), bValues);
    // The disk is unchanged until Save.
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("a.txt"))), properties(aValues));
    QVERIFY(window.saveEnabled());
    window.action(QStringLiteral("undoAction"))->trigger();
    QCOMPARE(window.texts(QStringLiteral("a")), aValues);
    QCOMPARE(window.texts(QStringLiteral("c")), aValues);
    // Undoing the only edit leaves the table unmodified.
    QVERIFY(!window.table->isModified());
    // Redo applies the defaults again, so the save below writes them.
    window.action(QStringLiteral("redoAction"))->trigger();
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.saveAction->trigger();
    // c.txt gets the defaults; b, which was not selected, keeps its bytes.
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("c.txt"))), properties(freshDefaults));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("b.txt"))), properties(bValues));

    // The selected rows' files go to the trash; the others stay.
    fixture.answerer.reset();
    TestEnvironment::emptyTrash();
    // selectRow replaces the earlier selection with b, and c is then added to it.
    window.table->selectRow(window.rowOf(QStringLiteral("b")));
    window.table->selectionModel()->select(
            window.table->model()->index(window.rowOf(QStringLiteral("c")), 0),
            QItemSelectionModel::Select | QItemSelectionModel::Rows);
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    removeSelected->trigger();
    // The count is of the selected rows' text files: 2.
    QCOMPARE(seen(),
             QStringList({ question(QStringLiteral(
                                   "Move the 2 text files of the selected images to the trash?")),
                           notice(QStringLiteral("The text files of the selected images have "
                                                 "been moved to the trash.")) }));
    QVERIFY(QFileInfo::exists(path(QStringLiteral("a.txt"))));
    QCOMPARE(QDir(TestEnvironment::trashFiles()).entryList(QDir::Files),
             QStringList({ "b.txt", "c.txt" }));
    // Remove Selected has its own flag, which an unticked Yes leaves false.
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dontConfirmRemoveSelected).toBool(), false);
}

// Forty valid rows, v01 to v40 (arg pads each index to two digits), and seven invalid ones, i1 to
// i7, without text files; the edit of v01 makes Save available. The warning names five images and
// sums the other 7 - 5 = 2 as "and 2 more". Save then moves the current cell to column 1 of i7,
// selects only that row and scrolls it into view.
void TestBulkOperations::saveNamesWhatBlocksIt()
{
    // Enough valid rows above the invalid ones that the first invalid cell is out of sight.
    for (int index = 1; index <= 40; ++index)
        writeImage(QStringLiteral("v%1").arg(index, 2, 10, QLatin1Char('0')), aValues);
    // No values are given: seven images without text files, so each of their rows is invalid.
    for (int index = 1; index <= 7; ++index)
        writeImage(QStringLiteral("i%1").arg(index));
    SkinmarkTextEditor editor;
    editor.show();
    editor.loadDirectory(dir());
    const Window window(editor);
    window.edit(QStringLiteral("v01"), 6, QStringLiteral("9"));
    // The first row is selected and the view is at the top, so the invalid rows start out of
    // sight.
    window.table->selectRow(0);
    window.table->scrollToTop();

    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.saveButton->click();

    // Sorted by name, descending: i7 comes first of them.
    QCOMPARE(seen(),
             QStringList{ warning(invalidWarning(
                     { "i7.png", "i6.png", "i5.png", "i4.png", "i3.png", "and 2 more" })) });
    const QTableWidgetItem *first = window.table->item(window.rowOf(QStringLiteral("i7")), 1);
    QCOMPARE(window.table->currentItem(), first);
    QCOMPARE(window.table->selectedRows(), QList<int>{ first->row() });
    // The whole cell must lie inside the viewport, not just part of it.
    QVERIFY(window.table->viewport()->rect().contains(window.table->visualItemRect(first)));
}

// The question that follows Save is answered Yes, either plainly or with Don't Ask Again ticked;
// the tick is what dontConfirmSaveDefaults stores.
void TestBulkOperations::defaultsDialogSaveStoresAndApplies_data()
{
    QTest::addColumn<bool>("tick");
    QTest::newRow("question answered Yes") << false;
    QTest::newRow("Don't Ask Again ticked, Yes") << true;
}

void TestBulkOperations::defaultsDialogSaveStoresAndApplies()
{
    QFETCH(bool, tick);
    writeImage(QStringLiteral("wide"), {}, 400, 100);
    writeImage(QStringLiteral("tall"), {}, 100, 400);
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);

    // Sets every field and then presses Save; the combo entry is looked up by its text.
    fixture.answerer.enqueue([](QWidget *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("hasAlpha"))->setChecked(false);
        dialog->findChild<QSpinBox *>(QStringLiteral("numAnimations"))->setValue(3);
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("horizontalAnimationCombo"));
        combo->setCurrentIndex(combo->findText(QStringLiteral("Auto-determine")));
        dialog->findChild<QCheckBox *>(QStringLiteral("vertResize"))->setChecked(true);
        dialog->findChild<QCheckBox *>(QStringLiteral("horResize"))->setChecked(false);
        dialog->findChild<QSpinBox *>(QStringLiteral("fixedTop"))->setValue(5);
        dialog->findChild<QSpinBox *>(QStringLiteral("fixedBottom"))->setValue(6);
        dialog->findChild<QSpinBox *>(QStringLiteral("fixedLeft"))->setValue(7);
        dialog->findChild<QSpinBox *>(QStringLiteral("fixedRight"))->setValue(8);
        // Save opens the confirmation, which the next queued reply answers.
        ModalAnswerer::clickButton(dialog, QDialogButtonBox::Save);
    });
    if (tick)
        fixture.answerer.enqueueTickedButton(QDialogButtonBox::Yes);
    else
        fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    window.action(QStringLiteral("editDefaultsAction"))->trigger();

    // The dialog is recorded with icon 0, no title and no text.
    QCOMPARE(seen(),
             QStringList({ describe(QStringLiteral("DefaultsDialog"), 0, QString(), QString()),
                           question(QStringLiteral("Are you sure you want to update the default "
                                                   "image properties?")) }));
    // Auto-determine is stored as 2.
    const QVariantMap expectedStore = {
        { SettingsKeys::hasAlpha, false },
        { SettingsKeys::numAnimations, 3 },
        { SettingsKeys::horizontalAnimation, 2 },
        // Crossed: the Vertical Resizable default lives under the horizontal key.
        { QStringLiteral("defaults/horizontalResizable"), true },
        { QStringLiteral("defaults/verticalResizable"), false },
        { SettingsKeys::fixedTop, 5 },
        { SettingsKeys::fixedBottom, 6 },
        { SettingsKeys::fixedLeft, 7 },
        { SettingsKeys::fixedRight, 8 },
        { SettingsKeys::dontConfirmSaveDefaults, tick },
    };
    for (auto it = expectedStore.cbegin(); it != expectedStore.cend(); ++it) {
        QVERIFY2(TestEnvironment::isStored(it.key()), qPrintable(it.key()));
        // toInt() compares bools as 0 and 1 and numbers as they are. isStored comes first so that
        // a missing key cannot pass as 0.
        QCOMPARE(TestEnvironment::stored(it.key()).toInt(), it.value().toInt());
    }

    // The next Set All uses the new values at once.
    fixture.answerer.reset();
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    // With three animations and auto-determine, wide gets Horizontal Animation yes and tall gets
    // no. The crossed keys still give Vertical Resizable yes and Horizontal Resizable no.
    window.action(QStringLiteral("createDefaultFilesAction"))->trigger();
    QCOMPARE(seen(), QStringList({ question(setAllQuestion(2)), notice(defaultsNotice) }));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("wide.txt"))),
             properties({ "no", "3", "yes", "yes", "no", "5", "6", "7", "8" }));
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("tall.txt"))),
             properties({ "no", "3", "no", "yes", "no", "5", "6", "7", "8" }));
}

void TestBulkOperations::defaultsDialogClosedStoresOnlyTheFlag_data()
{
    QTest::addColumn<bool>("escape");
    QTest::newRow("Cancel") << false;
    QTest::newRow("Escape") << true;
}

// Cancel and Escape both drop the dialog's changes. The store gains only dontConfirmSaveDefaults,
// as false, and the next Set All still writes freshDefaults.
void TestBulkOperations::defaultsDialogClosedStoresOnlyTheFlag()
{
    QFETCH(bool, escape);
    writeImage(QStringLiteral("a"));
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    const QVariantMap settingsBefore = storedSettings();

    fixture.answerer.enqueue([escape](QWidget *dialog) {
        dialog->findChild<QCheckBox *>(QStringLiteral("hasAlpha"))->setChecked(false);
        dialog->findChild<QSpinBox *>(QStringLiteral("numAnimations"))->setValue(6);
        dialog->findChild<QSpinBox *>(QStringLiteral("fixedTop"))->setValue(9);
        if (escape)
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            ModalAnswerer::clickButton(dialog, QDialogButtonBox::Cancel);
    });
    window.action(QStringLiteral("editDefaultsAction"))->trigger();

    QCOMPARE(seen(),
             QStringList{ describe(QStringLiteral("DefaultsDialog"), 0, QString(), QString()) });
    QVariantMap settingsAfter = storedSettings();
    // Written even though the dialog was closed, so it is taken out before the rest must match.
    QVERIFY(settingsAfter.contains(SettingsKeys::dontConfirmSaveDefaults));
    QCOMPARE(settingsAfter.take(SettingsKeys::dontConfirmSaveDefaults).toBool(), false);
    QCOMPARE(settingsAfter, settingsBefore);

    // The values in force are still the old ones.
    fixture.answerer.reset();
    fixture.answerer.enqueueButton(QDialogButtonBox::Yes);
    fixture.answerer.enqueueButton(QDialogButtonBox::Ok);
    window.action(QStringLiteral("createDefaultFilesAction"))->trigger();
    QCOMPARE(Fixtures::readFile(path(QStringLiteral("a.txt"))), properties(freshDefaults));
}

// About has no title and no icon, and rich text that starts with the program's name. Help has the
// title "Help", the Question icon, automatic text format and exactly MessageBoxes::helpText().
void TestBulkOperations::aboutAndHelp_data()
{
    QTest::addColumn<QString>("actionName");
    QTest::addColumn<bool>("escape");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("textStart");
    QTest::addColumn<int>("textLength");

    const QString aboutStart =
            QStringLiteral("<b>Skinmark Text Editor</b> version 1.0.1.66<br/><br/>");
    const QString help = MessageBoxes::helpText();

    // A negative length: the text goes on after its start.
    QTest::newRow("About, OK") << "aboutAction" << false << QString() << int(QMessageBox::NoIcon)
                               << int(Qt::RichText) << aboutStart << -1;
    QTest::newRow("Help, OK") << "helpAction" << false << "Help" << int(QMessageBox::Question)
                              << int(Qt::AutoText) << help << help.size();
    QTest::newRow("Help, Escape") << "helpAction" << true << "Help" << int(QMessageBox::Question)
                                  << int(Qt::AutoText) << help << help.size();
}

void TestBulkOperations::aboutAndHelp()
{
    QFETCH(QString, actionName);
    QFETCH(bool, escape);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(int, format);
    QFETCH(QString, textStart);
    QFETCH(int, textLength);
    writeImage(QStringLiteral("a"), aValues);
    SkinmarkTextEditor editor;
    editor.loadDirectory(dir());
    const Window window(editor);
    window.edit(QStringLiteral("a"), 6, QStringLiteral("9"));
    const QMap<QString, QByteArray> filesBefore = snapshot(dir());
    const QVariantMap settingsBefore = storedSettings();

    // Both start with values that the checks below reject unless the answer ran: parent must
    // become null and shownFormat must become the expected format.
    QWidget *parent = &editor;
    int shownFormat = -1;
    QMessageBox::StandardButtons buttons;
    fixture.answerer.enqueue([&](QWidget *modal) {
        auto *box = qobject_cast<QMessageBox *>(modal);
        QVERIFY(box);
        parent = box->parentWidget();
        shownFormat = box->textFormat();
        buttons = box->standardButtons();
        if (escape)
            QTest::keyClick(box, Qt::Key_Escape);
        else
            ModalAnswerer::clickButton(box, QDialogButtonBox::Ok);
    });
    window.action(actionName)->trigger();

    QCOMPARE(fixture.answerer.seen().size(), 1);
    const SeenModal box = fixture.answerer.seen().first();
    QCOMPARE(box.className, QStringLiteral("QMessageBox"));
    QCOMPARE(box.title, title);
    QCOMPARE(box.icon, icon);
    QVERIFY2(box.text.startsWith(textStart), qPrintable(box.text));
    if (textLength >= 0)
        QCOMPARE(box.text.size(), textLength);
    else
        QVERIFY(box.text.size() > textStart.size());
    QCOMPARE(shownFormat, format);
    QCOMPARE(buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    // The box has no parent widget.
    QCOMPARE(parent, nullptr);

    // Nothing in the program changes.
    QCOMPARE(snapshot(dir()), filesBefore);
    QCOMPARE(storedSettings(), settingsBefore);
    QCOMPARE(window.texts(QStringLiteral("a")).at(5), QStringLiteral("9"));
    QVERIFY(window.table->isModified());
    QVERIFY(window.saveEnabled());
}

SKINMARK_TEST_MAIN(TestBulkOperations)
#include "tst_bulkoperations.moc"
