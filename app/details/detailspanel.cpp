#include "detailspanel.h"

#include "fileattributes.h"

#include "fixlinks.h"
#include "framegeometry.h"
#include "frameplayer.h"
#include "imagemetadata.h"
#include "previewview.h"
#include "propertyrules.h"
#include "proptable.h"
#include "stretchcontrols.h"

#include <QAction>
#include <QGraphicsScene>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTextCursor>

namespace {

const QColor magicPink(255, 0, 255);

// The text edit is disabled and would grey its text: black on a light base keeps it sharp, but on a
// dark colour scheme's base black vanishes, and the scheme's own text colour reads.
QColor readableTextColour(const QWidget &text)
{
    const QPalette &palette = text.palette();
    const QPalette::ColorGroup shown = text.isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (palette.color(shown, QPalette::Base).lightnessF() >= 0.5)
        return Qt::black;
    return palette.color(QPalette::Active, QPalette::Text);
}

QTextCharFormat textFormat(QFont::Weight weight, const QColor &colour)
{
    QTextCharFormat format;
    format.setForeground(QBrush(colour));
    format.setFontWeight(weight);
    return format;
}

QString labelled(const QString &label, const QString &value)
{
    return QStringLiteral("%1: %2").arg(label, value);
}

QString labelledSize(const QString &label, int width, int height)
{
    return QStringLiteral("%1: %2 x %3")
            .arg(label, QString::number(width, 10), QString::number(height, 10));
}

void writeLine(QTextCursor &cursor, const QString &text, const QTextCharFormat &format)
{
    cursor.insertBlock();
    cursor.insertText(text, format);
}

} // namespace

DetailsPanel::DetailsPanel(const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , m_widgets(widgets)
    , m_scene(QSharedPointer<QGraphicsScene>::create())
    , m_fixLinks(new FixLinks(widgets.text, widgets.table))
{
    m_widgets.preview->setScene(m_scene.data());
}

DetailsPanel::~DetailsPanel() = default;

void DetailsPanel::showSelection()
{
    const Widgets &ui = m_widgets;
    if (!ui.table->selectionModel()->hasSelection()) {
        ui.preview->clearPicture();
        ui.player->setPicture({}, QPixmap());
        ui.stretch->setPicture({}, QPixmap());
        m_picture.clear();
        ui.text->clear();
        ui.preview->setEnabled(false);
        ui.stack->setCurrentIndex(1);
        return;
    }
    ui.stack->setCurrentIndex(0);
    // Of several selected rows, the one last clicked or moved to.
    const int current = ui.table->currentRow();
    showImage(ui.table->recordAt(current >= 0 ? current : ui.table->selectedRows().value(0)));
}

void DetailsPanel::showImage(const QSharedPointer<ImageMetadata> &record)
{
    if (!record)
        return;
    showPicture(record);
    m_widgets.preview->setEnabled(true);

    QTextBrowser *text = m_widgets.text;
    text->clear();
    QTextCursor cursor = text->textCursor();
    const QColor colour = readableTextColour(*text);
    const QTextCharFormat line = textFormat(QFont::Normal, colour);
    writeValues(cursor, *record, textFormat(QFont::Bold, colour), line);
    writeFrames(cursor, *record, line);
    writeFindings(cursor, *record, line);
    // A panel shorter than the text shows its start: the name and the values.
    text->moveCursor(QTextCursor::Start);
}

void DetailsPanel::showPicture(const QSharedPointer<ImageMetadata> &record)
{
    const Widgets &ui = m_widgets;
    const bool pink =
            PropertyRules::meansYes(record->hasAlphaChannel()) && ui.magicPink->isChecked();
    m_scene->setBackgroundBrush(QBrush(pink ? magicPink : QColor(Qt::lightGray)));

    // Decoded once for the preview and the frame player, and again only when the file changes.
    const QString path = record->imageFileInfo().absoluteFilePath();
    const QPixmap picture = m_picture.picture(path);
    m_fixLinks->knowGuess(path, m_picture.guess());
    const bool frameLines = ui.frameLines->isChecked();
    const bool fixedEdges = ui.fixedEdges->isChecked();
    // What the preview, the player and the stretch draw follows from the record's picture, the
    // frame and resize texts and the options: an edit of other values keeps what is drawn, a
    // thousand frame lines included.
    const QStringList drawing = { QString::number(quintptr(record.data())),
                                  QString::number(frameLines),
                                  QString::number(fixedEdges),
                                  record->numberOfAnimations(),
                                  record->horizontalAnimation(),
                                  record->verticalResizable(),
                                  record->horizontalResizable(),
                                  record->fixedTop(),
                                  record->fixedBottom(),
                                  record->fixedLeft(),
                                  record->fixedRight() };
    if (!m_picture.needsDrawing(drawing.join(QLatin1Char('\n'))))
        return;
    if (m_picture.refusal().isEmpty())
        ui.preview->showPicture(record, picture, frameLines, fixedEdges);
    else
        ui.preview->showNotice(m_picture.refusal());
    ui.player->setPicture(record, picture);
    ui.stretch->setPicture(record, picture);
}

void DetailsPanel::writeValues(QTextCursor &cursor, const ImageMetadata &record,
                               const QTextCharFormat &heading, const QTextCharFormat &line)
{
    cursor.insertText(ImageMetadata::displayName(record.imageFileInfo()), heading);
    cursor.insertBlock();
    writeLine(cursor, labelledSize(tr("Dimensions"), record.imageWidth(), record.imageHeight()),
              line);
    for (int i = 0; i < PropertyRules::count; ++i) {
        const ImageProperty property = PropertyRules::property(i);
        // The frames' count and direction are told with the animation, below.
        if (property != ImageProperty::NumberOfAnimations
            && property != ImageProperty::HorizontalAnimation)
            writeLine(cursor,
                      labelled(PropertyRules::displayName(property), record.value(property)), line);
    }
    if (FileAttributes::hasOtherNames(record.textFileInfo().absoluteFilePath()))
        writeLine(cursor,
                  tr("The text file has other names (hard links): it is written where it stands, "
                     "so that every name sees the new values."),
                  line);
    cursor.insertBlock();
}

void DetailsPanel::writeFrames(QTextCursor &cursor, const ImageMetadata &record,
                               const QTextCharFormat &line)
{
    const FrameGeometry frames(record);
    const bool animated = frames.count() > 1;
    cursor.insertBlock();
    cursor.insertText(labelled(tr("Animated"), animated ? tr("Yes") : tr("No")));
    if (!animated)
        return;
    writeLine(cursor, labelled(tr("Number of Frames"), QString::number(frames.count(), 10)), line);
    writeLine(cursor,
              labelled(tr("Direction"), frames.isHorizontal() ? tr("Horizontal") : tr("Vertical")),
              line);
    // Without a direction Kontakt cuts no frames: the size reads -1 x -1.
    const QSize frame = frames.frameSize();
    writeLine(cursor, labelledSize(tr("Frame Dimensions"), frame.width(), frame.height()), line);
}

void DetailsPanel::writeFindings(QTextCursor &cursor, const ImageMetadata &record,
                                 const QTextCharFormat &line) const
{
    QList<ImageFinding> findings =
            FixLinks::findingsOf(*m_widgets.table, record, m_picture.guess());
    // Only a header is checked without decoding; a picture whose data is broken shows here.
    if (record.pngHeader().isValid() && !m_picture.failure().isEmpty())
        findings.append(
                ImageFinding(tr("The picture cannot be decoded: %1.").arg(m_picture.failure())));
    if (findings.isEmpty())
        return;
    cursor.insertBlock();
    for (const ImageFinding &finding : qAsConst(findings)) {
        cursor.insertBlock();
        m_fixLinks->write(cursor, finding, line);
    }
}
