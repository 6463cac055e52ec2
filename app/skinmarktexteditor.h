#pragma once

#include "cellchange.h"
#include "foldersummary.h"
#include "previewpicture.h"

#include <QMainWindow>
#include <QSharedPointer>
#include <QStringList>
#include <QVector>

#include <memory>

class BulkProgress;
class DefaultProperties;
class FixLinks;
class ImageMetadata;
class QGraphicsScene;

namespace Ui {
class SkinmarkTextEditorClass;
}

// The main window: owns the form, the defaults record and the preview scene, and runs every
// handler of the program.
class SkinmarkTextEditor : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY(SkinmarkTextEditor)

public:
    // A start path (a folder, or a PNG whose folder opens with it selected) is opened instead of
    // the last folder.
    explicit SkinmarkTextEditor(QWidget *parent = nullptr, const QString &startPath = QString());
    ~SkinmarkTextEditor() override;

    void loadDirectory(QString dir);
    // Loads the folder of a path handed in from outside and selects its image, if it names one.
    void openPath(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    static QIcon windowIconFromWorkingFolderOrBuiltIn();
    void addUndoActions();
    void connectHandlers();
    void readSettings();
    bool confirm(const QString &title, const QString &text, bool *dontAsk);
    // Asks without a title, then stores the don't-ask flag under its key.
    bool confirmAndStore(const QString &text, bool *dontAsk, const QString &settingsKey);

    // Directory loading and history
    void addToHistory(QString dir);
    void browseDirectory();
    void historyTextChanged(const QString &text);
    void refreshDirectory();
    void updateRefresh();
    void selectImage(const QString &fileName);
    void setAutoLoad(bool checked);
    bool askToDiscardEdits();
    void updateBulkActions();
    // Counts every row again after a load.
    void countFolderSummary();
    // Counts the edited rows again.
    void updateFolderSummary(const QVector<CellChange> &cells);

    // Edits
    void updateSaveActions();
    void updateEditActions();

    // Details panel
    void showSelectionDetails();
    void showImageDetails(QSharedPointer<ImageMetadata> record);
    void setUseMagicPink(bool checked);
    void setShowFrameBoundaries(bool checked);

    // Bulk operations
    void saveChanges();
    void setAllToDefaults();
    void removeTextFiles();
    void createMissingTextFiles();
    // False, after saying so, when the loaded folder has gone since it was loaded.
    bool folderStillThere();
    // Rebuilds the table from disk, then reports success or names the files that failed.
    void reloadAndReport(const QString &successText, const QString &failureSentence,
                         const QStringList &failedFiles);

    // Dialogs
    void editDefaults();
    void reenableConfirmations();
    void showAbout();
    void showHelp();

    // Closing
    void exitProgram();

    std::unique_ptr<Ui::SkinmarkTextEditorClass> ui;
    QStringList nameFilters;
    QSharedPointer<QGraphicsScene> scene;
    // Owned by the details text.
    FixLinks *fixLinks = nullptr;
    // Owned by the window.
    BulkProgress *bulkProgress = nullptr;
    QString currentDir;
    QSharedPointer<DefaultProperties> defaults;
    bool ignoreHistoryChange = false;
    bool dontConfirmSaveDefaults = false;
    bool dontConfirmLoadDirectory = false;
    bool dontConfirmSaveChanges = false;
    bool dontConfirmExit = false;
    bool dontConfirmSetAllDefault = false;
    bool dontConfirmRemoveTextFiles = false;
    bool dontConfirmCreateMissing = false;
    FolderSummary folderSummary;
    PreviewPicture previewPicture;
};
