#include "propertycell.h"

#include "imagemetadata.h"

#include <QHeaderView>
#include <QTableWidget>

namespace {

// The value a valid text stands for: its number, or 0 for no and 1 for yes.
bool sortValue(ImageProperty property, const QString &text, int *value)
{
    if (!PropertyRules::isValid(property, text))
        return false;
    *value = PropertyRules::takesYesNo(property) ? int(PropertyRules::meansYes(text))
                                                 : text.toInt(nullptr, 10);
    return true;
}

template<typename T> int threeWay(const T &first, const T &second)
{
    return first < second ? -1 : (second < first ? 1 : 0);
}

} // namespace

PropertyCell::PropertyCell(const ImageMetadata &record, ImageProperty property,
                           const QString &imageName)
    : QTableWidgetItem(record.value(property))
    , m_record(&record)
    , m_property(property)
    , m_imageName(imageName)
{ }

QVariant PropertyCell::data(int role) const
{
    if (role == Qt::ToolTipRole) {
        const QString why = PropertyRules::whyInvalid(m_property, text());
        if (!why.isEmpty())
            return why;
    } else if (role == Qt::FontRole && m_record->editedSinceRead(m_property)) {
        // Not saved yet: undoing the edits, or saving them, draws the cell plainly again.
        QFont bold = tableWidget() ? tableWidget()->font() : QFont();
        bold.setBold(true);
        return bold;
    }
    return QTableWidgetItem::data(role);
}

bool PropertyCell::operator<(const QTableWidgetItem &other) const
{
    const auto *cell = dynamic_cast<const PropertyCell *>(&other);
    if (!cell)
        return QTableWidgetItem::operator<(other);
    const QTableWidget *table = tableWidget();
    const Qt::SortOrder order =
            table ? table->horizontalHeader()->sortIndicatorOrder() : Qt::AscendingOrder;
    // A descending sort puts a cell first when the other cell is less than it: invalid texts and
    // equal values, which keep their order in both directions, answer the other way round then.
    return order == Qt::AscendingOrder ? compare(*cell, order) < 0
                                       : cell->compare(*this, order) < 0;
}

int PropertyCell::compare(const PropertyCell &other, Qt::SortOrder order) const
{
    const QString text = this->text();
    const QString otherText = other.text();
    int value = 0;
    int otherValue = 0;
    const bool valid = sortValue(m_property, text, &value);
    const bool otherValid = sortValue(other.m_property, otherText, &otherValue);
    if (valid != otherValid)
        return valid ? -1 : 1;
    int result = valid ? threeWay(value, otherValue) : 0;
    if (order == Qt::DescendingOrder)
        result = -result;
    if (result == 0 && !valid)
        result = threeWay(text, otherText);
    return result != 0 ? result : threeWay(m_imageName, other.m_imageName);
}
