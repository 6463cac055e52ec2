#pragma once

#include <QObject>

class QAbstractItemView;

// Shows the tool tips of an item view's items as plain text. Items carry text from files and
// names, and Qt takes a tip that looks like HTML for HTML: it would draw the headings of a value
// such as "<h1>Big</h1>", and load the pictures its <img> names, from any path and of any size.
class PlainToolTips : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(PlainToolTips)

public:
    // Watches the view's viewport; the view owns it.
    explicit PlainToolTips(QAbstractItemView *view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_view;
};
