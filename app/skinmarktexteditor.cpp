/*
 * The main window. Its constructor builds the form, adds the undo and redo entries, wires every
 * button and menu action to its handler, reads the settings, lists the folder history, and opens
 * the start path or the last folder. The don't-confirm flags are members that readSettings fills
 * once; each question takes one by pointer, and the flag is stored under its key whenever the
 * question is asked. The table's undo stack drives the Save entries through cleanChanged, and the
 * table's selection drives Copy and Paste.
 */
#include "skinmarktexteditor.h"
#include "ui_skinmarktexteditor.h"

#include "applicationidentity.h"
#include "bulkprogress.h"
#include "confirmdialog.h"
#include "defaultproperties.h"
#include "defaultsdialog.h"
#include "defaultsstore.h"
#include "dropopener.h"
#include "fixlinks.h"
#include "imagemetadata.h"
#include "messageboxes.h"
#include "picturesfolder.h"
#include "screenfit.h"
#include "settingskeys.h"
#include "tableedits.h"

#include <QGraphicsScene>
#include <QMessageBox>
#include <QSettings>
#include <QUndoStack>

SkinmarkTextEditor::SkinmarkTextEditor(QWidget *parent, const QString &startPath)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::SkinmarkTextEditorClass>())
{
    // The identity selects the settings store, so it comes before the first QSettings.
    ApplicationIdentity::apply();
    setWindowIcon(windowIconFromWorkingFolderOrBuiltIn());

    ui->setupUi(this);
    // Before the geometry is restored: a first start takes the minimum size the screen allows.
    new ScreenFit(this);
    // Needs the table's undo stack, which exists only once setupUi has built the table.
    addUndoActions();
    connectHandlers();
    // Save takes only the platform's first standard key, while the other actions take every
    // standard key.
    ui->saveAction->setShortcut(QKeySequence(QKeySequence::Save));
    ui->copyAction->setShortcuts(QKeySequence::Copy);
    ui->pasteAction->setShortcuts(QKeySequence::Paste);
    ui->selectAllAction->setShortcuts(QKeySequence::SelectAll);
    // F5 and Ctrl+R both refresh.
    ui->refreshAction->setShortcuts(
            { QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_R) });

    nameFilters = PicturesFolder::imageNameFilters();
    defaults = QSharedPointer<DefaultProperties>::create();
    scene = QSharedPointer<QGraphicsScene>::create();
    // The view only uses the scene; the shared pointer owns it.
    ui->imageView->setScene(scene.data());
    fixLinks = new FixLinks(ui->detailsText, ui->itemsTable);
    bulkProgress = new BulkProgress(this);

    // Comes before the history block, because whether to autoload is read from the action that
    // readSettings checks.
    readSettings();

    // The history must be listed before the automatic reload; neither may start a load of its own.
    ignoreHistoryChange = true;
    QSettings settings;
    const QStringList history = settings.value(SettingsKeys::dirHistory).toStringList();
    for (const QString &entry : history)
        ui->historyCombo->addItem(entry);
    ui->historyCombo->setCurrentIndex(-1);

    // Without autoload the stored folder is emptied, so a later start with autoload turned back on
    // finds nothing to reload.
    if (!ui->autoLoadAction->isChecked()) {
        currentDir.clear();
        settings.setValue(SettingsKeys::currentDir, currentDir);
    }
    if (!startPath.isEmpty()) {
        // A start path wins over autoload.
        openPath(startPath);
    } else if (ui->autoLoadAction->isChecked()) {
        currentDir = settings.value(SettingsKeys::currentDir, QString()).toString();
        // An empty stored folder loads nothing.
        loadDirectory(currentDir);
    }
    ignoreHistoryChange = false;

    updateRefresh();
    // "No File Selected", unless a start path selected its image.
    showSelectionDetails();
}

SkinmarkTextEditor::~SkinmarkTextEditor()
{
    // The undo stack reports its own clearing when the form's widgets go, after the form is gone.
    ui->itemsTable->undoStack()->disconnect(this);
}

QIcon SkinmarkTextEditor::windowIconFromWorkingFolderOrBuiltIn()
{
    // A Skinmark.ico in the working folder overrides the icon built into the program.
    const QIcon fromFile(QStringLiteral("Skinmark.ico"));
    // No sizes means the file is missing or is not a readable icon.
    if (!fromFile.availableSizes().isEmpty())
        return fromFile;
    // Registers the icons resource so that the ":/icons" paths resolve.
    Q_INIT_RESOURCE(icons);
    QIcon builtIn;
    // One file per size lets the icon pick the nearest size for each place it is drawn.
    for (int size : { 16, 32, 48, 64, 128, 256 })
        builtIn.addFile(QStringLiteral(":/icons/skinmark-text-editor-%1.png").arg(size));
    return builtIn;
}

void SkinmarkTextEditor::addUndoActions()
{
    // The stack names the step each entry would undo or redo, and enables the entries itself.
    QUndoStack *edits = ui->itemsTable->undoStack();
    // The text given is the prefix shown before the name of the step.
    QAction *undo = edits->createUndoAction(this, tr("&Undo"));
    undo->setObjectName(QStringLiteral("undoAction"));
    undo->setShortcuts(QKeySequence::Undo);
    QAction *redo = edits->createRedoAction(this, tr("&Redo"));
    redo->setObjectName(QStringLiteral("redoAction"));
    // Both Ctrl+Shift+Z and Ctrl+Y redo, whatever the platform's standard key is.
    redo->setShortcuts({ QKeySequence(QStringLiteral("Ctrl+Shift+Z")),
                         QKeySequence(QStringLiteral("Ctrl+Y")) });
    // Placed at the top of the Edit menu; on an empty menu value(0) is null and the actions are
    // appended.
    ui->menuEdit->insertActions(ui->menuEdit->actions().value(0), { undo, redo });
}

void SkinmarkTextEditor::connectHandlers()
{
    connect(ui->browseBtn, &QPushButton::clicked, this, &SkinmarkTextEditor::browseDirectory);
    connect(ui->openFolderAction, &QAction::triggered, this, &SkinmarkTextEditor::browseDirectory);
    connect(ui->refreshAction, &QAction::triggered, this, &SkinmarkTextEditor::refreshDirectory);
    // The opener is owned by the window, and its request arrives only after the drop has ended.
    connect(new DropOpener(this), &DropOpener::openRequested, this, &SkinmarkTextEditor::openPath);
    // The details follow the selection, the current cell and any change to the table's contents.
    connect(ui->itemsTable, &QTableWidget::itemSelectionChanged, this,
            &SkinmarkTextEditor::showSelectionDetails);
    connect(ui->historyCombo, &QComboBox::currentTextChanged, this,
            &SkinmarkTextEditor::historyTextChanged);
    connect(ui->refreshButton, &QPushButton::clicked, this, &SkinmarkTextEditor::refreshDirectory);
    connect(ui->autoLoadAction, &QAction::triggered, this, &SkinmarkTextEditor::setAutoLoad);
    connect(ui->editDefaultsAction, &QAction::triggered, this, &SkinmarkTextEditor::editDefaults);
    connect(ui->reenableConfirmAction, &QAction::triggered, this,
            &SkinmarkTextEditor::reenableConfirmations);
    connect(ui->saveButton, &QPushButton::clicked, this, &SkinmarkTextEditor::saveChanges);
    connect(ui->saveAction, &QAction::triggered, this, &SkinmarkTextEditor::saveChanges);
    connect(ui->exitButton, &QPushButton::clicked, this, &SkinmarkTextEditor::exitProgram);
    connect(ui->exitAction, &QAction::triggered, this, &SkinmarkTextEditor::exitProgram);
    connect(ui->createDefaultFilesAction, &QAction::triggered, this,
            &SkinmarkTextEditor::setAllToDefaults);
    connect(ui->deleteFilesAction, &QAction::triggered, this, &SkinmarkTextEditor::removeTextFiles);
    connect(ui->aboutAction, &QAction::triggered, this, &SkinmarkTextEditor::showAbout);
    connect(ui->helpAction, &QAction::triggered, this, &SkinmarkTextEditor::showHelp);
    connect(ui->usePinkAction, &QAction::triggered, this, &SkinmarkTextEditor::setUseMagicPink);

    connect(ui->frameLinesAction, &QAction::triggered, this,
            &SkinmarkTextEditor::setShowFrameBoundaries);
    connect(ui->createMissingFilesAction, &QAction::triggered, this,
            &SkinmarkTextEditor::createMissingTextFiles);
    connect(ui->itemsTable, &PropTable::valuesChanged, this,
            &SkinmarkTextEditor::updateFolderSummary);

    connect(ui->itemsTable, &PropTable::tableModified, this,
            &SkinmarkTextEditor::showSelectionDetails);
    connect(ui->itemsTable, &QTableWidget::currentCellChanged, this,
            &SkinmarkTextEditor::showSelectionDetails);
    // Disconnected in the destructor, since the stack still signals while the form is torn down.
    connect(ui->itemsTable->undoStack(), &QUndoStack::cleanChanged, this,
            &SkinmarkTextEditor::updateSaveActions);
    connect(ui->itemsTable, &QTableWidget::itemSelectionChanged, this,
            &SkinmarkTextEditor::updateEditActions);
    // Copy and Paste act on the table's selection, and updateEditActions enables them only while
    // there is one.
    connect(ui->copyAction, &QAction::triggered, this,
            [this] { TableEdits::copy(ui->itemsTable); });
    connect(ui->pasteAction, &QAction::triggered, this,
            [this] { TableEdits::paste(ui->itemsTable); });
    connect(ui->selectAllAction, &QAction::triggered, ui->itemsTable, &QTableWidget::selectAll);

    connect(ui->framePlayer, &FramePlayer::frameShown, ui->imageView, &PreviewView::showFrame);
    // The player also answers keys pressed over the preview.
    ui->framePlayer->takeKeysFrom(ui->imageView);
    connect(ui->imageView, &PreviewView::zoomChanged, ui->zoomLabel,
            [this](int percent) { ui->zoomLabel->setText(tr("%1 %").arg(percent)); });
    // The buttons share the view's actions, so they enable, disable and trigger with them.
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
    // Like the other preview options, it shows at the next fill of the panel.
    connect(ui->fixedEdgesAction, &QAction::triggered, this,
            [](bool checked) { QSettings().setValue(SettingsKeys::showFixedEdges, checked); });
}

void SkinmarkTextEditor::readSettings()
{
    DefaultsStore::read(*defaults);

    QSettings settings;
    // With nothing stored, autoload, frame boundaries and fixed edges start on, while magic pink
    // and single frame start off.
    ui->autoLoadAction->setChecked(settings.value(SettingsKeys::autoLoadDirectory, true).toBool());
    ui->usePinkAction->setChecked(settings.value(SettingsKeys::useMagicPink, false).toBool());
    ui->frameLinesAction->setChecked(
            settings.value(SettingsKeys::showFrameBoundaries, true).toBool());
    ui->framePlayer->setFrameRate(
            settings.value(SettingsKeys::frameRate, FramePlayer::defaultFrameRate).toInt());
    ui->framePlayer->setSingleFrame(settings.value(SettingsKeys::singleFrame, false).toBool());
    ui->fixedEdgesAction->setChecked(settings.value(SettingsKeys::showFixedEdges, true).toBool());

    // The flags are read only here; later changes live in the members and are stored as each
    // question is answered.
    dontConfirmSaveDefaults = settings.value(SettingsKeys::dontConfirmSaveDefaults, false).toBool();
    dontConfirmLoadDirectory =
            settings.value(SettingsKeys::dontConfirmLoadDirectory, false).toBool();
    dontConfirmSaveChanges = settings.value(SettingsKeys::dontConfirmSaveChanges, false).toBool();
    dontConfirmExit = settings.value(SettingsKeys::dontConfirmExit, false).toBool();
    dontConfirmSetAllDefault =
            settings.value(SettingsKeys::dontConfirmSetAllDefault, false).toBool();
    dontConfirmRemoveTextFiles =
            settings.value(SettingsKeys::dontConfirmRemoveTextFiles, false).toBool();
    dontConfirmCreateMissing =
            settings.value(SettingsKeys::dontConfirmCreateMissing, false).toBool();

    // A first start has no stored geometry, so the window takes the minimum size that ScreenFit
    // set.
    if (!restoreGeometry(settings.value(SettingsKeys::windowPos).toByteArray()))
        resize(minimumSize());
    if (!ui->tableDetailsSplitter->restoreState(
                settings.value(SettingsKeys::splitterState).toByteArray()))
        // The heights the table and the details had in the fixed layout of earlier versions. With
        // no stretch factor on either side, the splitter keeps this proportion through every
        // resize of the window until the user drags it.
        ui->tableDetailsSplitter->setSizes({ 271, 424 });
}

bool SkinmarkTextEditor::confirm(const QString &title, const QString &text, bool *dontAsk)
{
    return ConfirmDialog::ask(title, text, dontAsk, this);
}

bool SkinmarkTextEditor::confirmAndStore(const QString &text, bool *dontAsk,
                                         const QString &settingsKey)
{
    // The title is left empty, so the question is asked untitled.
    const bool yes = confirm(QString(), text, dontAsk);
    // Stored whatever the answer: "Don't Ask Again" counts with No too.
    QSettings().setValue(settingsKey, *dontAsk);
    return yes;
}

void SkinmarkTextEditor::updateSaveActions()
{
    // Undoing every edit since the last load or save leaves nothing to save.
    const bool modified = ui->itemsTable->isModified();
    ui->saveButton->setEnabled(modified);
    ui->saveAction->setEnabled(modified);
}

void SkinmarkTextEditor::updateEditActions()
{
    // Copy and Paste need a selection to act on.
    const bool selected = ui->itemsTable->selectionModel()->hasSelection();
    ui->copyAction->setEnabled(selected);
    ui->pasteAction->setEnabled(selected);
}

void SkinmarkTextEditor::editDefaults()
{
    // The dialog gets the flag by pointer and may change it.
    DefaultsDialog dialog(defaults, &dontConfirmSaveDefaults, this);
    if (dialog.exec() == QDialog::Accepted)
        DefaultsStore::write(*defaults);
    // Stored whether the dialog was accepted or cancelled.
    QSettings().setValue(SettingsKeys::dontConfirmSaveDefaults, dontConfirmSaveDefaults);
}

void SkinmarkTextEditor::reenableConfirmations()
{
    // Both the members and the stored values are cleared, so the next question is asked without
    // the settings being read again.
    dontConfirmSaveDefaults = false;
    dontConfirmLoadDirectory = false;
    dontConfirmSaveChanges = false;
    dontConfirmExit = false;
    dontConfirmSetAllDefault = false;
    dontConfirmRemoveTextFiles = false;
    dontConfirmCreateMissing = false;

    QSettings settings;
    for (const QString &key :
         { SettingsKeys::dontConfirmSaveDefaults, SettingsKeys::dontConfirmLoadDirectory,
           SettingsKeys::dontConfirmSaveChanges, SettingsKeys::dontConfirmExit,
           SettingsKeys::dontConfirmSetAllDefault, SettingsKeys::dontConfirmRemoveTextFiles,
           SettingsKeys::dontConfirmCreateMissing })
        settings.setValue(key, false);

    // The message tells the user that the reset took effect.
    QMessageBox::information(this, QString(), tr("All confirmation dialogs have been re-enabled."),
                             QMessageBox::Ok);
}

void SkinmarkTextEditor::showAbout()
{
    MessageBoxes::showAbout();
}

void SkinmarkTextEditor::showHelp()
{
    MessageBoxes::showHelp();
}
