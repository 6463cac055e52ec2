#pragma once

#include <QSharedPointer>
#include <QSize>
#include <QWeakPointer>
#include <QWidget>

#include <memory>

class ImageMetadata;
class QPixmap;

namespace Ui {
class StretchControls;
}

// The Stretch mode of the preview, for an image that may be resized: a button that turns it on and
// the size to draw one frame at. Only a direction the image may be resized in changes; the other
// keeps the frame's own length. What the stretched frame looks like is the preview's business.
class StretchControls : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY(StretchControls)

public:
    // Larger sizes are of no use for a control and cost a lot of memory to draw.
    static constexpr int largestLength = 4096;

    explicit StretchControls(QWidget *parent = nullptr);
    ~StretchControls() override;

    // A record other than the one shown leaves Stretch mode and starts again at the frame's own
    // size; the same record, after an edit, keeps the mode and what it can of the size.
    void setPicture(const QSharedPointer<ImageMetadata> &record, const QPixmap &picture);
    // The size the frame is drawn at; empty while Stretch mode is off.
    QSize stretchSize() const;
    // A size asked for by dragging: a direction that may not change, or a length out of range,
    // is corrected.
    void setStretchSize(const QSize &size);

signals:
    void stretchChanged(const QSize &size);

private:
    void showSize();
    void setLengthRange(Qt::Orientation direction, int fixedPixels, int frameLength);

    std::unique_ptr<Ui::StretchControls> ui;
    QWeakPointer<ImageMetadata> m_record;
    QSize m_frame;
};
