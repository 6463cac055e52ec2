#pragma once

#include <QHeaderView>

// The column header of the property table. A section too narrow for its title shows the title's
// start and an ellipsis, where Qt 5 would cut the title at both ends; the header item's tooltip
// names it in full.
class PropHeader : public QHeaderView
{
    Q_OBJECT
    Q_DISABLE_COPY(PropHeader)

public:
    explicit PropHeader(QWidget *parent = nullptr);

    // The width the section's title wants, and the least that still tells it from the others: its
    // first word, the start of the next, and an ellipsis. Only the sorted section makes room for
    // the sort indicator.
    int wantedSectionSize(int logicalIndex) const;
    int leastSectionSize(int logicalIndex) const;

protected:
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    QString title(int logicalIndex) const;
    int room(int logicalIndex, const QString &text) const;
};
