/*
 * Builds the main window: it sets up the form, creates the helpers for the folder session, the
 * details panel, the bulk runs and the confirmations, and wires the form's actions and buttons to
 * them. The constructor's order matters. The confirmations come before the unsaved-edits guard
 * that uses them, and the session and runner come before the connect functions that link to them.
 * The bulk connections come before the keyboard ones that take the selection actions, and
 * readSettings comes before the session starts with the restored auto-load choice. After that the
 * window keeps its actions' enabled and visible states in step with the table, and stores its
 * layout on close.
 */
#include "skinmarktexteditor.h"
#include "ui_skinmarktexteditor.h"
#include "windowicon.h"

#include "applicationidentity.h"
#include "bulkoperations.h"
#include "bulkrunner.h"
#include "confirmations.h"
#include "defaultproperties.h"
#include "defaultsdialog.h"
#include "defaultsstore.h"
#include "detailspanel.h"
#include "dropopener.h"
#include "emptyfolderhint.h"
#include "foldersession.h"
#include "frameguesstool.h"
#include "keyboardflow.h"
#include "librarydock.h"
#include "messageboxes.h"
#include "problemnavigator.h"
#include "repairtextfiles.h"
#include "screenfit.h"
#include "settingskeys.h"
#include "tableedits.h"
#include "tablemenu.h"
#include "unsavededits.h"

#include <QCloseEvent>
#include <QSettings>
#include <QUndoStack>

SkinmarkTextEditor::SkinmarkTextEditor(QWidget *parent, const OpenTarget &start)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::SkinmarkTextEditorClass>())
    , defaults(QSharedPointer<DefaultProperties>::create())
{
    // The identity selects the settings store, so it comes before anything reads or writes it,
    // also when the window is made by a host other than the program's main().
    ApplicationIdentity::apply();
    setWindowIcon(WindowIcon::fromFileOrBuiltIn(QStringLiteral("Skinmark.ico")));

    // Every later step reaches the form's widgets through ui, so the form is set up before them.
    ui->setupUi(this);
    // Before the geometry is restored: a first start takes the minimum size the screen allows.
    new ScreenFit(this);
    addUndoActions();

    confirmations = std::make_unique<Confirmations>(this);
    unsavedEdits = std::make_unique<UnsavedEdits>(ui->itemsTable, confirmations.get(), this);
    session = new FolderSession(ui->itemsTable, ui->historyCombo, ui->folderSummaryLabel,
                                unsavedEdits.get(), this);
    details = new DetailsPanel({ ui->itemsTable, ui->detailsStack, ui->detailsText, ui->imageView,
                                 ui->framePlayer, ui->stretchControls, ui->usePinkAction,
                                 ui->frameLinesAction, ui->fixedEdgesAction },
                               this);
    bulkRunner = new BulkRunner(ui->itemsTable, session, confirmations.get(), this);
    // The save that settles unsaved edits runs the same save operation as the Save button, through
    // the runner, but with BulkRunner::AlreadyAnswered in place of the default.
    unsavedEdits->setSave([this] {
        return bulkRunner->run(BulkOperations::save(), BulkRunner::AlreadyAnswered);
    });
    // The connect functions link to the session, details panel and runner, so they run only after
    // these exist.
    connectFolder();
    connectLibrary();
    connectDetails();
    connectBulkOperations();
    connectEdits();
    connectPreview();
    connectView();
    connectKeyboard();
    ui->saveAction->setShortcut(QKeySequence(QKeySequence::Save));
    ui->copyAction->setShortcuts(QKeySequence::Copy);
    ui->pasteAction->setShortcuts(QKeySequence::Paste);
    ui->selectAllAction->setShortcuts(QKeySequence::SelectAll);
    ui->refreshAction->setShortcuts(
            { QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R) });

    readSettings();
    // This follows readSettings because the auto-load choice it is given is restored there.
    session->start(start, ui->autoLoadAction->isChecked());
    updateRefresh();
    // "No File Selected", unless a start path selected its image.
    details->showSelection();
}

// Disconnecting every signal of the table from this window keeps such late signals from calling
// its slots while it is being destroyed.
SkinmarkTextEditor::~SkinmarkTextEditor()
{
    // The table reports its undo stack's clearing when the form's widgets go, after the form is
    // gone.
    ui->itemsTable->disconnect(this);
}

void SkinmarkTextEditor::loadDirectory(QString dir)
{
    session->load(dir);
}

void SkinmarkTextEditor::openPath(const QString &path)
{
    session->open(OpenTarget::fromPath(path));
}

void SkinmarkTextEditor::closeEvent(QCloseEvent *event)
{
    // When settle returns false, ignoring the event keeps the window open; otherwise the close
    // event stays accepted, as it is by default, and the window closes.
    if (!unsavedEdits->settle(UnsavedEdits::Closing))
        event->ignore();
    // Stored on every attempt, also one the user cancels.
    QSettings settings;
    settings.setValue(SettingsKeys::windowPos, saveGeometry());
    settings.setValue(SettingsKeys::splitterState, ui->tableDetailsSplitter->saveState());
    settings.setValue(SettingsKeys::windowState, saveState());
}

void SkinmarkTextEditor::addUndoActions()
{
    // The stack names the step each entry would undo or redo, and enables the entries itself.
    QUndoStack *edits = ui->itemsTable->undoStack();
    QAction *undo = edits->createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = edits->createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("redoAction"));
    redo->setShortcuts({ QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                         QKeySequence(QStringLiteral("Ctrl+Y")) });
    // value(0) gives a null action on an empty menu, and insertActions with a null action appends,
    // so Undo and Redo come first in the Edit menu either way.
    ui->menuEdit->insertActions(ui->menuEdit->actions().value(0), { undo, redo });
}

void SkinmarkTextEditor::connectFolder()
{
    connect(ui->browseBtn, &QPushButton::clicked, session, &FolderSession::browse);
    connect(ui->openFolderAction, &QAction::triggered, session, &FolderSession::browse);
    connect(ui->refreshAction, &QAction::triggered, session, &FolderSession::refresh);
    connect(ui->refreshButton, &QPushButton::clicked, session, &FolderSession::refresh);
    connect(new DropOpener(this), &DropOpener::openRequested, session, &FolderSession::open);
    // After the session's own handler: a folder picked from the history loads first.
    connect(ui->historyCombo, &QComboBox::currentTextChanged, this,
            &SkinmarkTextEditor::updateRefresh);
    connect(session, &FolderSession::loaded, this, &SkinmarkTextEditor::updateSaveActions);
    connect(session, &FolderSession::loaded, this, &SkinmarkTextEditor::updateBulkActions);
    connect(ui->exitButton, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->exitAction, &QAction::triggered, this, &QWidget::close);
}

void SkinmarkTextEditor::connectLibrary()
{
    auto *library = new LibraryDock(this);
    addDockWidget(Qt::LeftDockWidgetArea, library);
    // Shown while a library is open, unless the stored window state says otherwise.
    library->setVisible(!library->root().isEmpty());
    connect(ui->openLibraryAction, &QAction::triggered, library, &LibraryDock::chooseRoot);
    connect(library, &LibraryDock::folderChosen, session, &FolderSession::load);
    // Save, Refresh and the bulk operations all end in a load, which counts the folder.
    connect(session, &FolderSession::counted, library, &LibraryDock::showCounts);

    auto *hint = new EmptyFolderHint(ui->itemsTable);
    connect(session, &FolderSession::loaded, hint,
            [this, hint] { hint->folderLoaded(session->folder()); });
    connect(hint, &EmptyFolderHint::openRequested, session, &FolderSession::load);
}

void SkinmarkTextEditor::connectDetails()
{
    connect(ui->itemsTable, &QTableWidget::itemSelectionChanged, details,
            &DetailsPanel::showSelection);
    connect(ui->itemsTable, &PropTable::tableModified, details, &DetailsPanel::showSelection);
    connect(ui->itemsTable, &QTableWidget::currentCellChanged, details,
            &DetailsPanel::showSelection);
}

void SkinmarkTextEditor::connectBulkOperations()
{
    // runs turns an operation into a slot that runs it through the runner; each slot holds its own
    // copy of the operation, so it stays valid after the lists it came from are gone.
    const auto runs = [this](const BulkOperation &operation) {
        return [this, operation] {
            bulkRunner->run(operation);
        };
    };
    const BulkOperation save = BulkOperations::save();
    connect(ui->saveButton, &QPushButton::clicked, bulkRunner, runs(save));
    connect(ui->saveAction, &QAction::triggered, bulkRunner, runs(save));
    // Each operation's action is found by its object name among the window's children and added to
    // the list whose state updateBulkActions or updateEditActions sets.
    const auto connectAll = [this, &runs](const QVector<BulkOperation> &operations,
                                          QVector<QAction *> *actions) {
        for (const BulkOperation &operation : operations) {
            auto *action = findChild<QAction *>(operation.actionName);
            Q_ASSERT(action);
            connect(action, &QAction::triggered, bulkRunner, runs(operation));
            actions->append(action);
        }
    };
    // The operations over every row go to bulkActions, enabled while there are rows; those over
    // the selected rows go to selectionActions, shown while several rows are selected.
    connectAll(BulkOperations::onEveryRow(defaults), &bulkActions);
    connectAll(BulkOperations::onSelectedRows(defaults), &selectionActions);
    auto *repair = new RepairTextFiles(ui->itemsTable, this);
    connect(ui->repairAction, &QAction::triggered, repair, &RepairTextFiles::run);
    // Repair and Guess Frames join bulkActions so that they follow the same rows rule. The frame
    // tool takes its action itself, so no connection is made here.
    bulkActions.append(ui->repairAction);
    new FrameGuessTool(ui->guessFramesAction, ui->itemsTable, this);
    bulkActions.append(ui->guessFramesAction);
    connect(ui->editDefaultsAction, &QAction::triggered, this, &SkinmarkTextEditor::editDefaults);
    connect(ui->reenableConfirmAction, &QAction::triggered, this,
            [this] { confirmations->reenableAll(); });
    // The window is only the context of these connections, so they end with it.
    connect(ui->aboutAction, &QAction::triggered, this, &MessageBoxes::showAbout);
    connect(ui->helpAction, &QAction::triggered, this, &MessageBoxes::showHelp);
}

void SkinmarkTextEditor::connectEdits()
{
    connect(ui->itemsTable, &PropTable::modifiedChanged, this,
            &SkinmarkTextEditor::updateSaveActions);
    connect(ui->itemsTable, &QTableWidget::itemSelectionChanged, this,
            &SkinmarkTextEditor::updateEditActions);
    connect(ui->copyAction, &QAction::triggered, this,
            [this] { TableEdits::copy(ui->itemsTable); });
    connect(ui->pasteAction, &QAction::triggered, this,
            [this] { TableEdits::paste(ui->itemsTable); });
    connect(ui->selectAllAction, &QAction::triggered, ui->itemsTable, &QTableWidget::selectAll);
}

void SkinmarkTextEditor::connectPreview()
{
    connect(ui->framePlayer, &FramePlayer::frameShown, ui->imageView, &PreviewView::showFrame);
    ui->framePlayer->takeKeysFrom(ui->imageView);
    connect(ui->imageView, &PreviewView::zoomChanged, ui->zoomLabel,
            [this](int percent) { ui->zoomLabel->setText(tr("%1 %").arg(percent)); });
    // As wide as the widest percentage, so that the buttons beside it never move.
    int widest = 0;
    // Each digit is measured on its own because digits can differ in width. Four of them, for
    // example "8888 %", cover every percentage up to 9999.
    for (int digit = 0; digit <= 9; ++digit)
        widest = qMax(widest,
                      ui->zoomLabel->fontMetrics().horizontalAdvance(
                              tr("%1 %").arg(QString(4, QChar(u'0' + digit)))));
    // The widest text, plus the label's margin on both sides, plus 2 pixels. Example: a widest
    // text of 52 pixels and a margin of 0 give 54.
    ui->zoomLabel->setFixedWidth(widest + 2 * ui->zoomLabel->margin() + 2);
    ui->zoomOutButton->setDefaultAction(ui->imageView->zoomOutAction());
    ui->zoomInButton->setDefaultAction(ui->imageView->zoomInAction());
    ui->fitButton->setDefaultAction(ui->imageView->fitAction());

    connect(ui->stretchControls, &StretchControls::stretchChanged, ui->imageView,
            &PreviewView::setStretch);
    // A stretched frame is one frame: there is no strip to play until Stretch is left.
    connect(ui->stretchControls, &StretchControls::stretchChanged, ui->framePlayer,
            [this](const QSize &size) { ui->framePlayer->setStandingAside(!size.isEmpty()); });
    connect(ui->imageView, &PreviewView::stretchAsked, ui->stretchControls,
            &StretchControls::setStretchSize);
}

void SkinmarkTextEditor::connectView()
{
    auto *problems = new ProblemNavigator(ui->itemsTable);
    connect(ui->problemsOnlyAction, &QAction::toggled, problems,
            &ProblemNavigator::setProblemsOnly);
    connect(ui->nextProblemAction, &QAction::triggered, problems, &ProblemNavigator::selectNext);
    connect(ui->previousProblemAction, &QAction::triggered, problems,
            &ProblemNavigator::selectPrevious);
}

void SkinmarkTextEditor::connectKeyboard()
{
    QList<QWidget *> order = { ui->historyCombo, ui->browseBtn, ui->refreshButton, ui->itemsTable,
                               ui->imageView };
    // The frame player's and the stretch controls' own widgets are found by object name. They come
    // in the tab order between the preview and the zoom buttons.
    for (const char *name :
         { "framePlayButton", "frameSlider", "frameRateCombo", "singleFrameButton", "stretchButton",
           "stretchWidthSpin", "stretchHeightSpin" })
        order.append(findChild<QWidget *>(QLatin1String(name)));
    order << ui->zoomOutButton << ui->zoomInButton << ui->fitButton << ui->detailsText
          << ui->saveButton << ui->exitButton;
    new KeyboardFlow(this, order, ui->itemsTable, ui->detailsText);
    // The selection actions are copied into the menu here, so this must follow
    // connectBulkOperations, which fills them.
    new TableMenu(ui->itemsTable, { ui->copyAction, ui->pasteAction },
                  QList<QAction *>(selectionActions.cbegin(), selectionActions.cend()));
}

void SkinmarkTextEditor::readSettings()
{
    // The defaults record is filled first, before the other options are read.
    DefaultsStore::read(*defaults);

    QSettings settings;
    // The options of the menu, each kept under its key; the preview options show at the next fill
    // of the details panel.
    const struct
    {
        QAction *action;
        QString key;
        bool byDefault;
    } options[] = {
        { ui->autoLoadAction, SettingsKeys::autoLoadDirectory, true },
        { ui->usePinkAction, SettingsKeys::useMagicPink, false },
        { ui->frameLinesAction, SettingsKeys::showFrameBoundaries, true },
        { ui->fixedEdgesAction, SettingsKeys::showFixedEdges, true },
        { ui->problemsOnlyAction, SettingsKeys::problemsOnly, false },
    };
    // setChecked emits toggled but not triggered, so restoring a value never writes it back; only
    // a user's click stores the new state. Because connectView runs earlier, the toggled signal
    // from the restored Problems Only choice already reaches the problem navigator.
    for (const auto &option : options) {
        option.action->setChecked(settings.value(option.key, option.byDefault).toBool());
        connect(option.action, &QAction::triggered, this,
                [key = option.key](bool checked) { QSettings().setValue(key, checked); });
    }
    ui->framePlayer->setFrameRate(
            settings.value(SettingsKeys::frameRate, FramePlayer::defaultFrameRate).toInt());
    ui->framePlayer->setSingleFrame(settings.value(SettingsKeys::singleFrame, false).toBool());

    // restoreGeometry fails when nothing valid is stored, as on a first start; the window then
    // takes the minimum size that ScreenFit has limited to the screen.
    if (!restoreGeometry(settings.value(SettingsKeys::windowPos).toByteArray()))
        resize(minimumSize());
    // Restores the docks and toolbars, and with them the library dock's visibility set in
    // connectLibrary.
    restoreState(settings.value(SettingsKeys::windowState).toByteArray());
    if (!ui->tableDetailsSplitter->restoreState(
                settings.value(SettingsKeys::splitterState).toByteArray()))
        // The table takes a little more than half of the height, so that a laptop screen shows
        // eight rows at least. With no stretch factor on either side, the splitter keeps this
        // proportion through every resize of the window until the user drags it.
        ui->tableDetailsSplitter->setSizes({ 400, 295 });
}

void SkinmarkTextEditor::updateRefresh()
{
    // With no folder named in the history box there is nothing to refresh.
    const bool enabled = !ui->historyCombo->currentText().isEmpty();
    ui->refreshButton->setEnabled(enabled);
    ui->refreshAction->setEnabled(enabled);
}

void SkinmarkTextEditor::updateSaveActions()
{
    // Undoing every edit since the last load or save leaves nothing to save.
    const bool modified = ui->itemsTable->isModified();
    ui->saveButton->setEnabled(modified);
    ui->saveAction->setEnabled(modified);
}

void SkinmarkTextEditor::updateBulkActions()
{
    // Called after each load, so the row operations follow the rows of the folder just loaded.
    const bool hasRows = ui->itemsTable->rowCount() > 0;
    for (QAction *action : qAsConst(bulkActions))
        action->setEnabled(hasRows);
}

void SkinmarkTextEditor::updateEditActions()
{
    // Copy and Paste follow any selection, but the row operations show only from two selected rows
    // on. The table's menu adds only visible actions, so it hides them for a single row too.
    const bool selected = ui->itemsTable->selectionModel()->hasSelection();
    ui->copyAction->setEnabled(selected);
    ui->pasteAction->setEnabled(selected);
    const bool several = ui->itemsTable->selectedRows().size() > 1;
    for (QAction *action : qAsConst(selectionActions))
        action->setVisible(several);
}

void SkinmarkTextEditor::editDefaults()
{
    // The dialog may change the flag through the pointer. The flag is stored back whether the
    // dialog is accepted or cancelled, but the defaults are written only on acceptance.
    bool dontConfirmSave = confirmations->isSkipped(SettingsKeys::dontConfirmSaveDefaults);
    DefaultsDialog dialog(defaults, &dontConfirmSave, this);
    if (dialog.exec() == QDialog::Accepted)
        DefaultsStore::write(*defaults);
    confirmations->setSkipped(SettingsKeys::dontConfirmSaveDefaults, dontConfirmSave);
}
