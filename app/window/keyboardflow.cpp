/*
 * Puts the given widgets into the window's tab order one pair at a time, and adds a window-wide F6
 * shortcut that switches focus between the table and the details.
 */
#include "keyboardflow.h"

#include <QApplication>
#include <QShortcut>
#include <QWidget>

KeyboardFlow::KeyboardFlow(QWidget *window, const QList<QWidget *> &tabOrder, QWidget *table,
                           QWidget *details)
    : QObject(window)
    , m_table(table)
    , m_details(details)
{
    // Each call links one widget to the next, so n widgets make n−1 links, and a list of fewer
    // than two makes none.
    for (int index = 1; index < tabOrder.size(); ++index)
        QWidget::setTabOrder(tabOrder.at(index - 1), tabOrder.at(index));
    auto *f6 = new QShortcut(QKeySequence(Qt::Key_F6), window);
    f6->setContext(Qt::WindowShortcut);
    connect(f6, &QShortcut::activated, this, &KeyboardFlow::switchPane);
}

void KeyboardFlow::switchPane()
{
    // A cell being edited counts as the table.
    const QWidget *focus = QApplication::focusWidget();
    const bool inTable = focus && (focus == m_table || m_table->isAncestorOf(focus));
    (inTable ? m_details : m_table)->setFocus(Qt::ShortcutFocusReason);
}
