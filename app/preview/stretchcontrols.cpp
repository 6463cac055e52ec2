/*
 * Keeps the Stretch button and the width and height spin boxes in step with the record shown, and
 * reports the chosen size with stretchChanged. setPicture measures the first frame, hides the
 * controls when neither direction may be resized, and sets each spin box's range and value with
 * signals blocked, so that the single showSize call at its end emits the result once. Each toggle
 * of the button, each spin box change and each size set by dragging ends in showSize, which emits
 * an empty size while the mode is off.
 */
#include "stretchcontrols.h"
#include "ui_stretchcontrols.h"

#include "framegeometry.h"
#include "imagemetadata.h"
#include "resizemargins.h"

#include <QPixmap>

StretchControls::StretchControls(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::StretchControls>())
{
    ui->setupUi(this);
    setHidden(true);
    showSize();

    connect(ui->stretchButton, &QToolButton::toggled, this, &StretchControls::showSize);
    connect(ui->stretchWidthSpin, qOverload<int>(&QSpinBox::valueChanged), this,
            &StretchControls::showSize);
    connect(ui->stretchHeightSpin, qOverload<int>(&QSpinBox::valueChanged), this,
            &StretchControls::showSize);
}

StretchControls::~StretchControls() = default;

void StretchControls::setPicture(const QSharedPointer<ImageMetadata> &record,
                                 const QPixmap &picture)
{
    // A null record never counts as the same record, so showing nothing twice still resets the
    // mode and the size.
    const bool sameRecord = record && m_record.toStrongRef() == record;
    m_record = record;
    const FrameGeometry frames = record ? FrameGeometry(*record, picture.size()) : FrameGeometry();
    m_frame = frames.frameOrPicture(1).size();
    const bool resizable = record && !m_frame.isEmpty()
            && (ResizeMargins::resizable(*record, Qt::Vertical)
                || ResizeMargins::resizable(*record, Qt::Horizontal));
    setHidden(!resizable);

    // One signal for the new mode and size, not one for each step between.
    {
        const QSignalBlocker buttonBlocker(ui->stretchButton);
        const QSignalBlocker widthBlocker(ui->stretchWidthSpin);
        const QSignalBlocker heightBlocker(ui->stretchHeightSpin);
        // Unchecked with its signals blocked, so no toggle reaches showSize before the ranges and
        // values are in place.
        if (!sameRecord || !resizable)
            ui->stretchButton->setChecked(false);
        const QMargins fixed = record ? ResizeMargins::of(*record) : QMargins();
        setLengthRange(Qt::Horizontal, fixed.left() + fixed.right(), m_frame.width());
        setLengthRange(Qt::Vertical, fixed.top() + fixed.bottom(), m_frame.height());
        if (!sameRecord) {
            ui->stretchWidthSpin->setValue(m_frame.width());
            ui->stretchHeightSpin->setValue(m_frame.height());
        }
    }
    showSize();
}

void StretchControls::setLengthRange(Qt::Orientation direction, int fixedPixels, int frameLength)
{
    QSpinBox *spin = direction == Qt::Horizontal ? ui->stretchWidthSpin : ui->stretchHeightSpin;
    const QSharedPointer<ImageMetadata> record = m_record.toStrongRef();
    const bool resizable = record && ResizeMargins::resizable(*record, direction);
    spin->setEnabled(resizable);
    if (!resizable) {
        // A direction that may not be resized holds only the frame's length, so any value set on
        // it lands there.
        spin->setRange(frameLength, frameLength);
        return;
    }
    // The middle may shrink away, but the frame's own length is always there to go back to.
    spin->setRange(qBound(1, fixedPixels, qMax(1, frameLength)), qMax(frameLength, largestLength));
}

QSize StretchControls::stretchSize() const
{
    // Hidden means the record cannot be resized in either direction, so no size is given even if
    // the button is still checked.
    if (isHidden() || !ui->stretchButton->isChecked())
        return QSize();
    return QSize(ui->stretchWidthSpin->value(), ui->stretchHeightSpin->value());
}

void StretchControls::setStretchSize(const QSize &size)
{
    {
        const QSignalBlocker widthBlocker(ui->stretchWidthSpin);
        const QSignalBlocker heightBlocker(ui->stretchHeightSpin);
        // The spin boxes clamp to their ranges, which is how an asked length out of range or in a
        // fixed direction gets corrected.
        ui->stretchWidthSpin->setValue(size.width());
        ui->stretchHeightSpin->setValue(size.height());
    }
    showSize();
}

void StretchControls::showSize()
{
    const QSize size = stretchSize();
    const bool stretching = !size.isEmpty();
    ui->stretchWidthSpin->setVisible(stretching);
    ui->stretchHeightSpin->setVisible(stretching);
    ui->stretchLabel->setVisible(stretching);
    ui->stretchLabel->setText(tr("Stretched to %1 x %2").arg(size.width()).arg(size.height()));
    emit stretchChanged(size);
}
