#include "previewpicture.h"

#include "previewdecoder.h"

#include <QFileInfo>

#include <utility>

QPixmap PreviewPicture::picture(const QString &path)
{
    const QFileInfo file(path);
    const qint64 size = file.size();
    const QDateTime modified = file.lastModified();
    if (path != m_path || size != m_size || modified != m_modified) {
        // One picture at a time counts against the budget: the last one goes before the next is
        // decoded, and the pixmap takes the decoded pixels over instead of copying them.
        m_picture = QPixmap();
        QImage decoded = PreviewDecoder::decode(path, &m_refusal, &m_failure);
        m_guess = FrameGuess::fromPicture(decoded);
        m_picture = QPixmap::fromImage(std::move(decoded));
        m_path = path;
        m_size = size;
        m_modified = modified;
        m_drawn = false;
    }
    return m_picture;
}

bool PreviewPicture::needsDrawing(const QString &decorations)
{
    if (m_drawn && decorations == m_decorations)
        return false;
    m_drawn = true;
    m_decorations = decorations;
    return true;
}

void PreviewPicture::clear()
{
    *this = PreviewPicture();
}
