#pragma once

#include "opentarget.h"

#include <QMainWindow>
#include <QSharedPointer>
#include <QVector>

#include <memory>

class BulkRunner;
class Confirmations;
class DefaultProperties;
class DetailsPanel;
class FolderSession;
class UnsavedEdits;

namespace Ui {
class SkinmarkTextEditorClass;
}

// The main window: builds the form and wires its parts, the folder session, the details panel, the
// bulk operations and the confirmations, to the menus and buttons.
class SkinmarkTextEditor : public QMainWindow
{
    Q_OBJECT
    Q_DISABLE_COPY(SkinmarkTextEditor)

public:
    // A start target (a folder, or a PNG whose folder opens with it selected) is opened instead of
    // the last folder.
    explicit SkinmarkTextEditor(QWidget *parent = nullptr, const OpenTarget &start = OpenTarget());
    ~SkinmarkTextEditor() override;

    void loadDirectory(QString dir);
    // Loads the folder of a path handed in from outside and selects its image, if it names one.
    void openPath(const QString &path);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void addUndoActions();
    void connectFolder();
    void connectLibrary();
    void connectDetails();
    void connectBulkOperations();
    void connectEdits();
    void connectPreview();
    void connectView();
    // The tab order, F6 and the table's menu.
    void connectKeyboard();
    void readSettings();

    void updateRefresh();
    void updateSaveActions();
    void updateBulkActions();
    void updateEditActions();
    void editDefaults();

    std::unique_ptr<Ui::SkinmarkTextEditorClass> ui;
    QSharedPointer<DefaultProperties> defaults;
    std::unique_ptr<Confirmations> confirmations;
    std::unique_ptr<UnsavedEdits> unsavedEdits;
    // Owned by the window.
    FolderSession *session = nullptr;
    DetailsPanel *details = nullptr;
    BulkRunner *bulkRunner = nullptr;
    // The actions of the operations over every row, enabled while the table has rows.
    QVector<QAction *> bulkActions;
    // The actions of the operations over the selected rows, shown while several are selected.
    QVector<QAction *> selectionActions;
};
