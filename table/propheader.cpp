#include "propheader.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace {

const QChar ellipsis(0x2026);

// "Horizontal Ani…", "Number of…", "Fixed Top": enough to tell the titles of the table apart.
QString shortTitle(const QString &title)
{
    const int space = title.indexOf(QLatin1Char(' '));
    if (space < 0)
        return title;
    const int kept = space + 4;
    return kept >= title.size() ? title : title.left(kept).trimmed() + ellipsis;
}

} // namespace

PropHeader::PropHeader(QWidget *parent)
    : QHeaderView(Qt::Horizontal, parent)
{
    // As the table view's own header is: a click sorts.
    setSectionsClickable(true);
}

QString PropHeader::title(int logicalIndex) const
{
    return model() ? model()->headerData(logicalIndex, orientation()).toString() : QString();
}

int PropHeader::room(int logicalIndex, const QString &text) const
{
    // As the style lays out a section: a margin each side of the label, and beside a sort
    // indicator half the section's height and two margins more.
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this);
    int width = fontMetrics().horizontalAdvance(text) + 2 * margin + 2;
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        width += qMax(height(), fontMetrics().height() + 2 * margin) / 2 + 2 * margin;
    return width;
}

int PropHeader::wantedSectionSize(int logicalIndex) const
{
    return room(logicalIndex, title(logicalIndex));
}

int PropHeader::leastSectionSize(int logicalIndex) const
{
    return room(logicalIndex, shortTitle(title(logicalIndex)));
}

void PropHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (wantedSectionSize(logicalIndex) <= rect.width()) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.rect = rect;
    option.section = logicalIndex;
    option.textAlignment = defaultAlignment();
    const int visual = visualIndex(logicalIndex);
    option.position = count() == 1  ? QStyleOptionHeader::OnlyOneSection
            : visual == 0           ? QStyleOptionHeader::Beginning
            : visual == count() - 1 ? QStyleOptionHeader::End
                                    : QStyleOptionHeader::Middle;
    // Qt's names of the arrows are the other way round from the order they stand for.
    if (isSortIndicatorShown() && sortIndicatorSection() == logicalIndex)
        option.sortIndicator = sortIndicatorOrder() == Qt::AscendingOrder
                ? QStyleOptionHeader::SortDown
                : QStyleOptionHeader::SortUp;
    const QRect textRect = style()->subElementRect(QStyle::SE_HeaderLabel, &option, this);
    option.text = fontMetrics().elidedText(title(logicalIndex), Qt::ElideRight, textRect.width());
    painter->save();
    style()->drawControl(QStyle::CE_Header, &option, painter, this);
    painter->restore();
}
