#pragma once

#include <QCoreApplication>

class QCheckBox;
class QWidget;

// The "Don't Ask Again" box of every question the user may silence, by the name tests find it by.
// Its tip says how the question is answered once it is silenced.
class DontAskAgainBox
{
    Q_DECLARE_TR_FUNCTIONS(DontAskAgainBox)

public:
    // Unchecked, as every question starts.
    static QCheckBox *create(const QString &toolTip, QWidget *parent);
};
