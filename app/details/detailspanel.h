#pragma once

#include "previewpicture.h"

#include <QObject>
#include <QSharedPointer>

class FixLinks;
class FramePlayer;
class ImageMetadata;
class PreviewView;
class PropTable;
class QAction;
class QGraphicsScene;
class QStackedWidget;
class QTextBrowser;
class QTextCharFormat;
class QTextCursor;
class StretchControls;

// The panel beside the table: the text, checks and fixes of the row on show, and its picture in
// the preview, the frame player and the stretch controls.
class DetailsPanel : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DetailsPanel)

public:
    // The widgets it fills, and the options that change what the preview draws.
    struct Widgets
    {
        PropTable *table;
        // Its first page shows a row, its second that none is selected.
        QStackedWidget *stack;
        QTextBrowser *text;
        PreviewView *preview;
        FramePlayer *player;
        StretchControls *stretch;
        QAction *magicPink;
        QAction *frameLines;
        QAction *fixedEdges;
    };

    DetailsPanel(const Widgets &widgets, QObject *parent);
    ~DetailsPanel() override;

    // Shows the row last clicked or moved to, or that none is selected.
    void showSelection();

private:
    void showImage(const QSharedPointer<ImageMetadata> &record);
    // The preview, the player and the stretch, drawn again only when what they draw changed.
    void showPicture(const QSharedPointer<ImageMetadata> &record);
    // The parts of the text: the name and the values, the frames, and the findings with their
    // fix links.
    static void writeValues(QTextCursor &cursor, const ImageMetadata &record,
                            const QTextCharFormat &heading, const QTextCharFormat &line);
    static void writeFrames(QTextCursor &cursor, const ImageMetadata &record,
                            const QTextCharFormat &line);
    void writeFindings(QTextCursor &cursor, const ImageMetadata &record,
                       const QTextCharFormat &line) const;

    Widgets m_widgets;
    QSharedPointer<QGraphicsScene> m_scene;
    // Owned by the text.
    FixLinks *m_fixLinks;
    PreviewPicture m_picture;
};
