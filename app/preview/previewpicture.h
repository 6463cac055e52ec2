#pragma once

#include "frameguess.h"

#include <QDateTime>
#include <QPixmap>
#include <QString>

// The decoded picture of the selected image, kept while its file stays the same on disk, so that
// an edit of its row or a redraw of the details panel does not decode it again. Strips of a
// hundred thousand pixels take longer to decode than anything else the panel does.
class PreviewPicture
{
public:
    // The picture in the file, decoded again only for another file or when this one has changed
    // (its size or modification time) since it was decoded. Null for a picture over the budget.
    QPixmap picture(const QString &path);
    // Why the picture was not decoded: "Too large to preview: W x H"; empty when it was tried.
    QString refusal() const { return m_refusal; }
    // Why a picture within the budget could not be decoded; empty when it was, or not tried.
    QString failure() const { return m_failure; }
    // The frames guessed from the same decoded pixels; no guess for a picture not decoded.
    FrameGuess guess() const { return m_guess; }
    // Whether the scene must be drawn again: false while it shows the same decoded picture with
    // the same decorations, described by the caller, as at the last call. A filmstrip of a
    // thousand frames takes longer to clear and draw again than the rest of the panel.
    bool needsDrawing(const QString &decorations);
    void clear();

private:
    QString m_path;
    qint64 m_size = -1;
    QDateTime m_modified;
    QPixmap m_picture;
    FrameGuess m_guess;
    QString m_refusal;
    QString m_failure;
    bool m_drawn = false;
    QString m_decorations;
};
