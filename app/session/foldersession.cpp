/*
 * Keeps one pictures folder in the table, with the history combo and the summary label in step
 * with it. Every way in (start, refresh, browse, open, a pick from the history) ends in load. Load
 * first lets UnsavedEdits settle modified edits, then records the folder in the history and
 * settings, reads its records, emits loaded and counts the summary. The flag m_ignoreHistoryChange
 * is raised while code changes the combo, so the combo's currentTextChanged cannot start a nested
 * load. The summary is counted in full after each load and adjusted per changed cell afterwards;
 * stillThere checks the path against the identity taken at load.
 */
#include "foldersession.h"

#include "imagemetadata.h"
#include "lefttemporaries.h"
#include "messageboxes.h"
#include "picturesfolder.h"
#include "proptable.h"
#include "recordloader.h"
#include "settingskeys.h"
#include "unsavededits.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSettings>

FolderSession::FolderSession(PropTable *table, QComboBox *history, QLabel *summary,
                             UnsavedEdits *unsavedEdits, QWidget *window)
    : QObject(window)
    , m_table(table)
    , m_history(history)
    , m_summaryLabel(summary)
    , m_unsavedEdits(unsavedEdits)
    , m_window(window)
{
    // Picking or typing an entry loads that folder through historyTextChanged.
    connect(m_history, &QComboBox::currentTextChanged, this, &FolderSession::historyTextChanged);
    connect(m_table, &PropTable::valuesChanged, this, &FolderSession::updateSummary);
    // The label's only link is the one showSummary adds, so any activation removes the
    // temporaries.
    connect(m_summaryLabel, &QLabel::linkActivated, this, &FolderSession::removeLeftTemporaries);
    m_summaryLabel->setTextInteractionFlags(Qt::LinksAccessibleByMouse
                                            | Qt::LinksAccessibleByKeyboard);
}

void FolderSession::start(const OpenTarget &target, bool autoLoad)
{
    // The history must be listed before the automatic reload; neither may start a load of its own.
    m_ignoreHistoryChange = true;
    QSettings settings;
    const QStringList history = settings.value(SettingsKeys::dirHistory).toStringList();
    for (const QString &entry : history)
        m_history->addItem(entry);
    m_history->setCurrentIndex(-1);

    // Without autoload the stored folder is emptied, so a later start with autoload turned back on
    // finds nothing to reload.
    if (!autoLoad) {
        m_folder.clear();
        settings.setValue(SettingsKeys::currentDir, m_folder);
    }
    // Load clears the flag when it ends, so the history is guarded here only until the first load
    // has run.
    if (target.isValid()) {
        open(target);
    } else if (autoLoad) {
        m_folder = settings.value(SettingsKeys::currentDir, QString()).toString();
        load(m_folder);
    }
    m_ignoreHistoryChange = false;
}

void FolderSession::load(const QString &dir)
{
    // An empty path, as from a cancelled Browse or an empty stored folder, leaves the table as it
    // is, but loaded is still emitted and the summary counted again.
    if (!dir.isEmpty()) {
        m_ignoreHistoryChange = true;

        if (m_table->isModified()) {
            // Show the folder that is still loaded while the question is asked.
            m_history->setCurrentIndex(m_history->findText(m_folder));
            // False means the user chose Cancel or saving failed; the old folder stays loaded and
            // the combo already shows it.
            if (!m_unsavedEdits->settle(UnsavedEdits::Loading)) {
                m_ignoreHistoryChange = false;
                return;
            }
            // Saving loaded the folder again, which let the history go.
            m_ignoreHistoryChange = true;
            m_history->setCurrentIndex(m_history->findText(dir));
        }

        // The folder changes before the history does, so a text change that slips through names
        // the current folder and historyTextChanged ignores it.
        m_folder = dir;
        addToHistory(dir);
        QSettings().setValue(SettingsKeys::currentDir, m_folder);
        m_table->clearRecords();

        // Taken before the records are read, so stillThere compares later states with the folder
        // as this load found it.
        m_identity = FolderIdentity::of(dir);
        m_table->addRecords(listAndRead(dir));
        m_table->selectFirstRow();
    }
    m_ignoreHistoryChange = false;
    emit loaded();
    countSummary();
}

QList<QSharedPointer<ImageMetadata>> FolderSession::listAndRead(const QString &dir)
{
    // The listing is let go before the table fills: a large folder's names would stay in memory
    // beside its rows.
    const PicturesFolder folder(dir);
    // Kept here because countSummary rebuilds every other count from the rows, and these files
    // have no rows.
    m_summary.textFilesWithoutImage = folder.textFilesWithoutImage().size();
    m_leftTemporaries = folder.leftTemporaries();
    return RecordLoader::load(folder.images(), &folder);
}

void FolderSession::refresh()
{
    // With no folder loaded this loads nothing and only counts the empty table again.
    load(m_folder);
}

void FolderSession::browse()
{
    // Where the user is, not wherever the program was started from.
    const QString start =
            !m_folder.isEmpty() && QFileInfo(m_folder).isDir() ? m_folder : QDir::homePath();
    // A cancelled dialog returns an empty path, which load treats as nothing to open.
    load(QFileDialog::getExistingDirectory(m_window, tr("Select Kontakt Pictures Directory"), start,
                                           QFileDialog::ShowDirsOnly));
}

void FolderSession::open(const OpenTarget &target)
{
    // A target that holds only an error opens nothing here.
    if (!target.isValid())
        return;
    load(target.folder());
    // A load refused at its question leaves another folder loaded.
    if (m_folder == target.folder() && !target.imageName().isEmpty())
        selectImage(target.imageName());
}

bool FolderSession::stillThere()
{
    // The identity is compared only when the path itself still works, so one problem is said, not
    // two.
    QString problem = PicturesFolder::problem(m_folder);
    if (problem.isEmpty() && !FolderIdentity::of(m_folder).sameAs(m_identity))
        problem = tr("The folder %1 was replaced since it was loaded.")
                          .arg(QDir::toNativeSeparators(m_folder));
    if (problem.isEmpty()) {
        // Back since a problem was said: the summary says so no longer.
        if (!m_summary.folderProblem.isEmpty()) {
            m_summary.folderProblem.clear();
            showSummary();
        }
        return true;
    }
    // Nothing is written: the table and its edits stay, to be saved once the folder is back.
    QMessageBox::warning(m_window, QString(), problem, QMessageBox::Ok);
    m_summary.folderProblem = problem;
    showSummary();
    return false;
}

void FolderSession::addToHistory(const QString &dir)
{
    // A folder already listed moves to the top instead of appearing twice.
    const int existing = m_history->findText(dir);
    if (existing >= 0)
        m_history->removeItem(existing);
    // The combo's maxCount drops the oldest entry when an eleventh arrives at the top.
    m_history->insertItem(0, dir);
    m_history->setCurrentIndex(0);

    // The stored list is read back from the combo, so it holds only the entries that maxCount
    // kept.
    QStringList history;
    for (int i = 0; i < m_history->count(); ++i)
        history.append(m_history->itemText(i));
    QSettings().setValue(SettingsKeys::dirHistory, history);
}

void FolderSession::historyTextChanged(const QString &text)
{
    // Choosing the entry of the folder already loaded does not reload it.
    if (text != m_folder && !m_ignoreHistoryChange)
        load(text);
}

void FolderSession::selectImage(const QString &fileName)
{
    // The first row whose image has that file name is selected; with no match the selection stays
    // as the load left it.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QSharedPointer<ImageMetadata> record = m_table->recordAt(row);
        if (record && record->imageFileInfo().fileName() == fileName) {
            m_table->selectRow(row);
            m_table->scrollTo(m_table->model()->index(row, 0));
            return;
        }
    }
}

void FolderSession::countSummary()
{
    // Saved across the reset because it comes from the folder listing in listAndRead, not from the
    // rows.
    const int textFilesWithoutImage = m_summary.textFilesWithoutImage;
    m_summary = FolderSummary();
    m_summary.loaded = !m_folder.isEmpty();
    m_summary.textFilesWithoutImage = textFilesWithoutImage;
    m_summary.leftTemporaries = m_leftTemporaries.size();
    // With no folder loaded the problem stays empty.
    if (m_summary.loaded)
        m_summary.folderProblem = PicturesFolder::problem(m_folder);
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const QSharedPointer<ImageMetadata> record = m_table->recordAt(row);
        m_summary.add(*record, m_table->findingsOf(*record));
    }
    showSummary();
    // Counted reports only a loaded folder, and the placeholder prompt shows only when there is
    // none.
    if (m_summary.loaded)
        emit counted(m_folder, m_summary.images, m_summary.withProblems());
    m_table->setPlaceholderText(
            m_summary.loaded ? QString()
                             : tr("Choose a pictures folder with Browse... or drop one here"));
}

void FolderSession::updateSummary(const QVector<CellChange> &cells)
{
    // Only the records of the changed cells are counted again, each with its current findings.
    for (const CellChange &cell : cells)
        m_summary.update(*cell.record, m_table->findingsOf(*cell.record));
    showSummary();
}

void FolderSession::showSummary()
{
    const QString text = m_summary.text();
    // The removal link is offered only when temporaries were counted and the folder has no
    // problem; otherwise the text is plain.
    if (m_summary.leftTemporaries == 0 || !m_summary.folderProblem.isEmpty()) {
        m_summaryLabel->setTextFormat(Qt::PlainText);
        m_summaryLabel->setText(text);
        return;
    }
    // They are the program's own files, never the user's: one click removes them.
    m_summaryLabel->setTextFormat(Qt::RichText);
    // The summary is escaped because the label now reads rich text.
    m_summaryLabel->setText(QStringLiteral("%1 <a href=\"remove\">%2</a>")
                                    .arg(text.toHtmlEscaped(), tr("Remove them")));
}

void FolderSession::removeLeftTemporaries()
{
    const QStringList failed = LeftTemporaries::remove(m_leftTemporaries);
    // Listed again from the folder rather than taken from what remove reports, so the count
    // matches what is on disk; failed holds the paths that could not be removed.
    m_leftTemporaries = PicturesFolder(m_folder).leftTemporaries();
    m_summary.leftTemporaries = m_leftTemporaries.size();
    showSummary();
    if (!failed.isEmpty())
        QMessageBox::warning(m_window, QString(),
                             MessageBoxes::failureText(tr("There was a problem removing one or "
                                                          "more temporary files."),
                                                       failed),
                             QMessageBox::Ok);
}
