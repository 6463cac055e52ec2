/*
 * Samples a picture as a strip of lines, each a column when horizontal and a row otherwise, and
 * tells how unlike the strip is to itself moved along by some number of lines. For each line, the
 * constructor keeps evenly spaced pixel samples with an edge strength for each, a profile of
 * averages, and whether the line is one colour throughout. The difference methods pair each line
 * with the one shift lines further on, stepping over lines evenly, and return a mean from 0 to 1.
 */
#include "stripsamples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Invisible pixels count as one colour whatever their colour channels hold.
QRgb visible(QRgb pixel, bool premultiply)
{
    if (qAlpha(pixel) == 0)
        return 0;
    return premultiply ? qPremultiply(pixel) : pixel;
}

// Light is grey level and opacity, so that an outline against transparency is an edge too.
int lightDifference(QRgb a, QRgb b)
{
    return std::abs(qGray(a) - qGray(b)) + std::abs(qAlpha(a) - qAlpha(b));
}

// At most this many lines are compared for one shift, spread evenly over the strip.
const int comparedLines = 512;

int stepFor(int pairs)
{
    // Integer division: 1000 pairs give a step of 1, so all 1000 are compared, while 1500 pairs
    // give a step of 2, comparing 750.
    return std::max(1, pairs / comparedLines);
}

} // namespace

StripSamples::StripSamples(const QImage &picture, bool horizontal)
    : m_length(horizontal ? picture.width() : picture.height())
    , m_across(horizontal ? picture.height() : picture.width())
{
    // An empty picture leaves every buffer empty, and each difference then returns 0.
    if (m_length <= 0 || m_across <= 0)
        return;
    // Only Format_ARGB32 is premultiplied as it is read, and only Format_RGB32 has its top byte
    // set opaque. Any other format's four bytes per pixel are taken as they stand.
    const bool premultiply = picture.format() == QImage::Format_ARGB32;
    const bool opaque = picture.format() == QImage::Format_RGB32;
    const auto at = [&](int line, int position) {
        const int x = horizontal ? line : position;
        const int y = horizontal ? position : line;
        const QRgb pixel = reinterpret_cast<const QRgb *>(picture.constScanLine(y))[x];
        return visible(opaque ? (pixel | 0xff000000u) : pixel, premultiply);
    };

    // A line no wider than pixelSamples is sampled at every pixel, because position then works out
    // to i itself.
    m_pixelsPerLine = std::min(m_across, pixelSamples);
    const int profileCount = std::min(m_across, profileSamples);
    m_pixels.resize(m_length * m_pixelsPerLine * 4);
    m_edges.resize(m_length * m_pixelsPerLine);
    m_profile.resize(m_length * profileFeatures);
    for (int line = 0; line < m_length; ++line) {
        quint8 *pixels = m_pixels.data() + line * m_pixelsPerLine * 4;
        quint8 *edges = m_edges.data() + line * m_pixelsPerLine;
        for (int i = 0; i < m_pixelsPerLine; ++i) {
            // The middle of each of m_pixelsPerLine equal bands: 10 pixels across with 4 samples
            // give positions 1, 3, 6 and 8.
            const int position = (2 * i + 1) * m_across / (2 * m_pixelsPerLine);
            const QRgb pixel = at(line, position);
            // Edge strength is the light change to the next pixel across plus the change to the
            // previous line, capped at 255. The last pixel across and the first line compare with
            // themselves, adding 0.
            const QRgb across = at(line, std::min(position + 1, m_across - 1));
            const QRgb along = at(std::max(line - 1, 0), position);
            edges[i] = quint8(
                    std::min(255, lightDifference(pixel, across) + lightDifference(pixel, along)));
            pixels[4 * i] = quint8(qRed(pixel));
            pixels[4 * i + 1] = quint8(qGreen(pixel));
            pixels[4 * i + 2] = quint8(qBlue(pixel));
            pixels[4 * i + 3] = quint8(qAlpha(pixel));
        }

        // Six features, each from 0 to 1: the share of samples at least half opaque; the mean
        // alpha, red, green and blue; and the texture, which is the light change between
        // neighbouring samples over the most it could be.
        double covered = 0, alpha = 0, red = 0, green = 0, blue = 0, texture = 0;
        QRgb previous = 0;
        for (int i = 0; i < profileCount; ++i) {
            const QRgb pixel = at(line, (2 * i + 1) * m_across / (2 * profileCount));
            covered += qAlpha(pixel) >= 128 ? 1 : 0;
            alpha += qAlpha(pixel);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            if (i > 0)
                texture += std::abs(qGray(pixel) - qGray(previous))
                        + std::abs(qAlpha(pixel) - qAlpha(previous));
            previous = pixel;
        }
        float *profile = m_profile.data() + line * profileFeatures;
        profile[0] = float(covered / profileCount);
        profile[1] = float(alpha / (255.0 * profileCount));
        profile[2] = float(red / (255.0 * profileCount));
        profile[3] = float(green / (255.0 * profileCount));
        profile[4] = float(blue / (255.0 * profileCount));
        profile[5] = float(texture / (2 * 255.0 * profileCount));
    }
    findBlankLines(picture, horizontal, opaque);
}

// Every pixel, not only the samples: one thin mark makes a line not blank. Rows are read in
// order whichever way the lines run, as the picture lies in memory.
void StripSamples::findBlankLines(const QImage &picture, bool horizontal, bool opaque)
{
    m_blank.fill(true, m_length);
    const int width = picture.width();
    const QRgb *first = reinterpret_cast<const QRgb *>(picture.constScanLine(0));
    // Alike when alike as drawn: no premultiplying is needed to tell.
    const auto seen = [opaque](QRgb pixel) {
        return opaque ? (pixel | 0xff000000u) : (qAlpha(pixel) == 0 ? 0 : pixel);
    };
    for (int y = 0; y < picture.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        // Lines are columns here: column x stays blank while each row holds at x what row 0 holds.
        if (horizontal) {
            for (int x = 0; x < width; ++x) {
                if (m_blank.at(x) && seen(row[x]) != seen(first[x]))
                    m_blank[x] = false;
            }
        } else {
            const QRgb start = seen(row[0]);
            // A row is read only until its first pixel that differs from its first.
            for (int x = 1; x < width && m_blank.at(y); ++x) {
                if (seen(row[x]) != start)
                    m_blank[y] = false;
            }
        }
    }
}

double StripSamples::pixelDifference(int shift) const
{
    return byteDifference(m_pixels, m_pixelsPerLine * 4, shift, 0, 1);
}

double StripSamples::outlineDifference(int shift) const
{
    return byteDifference(m_pixels, m_pixelsPerLine * 4, shift, 3, 4);
}

double StripSamples::edgeDifference(int shift) const
{
    return byteDifference(m_edges, m_pixelsPerLine, shift, 0, 1);
}

double StripSamples::byteDifference(const QVector<quint8> &bytes, int perLine, int shift,
                                    int firstChannel, int channelStep)
{
    const int lines = perLine > 0 ? bytes.size() / perLine : 0;
    const int pairs = lines - shift;
    // A shift of 0 or less, or one as long as the strip or longer, compares nothing and gives 0,
    // as identical lines would.
    if (shift <= 0 || pairs <= 0)
        return 0;
    const int step = stepFor(pairs);
    qint64 sum = 0;
    int compared = 0;
    for (int line = 0; line < pairs; line += step) {
        const quint8 *a = bytes.constData() + line * perLine;
        const quint8 *b = a + shift * perLine;
        for (int i = firstChannel; i < perLine; i += channelStep)
            sum += std::abs(int(a[i]) - int(b[i]));
        ++compared;
    }
    // channelStep makes the divisor the number of bytes actually read. With two samples, perLine
    // is 8 and outlineDifference reads bytes 3 and 7, so two full differences of 255 give 510 × 4
    // / (255 × 8) = 1 per compared line.
    return double(sum) * channelStep / (255.0 * perLine * compared);
}

double StripSamples::profileDifference(int shift) const
{
    const int pairs = m_length - shift;
    if (shift <= 0 || pairs <= 0)
        return 0;
    const int step = stepFor(pairs);
    double sum = 0;
    int compared = 0;
    for (int line = 0; line < pairs; line += step) {
        const float *a = m_profile.constData() + line * profileFeatures;
        const float *b = a + shift * profileFeatures;
        for (int i = 0; i < profileFeatures; ++i)
            sum += std::fabs(a[i] - b[i]);
        ++compared;
    }
    return sum / (profileFeatures * compared);
}
