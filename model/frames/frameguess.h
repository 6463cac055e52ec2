#pragma once

#include <QCoreApplication>
#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>

// How many frames a picture holds and in which direction, guessed from its pixels. Candidates are
// the divisors of the picture's length in each direction; a candidate is supported when frames a
// frame apart are more alike than lines at offsets that are no frame boundary, by their pixels or
// by the outline and colour of their lines, with blank lines at the boundaries and square frames
// counting in its favour. The finest supported candidate is the guess. It is confident only when
// it clearly wins: no finer candidate and no candidate in the other direction comes close.
// A picture that gives no support to any candidate gives no guess.
class FrameGuess
{
    Q_DECLARE_TR_FUNCTIONS(FrameGuess)

public:
    FrameGuess() = default;

    static FrameGuess fromPicture(const QImage &picture);
    // Decoded within the preview's memory budget; a larger picture is not decoded and gets no
    // guess, with the decoder's refusal, nor does a file that does not decode.
    static FrameGuess fromFile(const QString &path, QString *refusal = nullptr);

    bool isValid() const { return m_frames > 1; }
    bool isConfident() const { return m_confident; }
    int frames() const { return m_frames; }
    bool isHorizontal() const { return m_horizontal; }
    QSize frameSize() const { return m_frameSize; }
    // What speaks for the guess: "square frames, neighbouring frames nearly alike".
    QString evidence() const { return m_evidence.join(QStringLiteral(", ")); }
    // The guess in one line: "6 frames of 136 x 80, stacked: a 6-state switch".
    QString reason() const;
    // How frames in a direction lie: "side by side" or "stacked".
    static QString layout(bool horizontal);

private:
    int m_frames = 0;
    bool m_horizontal = false;
    bool m_confident = false;
    QSize m_frameSize;
    QStringList m_evidence;
};
