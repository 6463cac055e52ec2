#pragma once

#include "frameguess.h"

#include <QHash>
#include <QObject>

class ImageFinding;
class PropTable;
class QTextBrowser;
class QTextCharFormat;
class QTextCursor;
class QUrl;

// The corrections that the details offer at the end of their check lines. Each is a link; clicking
// it sets the value as one undoable edit of every selected row that has the same finding.
class FixLinks : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(FixLinks)

public:
    // Owned by the text, whose links it follows.
    FixLinks(QTextBrowser *text, PropTable *table);

    // The frames guessed from an image's pixels, which its findings include from now on.
    void knowGuess(const QString &imagePath, const FrameGuess &guess);

    // Writes the finding's sentence, then its correction as a link when it has one.
    void write(QTextCursor &cursor, const ImageFinding &finding,
               const QTextCharFormat &format) const;

private:
    void follow(const QUrl &link);

    QTextBrowser *m_text;
    PropTable *m_table;
    // By image path: only pictures that were decoded have one.
    QHash<QString, FrameGuess> m_guesses;
};
