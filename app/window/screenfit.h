#pragma once

#include <QList>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// Keeps a top-level window usable on the screen it is on: its minimum size never exceeds what the
// screen's available area leaves, and a window that would first show beyond every screen (a
// geometry stored on a monitor since unplugged, or on a larger one) is moved and shrunk onto its
// screen.
class ScreenFit : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ScreenFit)

public:
    // The window's minimum size when this is made is the size its form was designed for.
    explicit ScreenFit(QWidget *window);

    // The designed minimum, limited to the available area less the window's frame.
    static QSize minimumSize(const QSize &designed, const QRect &available,
                             const QMargins &frame = QMargins());
    // A frame geometry that lies within one of the available areas stays as it is; any other is
    // moved, and shrunk if need be, into the area that holds most of it (the first one when none
    // does).
    static QRect placed(const QRect &frameGeometry, const QList<QRect> &availableAreas);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void follow(QScreen *screen);
    void limitMinimumSize();
    void placeOnScreen();
    QMargins frameMargins() const;

    QWidget *window;
    QSize designed;
    QPointer<QScreen> screen;
    QMargins knownFrame;
    bool shownBefore = false;
};
