#pragma once

#include <QList>
#include <QObject>

class QWidget;

// The keyboard's way through the window: Tab and Shift+Tab follow the given widgets in order, and
// F6 moves between the table and the details.
class KeyboardFlow : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(KeyboardFlow)

public:
    // The widgets in the order Tab visits them, of the window, which owns the flow.
    KeyboardFlow(QWidget *window, const QList<QWidget *> &tabOrder, QWidget *table,
                 QWidget *details);

private:
    void switchPane();

    QWidget *m_table;
    QWidget *m_details;
};
