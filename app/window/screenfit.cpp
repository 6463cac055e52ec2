/*
 * Keeps a window's minimum size within the available area of the screen it is on, and moves and
 * shrinks the window onto a screen when it first shows or when its frame margins change. The
 * constructor takes the form's minimum as the designed size and filters the window's own events.
 * follow keeps one screen at a time and links that screen's availableGeometryChanged to
 * limitMinimumSize. Once the window has shown, the native window's screenChanged also calls
 * follow. The two static functions hold the arithmetic, so the member functions only gather
 * geometry and apply the results.
 */
#include "screenfit.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

ScreenFit::ScreenFit(QWidget *window)
    : QObject(window)
    , window(window)
    , designed(window->minimumSize())
{
    window->installEventFilter(this);
    follow(window->screen());
}

QSize ScreenFit::minimumSize(const QSize &designed, const QRect &available, const QMargins &frame)
{
    const QSize room = available.marginsRemoved(frame).size();
    // A frame larger than the area would give a negative room, which is clamped to zero. Example:
    // designed 900×700, area 1280×720 and frame 8,31,8,8 give a room of 1264×681, so the minimum
    // becomes 900×681.
    return designed.boundedTo(room.expandedTo(QSize(0, 0)));
}

QRect ScreenFit::placed(const QRect &frameGeometry, const QList<QRect> &availableAreas)
{
    if (availableAreas.isEmpty())
        return frameGeometry;
    QRect target = availableAreas.first();
    // This starts below zero so that the first area is taken even when no area overlaps the frame;
    // later areas with zero overlap do not replace it.
    qint64 largestOverlap = -1;
    for (const QRect &area : availableAreas) {
        if (area.contains(frameGeometry))
            return frameGeometry;
        const QRect overlap = area.intersected(frameGeometry);
        const qint64 overlapArea = qint64(overlap.width()) * overlap.height();
        if (overlapArea > largestOverlap) {
            largestOverlap = overlapArea;
            target = area;
        }
    }

    QRect result(frameGeometry.topLeft(), frameGeometry.size().boundedTo(target.size()));
    // QRect's right() is left + width − 1, hence the + 1. Example: an area spanning 0..1919 and a
    // width of 800 that starts at 1500 give a largest left of 1120, so the window moves there.
    result.moveLeft(qBound(target.left(), result.left(), target.right() - result.width() + 1));
    result.moveTop(qBound(target.top(), result.top(), target.bottom() - result.height() + 1));
    return result;
}

bool ScreenFit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show && !shownBefore) {
        shownBefore = true;
        // The native window exists from here on; it tells when the window changes screens.
        connect(window->windowHandle(), &QWindow::screenChanged, this, &ScreenFit::follow);
        knownFrame = frameMargins();
        follow(window->screen());
        placeOnScreen();
    } else if ((event->type() == QEvent::Move || event->type() == QEvent::Resize) && shownBefore
               && frameMargins() != knownFrame) {
        // A window manager draws its frame after the window first shows; the title bar counts.
        knownFrame = frameMargins();
        limitMinimumSize();
        placeOnScreen();
    }
    return QObject::eventFilter(watched, event);
}

void ScreenFit::follow(QScreen *newScreen)
{
    // Drops every connection from the old screen to this object, so that only the current screen's
    // area changes reach limitMinimumSize.
    if (screen)
        disconnect(screen, nullptr, this, nullptr);
    screen = newScreen;
    if (screen)
        connect(screen, &QScreen::availableGeometryChanged, this, &ScreenFit::limitMinimumSize);
    limitMinimumSize();
}

void ScreenFit::limitMinimumSize()
{
    if (screen)
        window->setMinimumSize(minimumSize(designed, screen->availableGeometry(), frameMargins()));
}

void ScreenFit::placeOnScreen()
{
    if (window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen))
        return;
    QList<QRect> areas;
    for (const QScreen *each : QGuiApplication::screens())
        areas.append(each->availableGeometry());
    const QRect frame = window->frameGeometry();
    const QRect target = placed(frame, areas);
    if (target == frame)
        return;
    // placed works on the frame geometry, but resize takes the size inside the frame, so the
    // margins come off first.
    const QSize inner = target.size().shrunkBy(frameMargins());
    // Until the window arrives on the target's screen, its minimum may belong to another screen.
    window->setMinimumSize(window->minimumSize().boundedTo(inner));
    window->resize(inner);
    window->move(target.topLeft());
}

QMargins ScreenFit::frameMargins() const
{
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    return QMargins(inner.left() - frame.left(), inner.top() - frame.top(),
                    frame.right() - inner.right(), frame.bottom() - inner.bottom());
}
