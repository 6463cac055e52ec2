/*
 * Makes the unchecked box with its tip, under the fixed object name tests look for.
 */
#include "dontaskagainbox.h"

#include <QCheckBox>

QCheckBox *DontAskAgainBox::create(const QString &toolTip, QWidget *parent)
{
    auto *box = new QCheckBox(tr("Don't Ask Again"), parent);
    box->setObjectName(QStringLiteral("dontAskCheck"));
    box->setToolTip(toolTip);
    return box;
}
