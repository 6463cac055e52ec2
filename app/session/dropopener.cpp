#include "dropopener.h"

#include "opentarget.h"

#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

namespace {

// The program only reads the dropped path: it takes a link or a copy, never a move, after which a
// file manager might remove its original.
bool acceptWithoutMoving(QDropEvent *event)
{
    for (Qt::DropAction action : { Qt::LinkAction, Qt::CopyAction }) {
        if (event->possibleActions() & action) {
            event->setDropAction(action);
            event->accept();
            return true;
        }
    }
    return false;
}

} // namespace

DropOpener::DropOpener(QWidget *window)
    : QObject(window)
{
    // Children that take no drops themselves hand the drag on to the window.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

OpenTarget DropOpener::openableTarget(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return OpenTarget();
    const QList<QUrl> urls = data->urls();
    if (urls.size() != 1 || !urls.first().isLocalFile())
        return OpenTarget();
    return OpenTarget::fromPath(urls.first().toLocalFile());
}

bool DropOpener::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop)
        return QObject::eventFilter(watched, event);

    auto *drop = static_cast<QDropEvent *>(event);
    const OpenTarget target = openableTarget(drop->mimeData());
    if (!target.isValid() || !acceptWithoutMoving(drop))
        return QObject::eventFilter(watched, event);
    if (type == QEvent::Drop)
        QMetaObject::invokeMethod(
                this, [this, target] { emit openRequested(target); }, Qt::QueuedConnection);
    return true;
}
