/*
 * Builds the main window against a seeded settings store and checks what a user finds on start:
 * the form's objects with their texts and tooltips, the menus and their mnemonics, shortcuts,
 * table headers, sizes, and how stored options, defaults, history and geometry come back. init and
 * cleanup hand each test a fresh WindowFixture, whose answerer takes the user's place at modal
 * dialogs. TestEnvironment::seed writes a value before the window reads the store, and stored or
 * isStored read what it left behind, so each test seeds before it constructs its window.
 */
#include "support/fixtures.h"
#include "support/testenvironment.h"
#include "support/windowfixture.h"

#include "settingskeys.h"
#include "skinmarktexteditor.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>

namespace {

// A menu text as the user reads it: the mnemonic marker is not shown.
QString shown(QString text)
{
    // A doubled ampersand is a literal one, so it is parked as a control character while the
    // single markers are removed and then put back: "Save && &Quit" becomes "Save & Quit".
    return text.replace(QLatin1String("&&"), QLatin1String("\x1f"))
            .remove(QLatin1Char('&'))
            .replace(QLatin1Char('\x1f'), QLatin1Char('&'));
}

// The letter a menu text underlines, or a null character.
QChar mnemonic(const QString &text)
{
    // The loop stops one short of the end because a marker needs a letter after it; a trailing
    // ampersand gives no mnemonic.
    for (int i = 0; i + 1 < text.size(); ++i) {
        if (text.at(i) != QLatin1Char('&'))
            continue;
        // A marker followed by any other character gives the mnemonic, lowered so that "S" and "s"
        // count as the same key.
        if (text.at(i + 1) != QLatin1Char('&'))
            return text.at(i + 1).toLower();
        // Skipping the second half of a doubled ampersand keeps it from being read as a marker, so
        // "A && &B" yields b.
        ++i;
    }
    // Null when the text has no single marker, which everyMenuEntryHasItsOwnMnemonic rejects.
    return QChar();
}

} // namespace

class TestStartup : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartShowsAnEmptyWindow();
    void identityIsSetBeforeTheStoreIsRead();
    void formObjects_data();
    void formObjects();
    void menusInOrder();
    void everyMenuEntryHasItsOwnMnemonic();
    void openFolderAnswersCtrlO();
    void refreshAnswersF5AndCtrlR();
    void refreshActionFollowsTheButton();
    void tableHeaders();
    void windowKeepsTheMinimumSizeTheScreenAllows();
    void seededDefaultsReachTheDefaultsDialog();
    void seededOptionsCheckTheActions();
    void seededDontAskFlagSkipsTheQuestion();
    void historyIsListedWithoutCurrentText_data();
    void historyIsListedWithoutCurrentText();
    void autoLoadOffEmptiesCurrentDir();
    void geometryIsRestored();
    void maximisedStateIsRestored();

private:
    WindowFixture fixture;
};

void TestStartup::init()
{
    fixture.init();
}

void TestStartup::cleanup()
{
    fixture.cleanup();
}

void TestStartup::firstStartShowsAnEmptyWindow()
{
    // Nothing is seeded, so this is the window of a very first start.
    SkinmarkTextEditor window;
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("itemsTable"));
    auto *history = window.findChild<QComboBox *>(QStringLiteral("historyCombo"));
    QVERIFY(table && history);
    QCOMPARE(table->rowCount(), 0);
    QCOMPARE(history->count(), 0);
    QVERIFY(history->currentText().isEmpty());
    // Without a loaded folder there is nothing to refresh or save, so these controls start
    // disabled.
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("refreshButton"))->isEnabled());
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("saveButton"))->isEnabled());
    for (const char *name : { "saveAction", "createDefaultFilesAction", "deleteFilesAction" })
        QVERIFY2(!window.findChild<QAction *>(QLatin1String(name))->isEnabled(), name);
    // Autoload starts checked and magic pink unchecked.
    QVERIFY(window.findChild<QAction *>(QStringLiteral("autoLoadAction"))->isChecked());
    QVERIFY(!window.findChild<QAction *>(QStringLiteral("usePinkAction"))->isChecked());
    auto *stack = window.findChild<QStackedWidget *>(QStringLiteral("detailsStack"));
    // With nothing selected the details stack shows the placeholder page rather than the image
    // page.
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("page_2"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("noImageSelectedLabel"))->text(),
             QStringLiteral("No File Selected"));
    QCOMPARE(window.windowTitle(), QStringLiteral("Skinmark Text Editor"));
    QCOMPARE(window.findChild<QAction *>(QStringLiteral("saveAction"))->shortcut(),
             QKeySequence(QKeySequence::Save));
    // A first start stores nothing but what autoload leaves alone.
    QVERIFY(!TestEnvironment::isStored(SettingsKeys::currentDir));
}

void TestStartup::identityIsSetBeforeTheStoreIsRead()
{
    // A foreign identity is set first, so only the window's own setting can bring the expected one
    // back.
    QCoreApplication::setOrganizationName(QStringLiteral("Somebody Else"));
    QCoreApplication::setApplicationName(QStringLiteral("Another Program"));
    TestEnvironment::seed(SettingsKeys::useMagicPink, true);
    // The window sets the identity itself, before it reads the store.
    SkinmarkTextEditor window;
    QCOMPARE(QCoreApplication::organizationName(), QStringLiteral("Brackenfold"));
    QCOMPARE(QCoreApplication::applicationName(), QStringLiteral("Skinmark Text Editor"));
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral("1.0.1.66"));
    QVERIFY(!QCoreApplication::organizationDomain().isEmpty());
    // usePinkAction coming up checked shows that the store was read under the window's identity,
    // not the foreign one set above.
    QVERIFY(window.findChild<QAction *>(QStringLiteral("usePinkAction"))->isChecked());
}

void TestStartup::formObjects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<bool>("checkable");

    // The save action and the save button share this tooltip, as the exit action and exit button
    // share the next one.
    const QString saveTip = QStringLiteral("Saves the current graphic properties to their "
                                           "respective text files. New text files will be created "
                                           "if necessary.");
    const QString exitTip = QStringLiteral("Discards any changes and exits the program.");
    QTest::newRow("aboutAction") << "aboutAction"
                                 << "QAction"
                                 << "About"
                                 << "Who made this program?" << false;
    QTest::newRow("exitAction") << "exitAction"
                                << "QAction"
                                << "Exit" << exitTip << false;
    QTest::newRow("createDefaultFilesAction") << "createDefaultFilesAction"
                                              << "QAction"
                                              << "Set All Properties to Default Values"
                                              << "Set All Properties to Default Values" << false;
    QTest::newRow("deleteFilesAction") << "deleteFilesAction"
                                       << "QAction"
                                       << "Remove Accompanying Text Files"
                                       << "Deletes all accompanying text files." << false;
    QTest::newRow("editDefaultsAction") << "editDefaultsAction"
                                        << "QAction"
                                        << "Edit Default Values"
                                        << "Edit Default Values" << false;
    QTest::newRow("saveAction") << "saveAction"
                                << "QAction"
                                << "Save Changes" << saveTip << false;
    QTest::newRow("usePinkAction") << "usePinkAction"
                                   << "QAction"
                                   << "Show Transparent Images on Magic Pink"
                                   << "Show Transparent Images on Magic Pink" << true;
    QTest::newRow("autoLoadAction") << "autoLoadAction"
                                    << "QAction"
                                    << "Autoload Last Directory at Startup"
                                    << "Autoload Last Directory at Startup" << true;
    QTest::newRow("reenableConfirmAction") << "reenableConfirmAction"
                                           << "QAction"
                                           << "Re-enable Confirmation Dialogs"
                                           << "Resets all disabled confirmation dialogs." << false;
    QTest::newRow("helpAction") << "helpAction"
                                << "QAction"
                                << "Help"
                                << "What is this program?" << false;
    QTest::newRow("openFolderAction") << "openFolderAction"
                                      << "QAction"
                                      << "Open Folder..."
                                      << "Loads a new directory." << false;
    QTest::newRow("refreshAction") << "refreshAction"
                                   << "QAction"
                                   << "Refresh"
                                   << "Discards any changes and reloads the directory." << false;
    QTest::newRow("problemsOnlyAction")
            << "problemsOnlyAction"
            << "QAction"
            << "Show Only Images with Problems"
            << "Hides the rows of images in which the checks find nothing. Saving still writes "
               "every row."
            << true;
    QTest::newRow("nextProblemAction") << "nextProblemAction"
                                       << "QAction"
                                       << "Next Problem"
                                       << "Selects the next row with a problem or a hint." << false;
    QTest::newRow("previousProblemAction")
            << "previousProblemAction"
            << "QAction"
            << "Previous Problem"
            << "Selects the previous row with a problem or a hint." << false;
    // The combo has no text of its own; formObjects compares texts only for actions, buttons and
    // group boxes.
    QTest::newRow("historyCombo") << "historyCombo"
                                  << "QComboBox" << QString()
                                  << "Displays the currently loaded directory, as well as a "
                                     "history of recently loaded directories."
                                  << false;
    QTest::newRow("browseBtn") << "browseBtn"
                               << "QPushButton"
                               << "Browse..."
                               << "Loads a new directory." << false;
    QTest::newRow("refreshButton") << "refreshButton"
                                   << "QPushButton"
                                   << "Refresh"
                                   << "Discards any changes and reloads the directory." << false;
    QTest::newRow("saveButton") << "saveButton"
                                << "QPushButton"
                                << "Save" << saveTip << false;
    QTest::newRow("exitButton") << "exitButton"
                                << "QPushButton"
                                << "Exit" << exitTip << false;
    QTest::newRow("Directory") << "Directory"
                               << "QGroupBox"
                               << "Kontakt Pictures Directory" << QString() << false;
    QTest::newRow("Table") << "Table"
                           << "QGroupBox"
                           << "Graphic Properties" << QString() << false;
    QTest::newRow("Details") << "Details"
                             << "QGroupBox"
                             << "Details" << QString() << false;
    // The table's class is the project's PropTable, matched by name through inherits.
    QTest::newRow("itemsTable") << "itemsTable"
                                << "PropTable" << QString() << QString() << false;
    QTest::newRow("imageView") << "imageView"
                               << "QGraphicsView" << QString() << QString() << false;
    QTest::newRow("detailsText") << "detailsText"
                                 << "QTextEdit" << QString() << QString() << false;
}

void TestStartup::formObjects()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(bool, checkable);

    SkinmarkTextEditor window;
    // Found by object name anywhere under the window; the name is the failure message when it is
    // missing.
    QObject *object = window.findChild<QObject *>(name);
    QVERIFY2(object, qPrintable(name));
    // inherits takes the class name the meta-object records, so a subclass of the listed class
    // also passes.
    QVERIFY(object->inherits(qPrintable(className)));
    if (auto *action = qobject_cast<QAction *>(object)) {
        // Action texts are compared as displayed, without mnemonic markers, while button texts and
        // box titles are compared raw.
        QCOMPARE(shown(action->text()), text);
        QCOMPARE(action->isCheckable(), checkable);
        // Every action must be a direct child of the window, not of a menu.
        QCOMPARE(action->parent(), &window);
    } else if (auto *button = qobject_cast<QPushButton *>(object)) {
        QCOMPARE(button->text(), text);
    } else if (auto *box = qobject_cast<QGroupBox *>(object)) {
        QCOMPARE(box->title(), text);
    }
    // Read through the property system so actions and widgets are checked the same way; an empty
    // toolTip in a row means none may be set.
    QCOMPARE(object->property("toolTip").toString(), toolTip);
}

void TestStartup::menusInOrder()
{
    SkinmarkTextEditor window;
    QStringList layout;
    // Each menu becomes one string: its title as shown, a colon, then its entries' object names
    // joined by commas, with a dash for each separator.
    for (QAction *menuAction : window.menuBar()->actions()) {
        QStringList entries;
        for (QAction *entry : menuAction->menu()->actions())
            entries.append(entry->isSeparator() ? QStringLiteral("-") : entry->objectName());
        layout.append(shown(menuAction->menu()->title()) + QLatin1Char(':')
                      + entries.join(QLatin1Char(',')));
    }
    QCOMPARE(layout,
             QStringList({ "File:openFolderAction,openLibraryAction,refreshAction,-,saveAction,-,"
                           "exitAction",
                           "Edit:undoAction,redoAction,-,copyAction,pasteAction,selectAllAction",
                           "View:problemsOnlyAction,-,nextProblemAction,previousProblemAction",
                           "Tools:createDefaultFilesAction,setSelectedDefaultsAction,"
                           "createMissingFilesAction,repairAction,guessFramesAction,"
                           "editDefaultsAction,-,deleteFilesAction,removeSelectedAction",
                           "Options:autoLoadAction,usePinkAction,frameLinesAction,fixedEdgesAction,"
                           "reenableConfirmAction",
                           "Help:helpAction,aboutAction" }));
}

void TestStartup::everyMenuEntryHasItsOwnMnemonic()
{
    SkinmarkTextEditor window;
    // The menu bar's titles form the first level, then each menu's entries form one more; a letter
    // need only be unique within its own level.
    QList<QList<QAction *>> levels({ window.menuBar()->actions() });
    for (QAction *menuAction : window.menuBar()->actions())
        levels.append(menuAction->menu()->actions());
    for (const QList<QAction *> &level : levels) {
        QString taken;
        for (const QAction *entry : level) {
            if (entry->isSeparator())
                continue;
            const QChar letter = mnemonic(entry->text());
            // Every entry, not just some, must underline a letter.
            QVERIFY2(!letter.isNull(), qPrintable(entry->text()));
            // taken holds the letters already used on this level; a second entry with the same
            // letter fails with its text.
            QVERIFY2(!taken.contains(letter), qPrintable(entry->text()));
            taken.append(letter);
        }
    }
}

void TestStartup::openFolderAnswersCtrlO()
{
    QTemporaryDir folder;
    Fixtures::writePng(folder.path(), QStringLiteral("knob.png"), 8, 8);
    SkinmarkTextEditor window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *action = window.findChild<QAction *>(QStringLiteral("openFolderAction"));
    // Exactly one shortcut, Ctrl+O, on the action.
    QCOMPARE(action->shortcuts(), QList<QKeySequence>({ QKeySequence(Qt::CTRL | Qt::Key_O) }));

    // The queued answer meets the directory dialog that Ctrl+O opens and returns the temporary
    // folder with its one image.
    fixture.answerer.enqueueChooseDirectory(folder.path());
    QTest::keySequence(&window, QKeySequence(Qt::CTRL | Qt::Key_O));
    // An empty queue shows the dialog did open and was answered; the one image gives one row.
    QCOMPARE(fixture.answerer.pending(), 0);
    QCOMPARE(window.findChild<QTableWidget *>(QStringLiteral("itemsTable"))->rowCount(), 1);
}

void TestStartup::refreshAnswersF5AndCtrlR()
{
    QTemporaryDir folder;
    // A seeded current directory, with autoload on by default, loads the empty folder at start,
    // which enables refresh.
    TestEnvironment::seed(SettingsKeys::currentDir, folder.path());
    SkinmarkTextEditor window;
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    auto *action = window.findChild<QAction *>(QStringLiteral("refreshAction"));
    const QList<QKeySequence> keys(
            { QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R) });
    QCOMPARE(action->shortcuts(), keys);
    QVERIFY(action->isEnabled());

    auto *table = window.findChild<QTableWidget *>(QStringLiteral("itemsTable"));
    QCOMPARE(table->rowCount(), 0);
    // Each pass writes one more image and presses the next shortcut; the rows rising to 1 and then
    // 2 show that both F5 and Ctrl+R reloaded the folder.
    for (int i = 0; i < keys.size(); ++i) {
        Fixtures::writePng(folder.path(), QStringLiteral("image%1.png").arg(i), 8, 8);
        QTest::keySequence(&window, keys.at(i));
        QCOMPARE(table->rowCount(), i + 1);
    }
}

void TestStartup::refreshActionFollowsTheButton()
{
    SkinmarkTextEditor window;
    auto *action = window.findChild<QAction *>(QStringLiteral("refreshAction"));
    auto *button = window.findChild<QPushButton *>(QStringLiteral("refreshButton"));
    // Both start disabled with no folder and become enabled together once any folder, even an
    // empty one, is loaded.
    QVERIFY(!action->isEnabled());
    QVERIFY(!button->isEnabled());
    QTemporaryDir folder;
    window.loadDirectory(folder.path());
    QVERIFY(action->isEnabled());
    QVERIFY(button->isEnabled());
}

void TestStartup::tableHeaders()
{
    SkinmarkTextEditor window;
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("itemsTable"));
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers.append(table->horizontalHeaderItem(column)->text());
    QCOMPARE(headers,
             QStringList({ "Image Name", "Alpha Channel", "Number of Animations",
                           "Horizontal Animation", "Vertical Resizable", "Horizontal Resizable",
                           "Fixed Top", "Fixed Bottom", "Fixed Left", "Fixed Right" }));
    QVERIFY(table->isSortingEnabled());
    QVERIFY(table->alternatingRowColors());
    QVERIFY(!table->verticalHeader()->isVisible() || table->verticalHeader()->isHidden());
    // Several rows can be selected, so one edit or paste can reach them all.
    QCOMPARE(table->selectionMode(), QAbstractItemView::ExtendedSelection);
    QCOMPARE(table->selectionBehavior(), QAbstractItemView::SelectRows);
}

void TestStartup::windowKeepsTheMinimumSizeTheScreenAllows()
{
    // The form's 1123 x 879, limited to the offscreen platform's one 800 x 600 screen; that
    // platform draws a frame of its own, and the window fits with it.
    SkinmarkTextEditor window;
    window.show();
    // The offscreen platform's available area, which every size below is measured against.
    QCOMPARE(window.screen()->availableGeometry().size(), QSize(800, 600));
    window.resize(200, 200);
    // Resizing below the minimum is refused: the frame stays at the full 800 x 600 the screen
    // allows.
    QCOMPARE(window.frameGeometry().size(), QSize(800, 600));
    // The minimum is the size the window keeps, the form's size cut to the screen less the frame.
    QCOMPARE(window.minimumSize(), window.size());
    window.resize(1400, 1100);
    QCoreApplication::processEvents();
    // Even at a size beyond the screen, the directory box stays 75 pixels high.
    QCOMPARE(window.findChild<QGroupBox *>(QStringLiteral("Directory"))->height(), 75);
    window.hide();
}

void TestStartup::seededDefaultsReachTheDefaultsDialog()
{
    // Each default gets a distinct value, so every field of the dialog can be matched to its key.
    TestEnvironment::seed(SettingsKeys::hasAlpha, false);
    TestEnvironment::seed(SettingsKeys::numAnimations, 12);
    TestEnvironment::seed(SettingsKeys::horizontalAnimation, 1);
    // The resizable defaults are seeded by literal key names, true under horizontal and false
    // under vertical, so a crossing shows in the result.
    TestEnvironment::seed(QStringLiteral("defaults/horizontalResizable"), true);
    TestEnvironment::seed(QStringLiteral("defaults/verticalResizable"), false);
    TestEnvironment::seed(SettingsKeys::fixedTop, 1);
    TestEnvironment::seed(SettingsKeys::fixedBottom, 2);
    TestEnvironment::seed(SettingsKeys::fixedLeft, 3);
    TestEnvironment::seed(SettingsKeys::fixedRight, 4);
    SkinmarkTextEditor window;

    // Filled by the answer below in the order of the expected list: alpha, animations, direction,
    // vertical, horizontal, then the four fixed edges.
    QVariantList shown;
    fixture.answerer.enqueue([&shown](QWidget *dialog) {
        shown << dialog->findChild<QCheckBox *>(QStringLiteral("hasAlpha"))->isChecked()
              << dialog->findChild<QSpinBox *>(QStringLiteral("numAnimations"))->value()
              << dialog->findChild<QComboBox *>(QStringLiteral("horizontalAnimationCombo"))
                         ->currentText()
              << dialog->findChild<QCheckBox *>(QStringLiteral("vertResize"))->isChecked()
              << dialog->findChild<QCheckBox *>(QStringLiteral("horResize"))->isChecked();
        for (const char *name : { "fixedTop", "fixedBottom", "fixedLeft", "fixedRight" })
            shown << dialog->findChild<QSpinBox *>(QLatin1String(name))->value();
        // Cancel closes the dialog once its fields have been read.
        ModalAnswerer::clickButton(dialog, QDialogButtonBox::Cancel);
    });
    // The dialog is modal, so the answer has run and shown is filled by the time trigger returns.
    window.findChild<QAction *>(QStringLiteral("editDefaultsAction"))->trigger();
    // The vertical-resizable default is stored under the horizontal key, and the other way round.
    QCOMPARE(shown, QVariantList({ false, 12, QStringLiteral("No"), true, false, 1, 2, 3, 4 }));
}

void TestStartup::seededOptionsCheckTheActions()
{
    TestEnvironment::seed(SettingsKeys::autoLoadDirectory, false);
    TestEnvironment::seed(SettingsKeys::useMagicPink, true);
    SkinmarkTextEditor window;
    QVERIFY(!window.findChild<QAction *>(QStringLiteral("autoLoadAction"))->isChecked());
    QVERIFY(window.findChild<QAction *>(QStringLiteral("usePinkAction"))->isChecked());
    // Reading the options writes nothing back.
    QCOMPARE(TestEnvironment::stored(SettingsKeys::autoLoadDirectory).toBool(), false);
    // Both keys still hold the seeded values after construction.
    QCOMPARE(TestEnvironment::stored(SettingsKeys::useMagicPink).toBool(), true);
}

void TestStartup::seededDontAskFlagSkipsTheQuestion()
{
    // With the don't-ask flag set, saving the defaults dialog must not raise the confirmation
    // question.
    TestEnvironment::seed(SettingsKeys::dontConfirmSaveDefaults, true);
    TestEnvironment::seed(SettingsKeys::numAnimations, 0);
    SkinmarkTextEditor window;
    fixture.answerer.enqueue([](QWidget *dialog) {
        dialog->findChild<QSpinBox *>(QStringLiteral("numAnimations"))->setValue(5);
        ModalAnswerer::clickButton(dialog, QDialogButtonBox::Save);
    });
    window.findChild<QAction *>(QStringLiteral("editDefaultsAction"))->trigger();
    QCOMPARE(fixture.answerer.seen().size(), 1); // the defaults dialog alone, no question
    // The 5 set in the dialog reached the store, so the save went through without the question.
    QCOMPARE(TestEnvironment::stored(SettingsKeys::numAnimations).toInt(), 5);
}

void TestStartup::historyIsListedWithoutCurrentText_data()
{
    QTest::addColumn<QStringList>("history");
    // One entry and ten, the latter to see a longer history listed whole and in the stored order.
    QTest::newRow("one entry") << QStringList({ "/pictures/one" });
    QStringList ten;
    for (int i = 0; i < 10; ++i)
        ten.append(QStringLiteral("/pictures/%1").arg(i));
    QTest::newRow("ten entries") << ten;
}

void TestStartup::historyIsListedWithoutCurrentText()
{
    QFETCH(QStringList, history);
    TestEnvironment::seed(SettingsKeys::dirHistory, history);
    SkinmarkTextEditor window;
    auto *combo = window.findChild<QComboBox *>(QStringLiteral("historyCombo"));
    QStringList listed;
    for (int i = 0; i < combo->count(); ++i)
        listed.append(combo->itemText(i));
    QCOMPARE(listed, history);
    // No item is current, so the combo shows no directory and refresh stays disabled.
    QCOMPARE(combo->currentIndex(), -1);
    QVERIFY(!window.findChild<QPushButton *>(QStringLiteral("refreshButton"))->isEnabled());
}

void TestStartup::autoLoadOffEmptiesCurrentDir()
{
    // Autoload off, with a remembered directory and a history holding it.
    TestEnvironment::seed(SettingsKeys::autoLoadDirectory, false);
    TestEnvironment::seed(SettingsKeys::currentDir, QStringLiteral("/pictures/last"));
    TestEnvironment::seed(SettingsKeys::dirHistory, QStringList({ "/pictures/last" }));
    SkinmarkTextEditor window;
    // The key is still present but emptied, while the history keeps its entry.
    QVERIFY(TestEnvironment::isStored(SettingsKeys::currentDir));
    QCOMPARE(TestEnvironment::stored(SettingsKeys::currentDir).toString(), QString());
    QCOMPARE(TestEnvironment::stored(SettingsKeys::dirHistory).toStringList(),
             QStringList({ "/pictures/last" }));
}

void TestStartup::geometryIsRestored()
{
    {
        SkinmarkTextEditor window;
        window.show();
        window.resize(1300, 950);
        // QTRY_COMPARE waits for the resize to take effect before close stores the geometry.
        QTRY_COMPARE(window.size(), QSize(1300, 950));
        window.close();
    }
    QVERIFY(TestEnvironment::isStored(SettingsKeys::windowPos));
    SkinmarkTextEditor restored;
    // The new window takes the stored size during construction, before it is shown.
    QCOMPARE(restored.size(), QSize(1300, 950));
}

void TestStartup::maximisedStateIsRestored()
{
    {
        SkinmarkTextEditor window;
        // showMaximized may take effect later, so the state is awaited before close.
        window.showMaximized();
        QTRY_VERIFY(window.isMaximized());
        window.close();
    }
    SkinmarkTextEditor restored;
    // The restored window carries the maximised flag in its state before it is shown.
    QVERIFY(restored.windowState() & Qt::WindowMaximized);
}

SKINMARK_TEST_MAIN(TestStartup)
#include "tst_startup.moc"
