/*
 * The Library dock: a status line above a three-column list of the pictures folders below a chosen
 * root. setRoot stores the root in the settings, clears the list and starts a LibraryScanner,
 * whose found, refused and finished signals add counted rows, disabled rows and the final status.
 * Each counted row keeps its folder's absolute path as user data, which a click sends out with
 * folderChosen and showCounts uses to find the row again after that folder is loaded. The root
 * stored from an earlier run is listed at construction.
 */
#include "librarydock.h"

#include "libraryscanner.h"
#include "plaintooltips.h"
#include "plural.h"
#include "settingskeys.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QSettings>
#include <QTreeWidget>
#include <QVBoxLayout>

LibraryDock::LibraryDock(QWidget *parent)
    : QDockWidget(tr("Library"), parent)
    , m_scanner(new LibraryScanner(this))
    , m_status(new QLabel)
    , m_list(new QTreeWidget)
{
    setObjectName(QStringLiteral("libraryDock"));
    m_status->setObjectName(QStringLiteral("libraryStatus"));
    m_status->setWordWrap(true);
    m_list->setObjectName(QStringLiteral("libraryList"));
    m_list->setRootIsDecorated(false);
    new PlainToolTips(m_list);
    // Wide enough for a folder's path beside its counts; a long path keeps both its ends, the
    // instrument and the folder.
    m_list->setMinimumWidth(320);
    m_list->setTextElideMode(Qt::ElideMiddle);
    m_list->setHeaderLabels({ tr("Pictures Folder"), tr("Images"), tr("Problems") });
    // The folder column takes all spare width; the two count columns fit their contents.
    m_list->header()->setStretchLastSection(false);
    m_list->header()->setSectionResizeMode(FolderColumn, QHeaderView::Stretch);
    m_list->header()->setSectionResizeMode(ImagesColumn, QHeaderView::ResizeToContents);
    m_list->header()->setSectionResizeMode(ProblemsColumn, QHeaderView::ResizeToContents);

    auto *contents = new QWidget(this);
    contents->setObjectName(QStringLiteral("libraryContents"));
    auto *layout = new QVBoxLayout(contents);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(m_status);
    layout->addWidget(m_list);
    setWidget(contents);
    m_status->setText(tr("Choose File > Open Library... to list the pictures folders of a "
                         "library."));

    connect(m_scanner, &LibraryScanner::found, this, &LibraryDock::add);
    connect(m_scanner, &LibraryScanner::refused, this, &LibraryDock::addRefused);
    connect(m_scanner, &LibraryScanner::finished, this, &LibraryDock::showDone);
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        // The absolute path, not the shown relative text, is sent.
        emit folderChosen(item->data(FolderColumn, Qt::UserRole).toString());
    });

    const QString stored = QSettings().value(SettingsKeys::libraryRoot).toString();
    if (!stored.isEmpty())
        setRoot(stored);
}

void LibraryDock::chooseRoot()
{
    // The dialog opens at the current root; cancelling keeps the list and root as they were.
    const QString chosen = QFileDialog::getExistingDirectory(window(), tr("Select Library Folder"),
                                                             m_root, QFileDialog::ShowDirsOnly);
    if (chosen.isEmpty())
        return;
    setRoot(chosen);
    show();
    raise();
}

void LibraryDock::setRoot(const QString &root)
{
    m_root = root;
    QSettings().setValue(SettingsKeys::libraryRoot, root);
    m_list->clear();
    m_status->setText(
            tr("Looking for pictures folders below %1...").arg(QDir::toNativeSeparators(root)));
    m_scanner->scan(root);
}

void LibraryDock::showCounts(const QString &folder, int images, int problems)
{
    // A folder that is not listed changes nothing.
    if (QTreeWidgetItem *item = itemOf(folder))
        setCounts(item, images, problems);
}

void LibraryDock::add(const QString &folder, int images, int problems)
{
    auto *item = new QTreeWidgetItem(m_list);
    // The row shows the path relative to the root; the tooltip and user data keep the absolute
    // one.
    const QString relative = QDir(m_root).relativeFilePath(folder);
    item->setText(FolderColumn, QDir::toNativeSeparators(relative));
    item->setToolTip(FolderColumn, QDir::toNativeSeparators(folder));
    item->setData(FolderColumn, Qt::UserRole, folder);
    item->setTextAlignment(ImagesColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setTextAlignment(ProblemsColumn, Qt::AlignRight | Qt::AlignVCenter);
    setCounts(item, images, problems);
}

void LibraryDock::addRefused(const QString &folder, const QString &reason)
{
    auto *item = new QTreeWidgetItem(m_list);
    item->setText(FolderColumn, QDir::toNativeSeparators(QDir(m_root).relativeFilePath(folder)));
    item->setText(ProblemsColumn, tr("not read"));
    item->setToolTip(FolderColumn, tr("Not read: %1").arg(reason));
    item->setToolTip(ProblemsColumn, reason);
    // Nothing there can be loaded.
    item->setFlags(Qt::NoItemFlags);
}

void LibraryDock::setCounts(QTreeWidgetItem *item, int images, int problems)
{
    item->setText(ImagesColumn, QString::number(images));
    item->setText(ProblemsColumn, QString::number(problems));
    // Red marks only rows with problems; the default brush clears it when a later count drops to
    // zero.
    item->setForeground(ProblemsColumn, problems > 0 ? QBrush(Qt::darkRed) : QBrush());
}

QTreeWidgetItem *LibraryDock::itemOf(const QString &folder) const
{
    // A row matches by equal path or by equal canonical path, so another spelling of the same
    // folder still finds it.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = m_list->topLevelItem(i);
        const QString listed = item->data(FolderColumn, Qt::UserRole).toString();
        // Refused rows hold no user data and are never matched.
        if (!listed.isEmpty()
            && (listed == folder || QFileInfo(listed).canonicalFilePath() == canonical))
            return item;
    }
    return nullptr;
}

void LibraryDock::showDone()
{
    // Refused rows are counted too. For example, three rows give "3 pictures folders below" and
    // the root.
    const int folders = m_list->topLevelItemCount();
    m_status->setText(Plural::pick(folders, tr("%n pictures folder below %1.", nullptr, folders),
                                   tr("%n pictures folders below %1.", nullptr, folders))
                              .arg(QDir::toNativeSeparators(m_root)));
}
