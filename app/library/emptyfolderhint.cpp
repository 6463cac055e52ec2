/*
 * A label laid over an empty table's viewport that lists pictures folders found below the loaded
 * folder. folderLoaded stops any earlier search and starts a LibraryScanner only when the table
 * has no rows. add turns each result into a link whose target is the folder's position in m_found,
 * up to shownFolders of them, and clicking one emits openRequested with that folder.
 */
#include "emptyfolderhint.h"

#include "libraryscanner.h"
#include "plural.h"

#include <QDir>
#include <QEvent>
#include <QTableWidget>

EmptyFolderHint::EmptyFolderHint(QTableWidget *table)
    : QLabel(table->viewport())
    , m_table(table)
    , m_scanner(new LibraryScanner(this))
{
    setObjectName(QStringLiteral("emptyFolderHint"));
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    setTextFormat(Qt::RichText);
    setMargin(12);
    hide();
    // Watching the viewport's resizes keeps the label covering it.
    table->viewport()->installEventFilter(this);
    connect(m_scanner, &LibraryScanner::found, this,
            [this](const QString &folder, int images) { add(folder, images); });
    connect(this, &QLabel::linkActivated, this, [this](const QString &link) {
        // Only positions of folders already listed open anything.
        const int index = link.toInt();
        if (index >= 0 && index < m_found.size())
            emit openRequested(m_found.at(index));
    });
}

void EmptyFolderHint::folderLoaded(const QString &folder)
{
    // Stopping first keeps results of the previous folder out of this one.
    m_scanner->stop();
    hide();
    m_folder = folder;
    m_found.clear();
    m_links.clear();
    if (folder.isEmpty() || m_table->rowCount() > 0)
        return;
    // The folder itself may count as one, when it is named so.
    m_scanner->scan(folder, shownFolders + 1);
}

bool EmptyFolderHint::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize)
        setGeometry(m_table->viewport()->rect());
    return QLabel::eventFilter(watched, event);
}

void EmptyFolderHint::add(const QString &folder, int images)
{
    // Results past the fifth, the loaded folder itself, or any arriving after rows appeared are
    // dropped.
    if (m_found.size() == shownFolders || QDir(folder) == QDir(m_folder) || m_table->rowCount() > 0)
        return;
    const QString shown = QDir::toNativeSeparators(QDir(m_folder).relativeFilePath(folder));
    m_links.append(tr("<a href=\"%1\">%2</a> (%3)")
                           .arg(m_found.size())
                           .arg(shown.toHtmlEscaped(),
                                Plural::pick(images, tr("%n image", nullptr, images),
                                             tr("%n images", nullptr, images))));
    m_found.append(folder);
    setText(tr("No images here. Pictures folders below: %1")
                    .arg(m_links.join(QStringLiteral(", "))));
    // Sized here too, since no resize may come before it is shown.
    setGeometry(m_table->viewport()->rect());
    show();
    raise();
}
