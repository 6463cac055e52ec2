#include "frameguess.h"

#include "previewdecoder.h"
#include "stripsamples.h"

#include <QVector>

#include <algorithm>

namespace {

// A candidate's score is how much its frame boundary comparison keeps of the comparisons at other
// offsets: near 0 for a clear period, near 1 for none.
const double supportLimit = 0.5;
const double confidentLimit = 0.3;
// A rival scoring below this, and within this factor of the winner, leaves the winner in doubt.
const double doubtLimit = 0.7;
const double rivalFactor = 3;
const double alikeLimit = 0.35;
// Priors: blank lines at every boundary, and square frames.
const double separatedFactor = 0.8;
const double squareFactor = 0.85;
// Frames thinner than this, or longer than this many times their width, are not considered.
const int shortestFrame = 4;
const int longestAspect = 12;
// Below this, a comparison finds nothing that varies in the picture to compare.
const double nothingVaries = 1e-3;

struct Candidate
{
    bool horizontal = false;
    int frames = 0;
    int length = 0;
    double pixelRatio = 1;
    double profileRatio = 1;
    double outlineRatio = 1;
    double edgeRatio = 1;
    bool separated = false;
    bool square = false;
    double score = 1;
};

// The comparison at a frame length against the same comparison at offsets around it that are no
// boundary; the lower quarter of those, so that one offset that happens to fit does not excuse it.
double ratioAt(const StripSamples &samples, int length,
               double (StripSamples::*difference)(int) const)
{
    QVector<double> others;
    for (int eighths : { 3, 4, 5, 6, 7, 9, 10, 11, 12, 13 }) {
        const int shift = (length * eighths + 4) / 8;
        if (shift < 1 || shift == length || shift >= samples.length())
            continue;
        others.append((samples.*difference)(shift));
    }
    if (others.size() < 3)
        return 1;
    std::sort(others.begin(), others.end());
    const double reference = others.at(others.size() / 4);
    if (reference < nothingVaries)
        return 1;
    return (samples.*difference)(length) / reference;
}

bool separated(const StripSamples &samples, int frames, int length)
{
    for (int frame = 0; frame < frames; ++frame) {
        bool content = false;
        for (int line = frame * length; line < (frame + 1) * length && !content; ++line)
            content = !samples.isBlank(line);
        if (!content)
            return false;
        const int boundary = (frame + 1) * length;
        if (frame + 1 < frames && !samples.isBlank(boundary - 1) && !samples.isBlank(boundary))
            return false;
    }
    return true;
}

// Every candidate of one direction, the shortest frames first.
QVector<Candidate> candidates(const QImage &picture, bool horizontal)
{
    const int total = horizontal ? picture.width() : picture.height();
    const int across = horizontal ? picture.height() : picture.width();
    QVector<int> lengths;
    for (int length = shortestFrame; length <= total / 2; ++length) {
        if (total % length == 0 && length * longestAspect >= across
            && length <= across * longestAspect)
            lengths.append(length);
    }
    // Sampling reads every pixel: a direction without candidates is not sampled at all.
    if (lengths.isEmpty())
        return {};
    const StripSamples samples(picture, horizontal);
    QVector<Candidate> found;
    for (int length : qAsConst(lengths)) {
        Candidate candidate;
        candidate.horizontal = horizontal;
        candidate.frames = total / length;
        candidate.length = length;
        candidate.pixelRatio = ratioAt(samples, length, &StripSamples::pixelDifference);
        candidate.profileRatio = ratioAt(samples, length, &StripSamples::profileDifference);
        candidate.outlineRatio = ratioAt(samples, length, &StripSamples::outlineDifference);
        candidate.edgeRatio = ratioAt(samples, length, &StripSamples::edgeDifference);
        candidate.separated = separated(samples, candidate.frames, length);
        candidate.square = length == samples.across();
        candidate.score = std::min({ candidate.pixelRatio, candidate.profileRatio,
                                     candidate.outlineRatio, candidate.edgeRatio })
                * (candidate.separated ? separatedFactor : 1)
                * (candidate.square ? squareFactor : 1);
        found.append(candidate);
    }
    return found;
}

// Frames two apart that are more alike than neighbours (the off and on states of a switch) make a
// multiple of the frame length score best: a shorter supported length that divides it wins.
const Candidate *chosen(const QVector<Candidate> &all)
{
    const Candidate *best = nullptr;
    for (const Candidate &candidate : all) {
        if (candidate.score <= supportLimit && (!best || candidate.score < best->score))
            best = &candidate;
    }
    if (!best)
        return nullptr;
    for (const Candidate &candidate : all) {
        if (candidate.horizontal == best->horizontal && candidate.length < best->length
            && best->length % candidate.length == 0 && candidate.score <= supportLimit)
            return &candidate;
    }
    return best;
}

// Another reading of the picture that comes close: frames of a length that is neither a multiple
// nor a divisor of the chosen one, or in the other direction.
bool rivalled(const QVector<Candidate> &all, const Candidate &winner)
{
    return std::any_of(all.cbegin(), all.cend(), [&](const Candidate &candidate) {
        const bool related = candidate.horizontal == winner.horizontal
                && (candidate.length % winner.length == 0 || winner.length % candidate.length == 0);
        return !related && candidate.score <= doubtLimit
                && candidate.score < winner.score * rivalFactor;
    });
}

QStringList evidenceFor(const Candidate &candidate)
{
    QStringList evidence;
    if (candidate.square)
        evidence.append(FrameGuess::tr("square frames"));
    // Few frames of one kind are the states of a switch or a stepped slider.
    const int fewStates = 8;
    if (candidate.frames <= fewStates)
        evidence.append(candidate.frames == 8
                                ? FrameGuess::tr("an 8-state switch")
                                : FrameGuess::tr("a %1-state switch").arg(candidate.frames));
    else if (candidate.pixelRatio <= alikeLimit)
        evidence.append(FrameGuess::tr("neighbouring frames nearly alike"));
    else if (std::min({ candidate.profileRatio, candidate.outlineRatio, candidate.edgeRatio })
             <= alikeLimit)
        evidence.append(FrameGuess::tr("frames of one outline"));
    if (candidate.separated)
        evidence.append(candidate.horizontal ? FrameGuess::tr("blank columns between frames")
                                             : FrameGuess::tr("blank rows between frames"));
    return evidence;
}

} // namespace

FrameGuess FrameGuess::fromPicture(const QImage &picture)
{
    if (picture.isNull())
        return FrameGuess();
    const QVector<Candidate> all = candidates(picture, true) + candidates(picture, false);
    const Candidate *winner = chosen(all);
    if (!winner)
        return FrameGuess();
    const Candidate &best = *winner;
    const bool horizontal = best.horizontal;

    FrameGuess guess;
    guess.m_frames = best.frames;
    guess.m_horizontal = horizontal;
    guess.m_frameSize =
            horizontal ? QSize(best.length, picture.height()) : QSize(picture.width(), best.length);
    guess.m_confident = best.score <= confidentLimit && !rivalled(all, best);
    guess.m_evidence = evidenceFor(best);
    return guess;
}

FrameGuess FrameGuess::fromFile(const QString &path, QString *refusal)
{
    QString tooLarge;
    QString failure;
    const FrameGuess guess = fromPicture(PreviewDecoder::decode(path, &tooLarge, &failure));
    if (refusal)
        *refusal = tooLarge;
    return guess;
}

QString FrameGuess::reason() const
{
    if (!isValid())
        return QString();
    return tr("%1 frames of %2 x %3, %4: %5")
            .arg(QString::number(m_frames), QString::number(m_frameSize.width()),
                 QString::number(m_frameSize.height()), layout(m_horizontal), evidence());
}

QString FrameGuess::layout(bool horizontal)
{
    return horizontal ? tr("side by side") : tr("stacked");
}
