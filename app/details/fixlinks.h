#pragma once

#include "frameguess.h"
#include "imagefinding.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QVector>

class ImageMetadata;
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

    // Frames guessed from pixels, by image path; only pictures that were decoded have one.
    using Guesses = QHash<QString, FrameGuess>;

    // The findings of a row's record, as the table keeps them, and those its decoded pixels add.
    static QList<ImageFinding> findingsOf(const PropTable &table, const ImageMetadata &record,
                                          const FrameGuess &guess);

    // The findings with a correction of the row on show and the selected rows, each correction
    // once, in the rows' order.
    static QList<ImageFinding> offered(const PropTable &table, const Guesses &guesses = Guesses());
    // Sets the correction's values, as one undoable edit, in the row on show and every selected
    // row whose checks offer the same correction.
    static void apply(PropTable *table, const QVector<ImageFinding::Change> &fix,
                      const Guesses &guesses = Guesses());

private:
    void follow(const QUrl &link);
    // The row on show, then the selected rows.
    static QList<int> rowsOf(const PropTable &table);

    QTextBrowser *m_text;
    PropTable *m_table;
    Guesses m_guesses;
};
