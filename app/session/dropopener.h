#pragma once

#include "opentarget.h"

#include <QObject>

class QMimeData;
class QWidget;

// Lets a window take a folder or a PNG image dragged onto it from a file manager. A drag is
// accepted only when it carries exactly one local path that can be opened. The request comes
// after the drop has finished, so that a question asked then does not hold up the file manager.
class DropOpener : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DropOpener)

public:
    explicit DropOpener(QWidget *window);

    // What the one openable path that the data carries opens; nothing when it carries none.
    static OpenTarget openableTarget(const QMimeData *data);

signals:
    void openRequested(const OpenTarget &target);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
