/*
 * Shows the row on show in the details area: its picture in the preview, the frame player and the
 * stretch controls, and a text of its properties, animation and check findings.
 * showSelectionDetails picks the current row, or else the first selected one, and clears every
 * part when nothing is selected. showImageDetails redraws the pictures only when a key made from
 * the record and the drawing options changes, but rewrites the whole text on each call. Findings
 * go through fixLinks, which adds each correction as a clickable link. The two option setters only
 * store the choice in the settings.
 */
#include "skinmarktexteditor.h"
#include "ui_skinmarktexteditor.h"

#include "fixlinks.h"
#include "imagechecks.h"
#include "imagemetadata.h"
#include "previewdecoder.h"
#include "propertyrules.h"
#include "settingskeys.h"

#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QSettings>
#include <QTextCursor>

namespace {

// Background behind pictures with an alpha channel while the pink option is on; other pictures get
// light grey.
const QColor magicPink(255, 0, 255);

// The text edit is disabled and would grey its text: black on a light base keeps it sharp, but on a
// dark colour scheme's base black vanishes, and the scheme's own text colour reads.
QColor readableTextColour(const QWidget &text)
{
    const QPalette &palette = text.palette();
    // The base is read in the group the widget is really drawn in. For example, a base of
    // lightness 0.9 gives black, while one of 0.2 gives the scheme's active text colour.
    const QPalette::ColorGroup shown = text.isEnabled() ? QPalette::Active : QPalette::Disabled;
    if (palette.color(shown, QPalette::Base).lightnessF() >= 0.5)
        return Qt::black;
    return palette.color(QPalette::Active, QPalette::Text);
}

// Headings and lines share one colour and differ only in weight.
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

// For example, "Dimensions" with 64 and 32 gives "Dimensions: 64 x 32".
QString labelledSize(const QString &label, int width, int height)
{
    return QStringLiteral("%1: %2 x %3")
            .arg(label, QString::number(width, 10), QString::number(height, 10));
}

} // namespace

void SkinmarkTextEditor::showSelectionDetails()
{
    // With no selection every view is emptied, the cached picture is dropped, and the stack turns
    // to its second page.
    if (!ui->itemsTable->selectionModel()->hasSelection()) {
        ui->imageView->clearPicture();
        ui->framePlayer->setPicture({}, QPixmap());
        ui->stretchControls->setPicture({}, QPixmap());
        previewPicture.clear();
        ui->detailsText->clear();
        ui->imageView->setEnabled(false);
        ui->detailsStack->setCurrentIndex(1);
        return;
    }
    ui->detailsStack->setCurrentIndex(0);
    // Of several selected rows, the one last clicked or moved to.
    const int current = ui->itemsTable->currentRow();
    // currentRow is -1 when no row is current; the first selected row is used instead.
    showImageDetails(ui->itemsTable->recordAt(
            current >= 0 ? current : ui->itemsTable->selectedRows().value(0)));
}

void SkinmarkTextEditor::showImageDetails(QSharedPointer<ImageMetadata> record)
{
    // A missing record leaves the details exactly as they were.
    if (!record)
        return;
    // The pink background needs both a yes in the record's alpha text and the checked option.
    const bool pink =
            PropertyRules::meansYes(record->hasAlphaChannel()) && ui->usePinkAction->isChecked();
    scene->setBackgroundBrush(QBrush(pink ? magicPink : QColor(Qt::lightGray)));

    // Decoded once for the preview and the frame player, and again only when the file changes.
    const QPixmap picture = previewPicture.picture(record->imageFileInfo().absoluteFilePath());
    const bool frameLines = ui->frameLinesAction->isChecked();
    const bool fixedEdges = ui->fixedEdgesAction->isChecked();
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
    // The key holds the record's address, so choosing another record always redraws, even one with
    // equal texts. A refused picture shows its notice in the preview, yet the player and stretch
    // still receive the picture.
    if (previewPicture.needsDrawing(drawing.join(QLatin1Char('\n')))) {
        if (previewPicture.refusal().isEmpty())
            ui->imageView->showPicture(record, picture, frameLines, fixedEdges);
        else
            ui->imageView->showNotice(previewPicture.refusal());
        ui->framePlayer->setPicture(record, picture);
        ui->stretchControls->setPicture(record, picture);
    }
    ui->imageView->setEnabled(true);

    // The text is built afresh on every call, from an empty document.
    ui->detailsText->clear();
    QTextCursor cursor = ui->detailsText->textCursor();
    const QColor colour = readableTextColour(*ui->detailsText);
    const QTextCharFormat heading = textFormat(QFont::Bold, colour);
    const QTextCharFormat line = textFormat(QFont::Normal, colour);
    // Each line opens its own block first, so it starts below whatever was written last.
    auto writeLine = [&cursor](const QString &text, const QTextCharFormat &format) {
        cursor.insertBlock();
        cursor.insertText(text, format);
    };

    // The name goes into the document's first block, so the text does not begin with an empty
    // line.
    cursor.insertText(ImageMetadata::displayName(record->imageFileInfo()), heading);
    cursor.insertBlock();
    writeLine(labelledSize(tr("Dimensions"), record->imageWidth(), record->imageHeight()), line);
    writeLine(labelled(tr("Has Alpha Channel"), record->hasAlphaChannel()), line);
    writeLine(labelled(tr("Vertical Resizable"), record->verticalResizable()), line);
    writeLine(labelled(tr("Horizontal Resizable"), record->horizontalResizable()), line);
    writeLine(labelled(tr("Fixed Top"), record->fixedTop()), line);
    writeLine(labelled(tr("Fixed Bottom"), record->fixedBottom()), line);
    writeLine(labelled(tr("Fixed Left"), record->fixedLeft()), line);
    writeLine(labelled(tr("Fixed Right"), record->fixedRight()), line);
    // This block and the one opened next leave an empty line before the animation part.
    cursor.insertBlock();

    bool isNumber = false;
    // For example, "4" counts as animated with four frames, while "1", "0" or a text that is not a
    // base-10 number counts as not animated.
    const int frames = record->numberOfAnimations().toInt(&isNumber, 10);
    const bool animated = isNumber && frames > 1;
    cursor.insertBlock();
    cursor.insertText(labelled(tr("Animated"), animated ? tr("Yes") : tr("No")));
    if (animated) {
        const bool horizontal = PropertyRules::meansYes(record->horizontalAnimation());
        writeLine(labelled(tr("Number of Frames"), QString::number(frames, 10)), line);
        writeLine(labelled(tr("Direction"), horizontal ? tr("Horizontal") : tr("Vertical")), line);
        writeLine(labelledSize(tr("Frame Dimensions"), record->frameWidth(), record->frameHeight()),
                  line);
    }

    // Each finding gets its own line after one empty line, with its correction link when it has
    // one.
    const QList<ImageFinding> findings = ImageChecks::detailFindings(*record);
    if (!findings.isEmpty()) {
        cursor.insertBlock();
        for (const ImageFinding &finding : findings) {
            cursor.insertBlock();
            fixLinks->write(cursor, finding, line);
        }
    }
}

void SkinmarkTextEditor::setShowFrameBoundaries(bool checked)
{
    // Only the stored setting changes here; nothing is redrawn.
    QSettings().setValue(SettingsKeys::showFrameBoundaries, checked);
}

void SkinmarkTextEditor::setUseMagicPink(bool checked)
{
    QSettings().setValue(SettingsKeys::useMagicPink, checked);
}
