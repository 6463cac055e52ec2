#include "stripsamples.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Invisible pixels count as one colour whatever their colour channels hold.
QRgb visible(QRgb pixel, bool opaque)
{
    if (opaque)
        return pixel | 0xff000000u;
    return qAlpha(pixel) == 0 ? 0 : pixel;
}

// Light is grey level and opacity, so that an outline against transparency is an edge too.
int lightDifference(QRgb a, QRgb b)
{
    return std::abs(qGray(a) - qGray(b)) + std::abs(qAlpha(a) - qAlpha(b));
}

// The rows of a picture as 32-bit pixels. A picture of another format is converted a band of
// rows at a time: a copy of the whole would take as much memory again as the picture.
class Rows
{
public:
    explicit Rows(const QImage &picture)
        : m_picture(picture)
        , m_direct(picture.format() == QImage::Format_RGB32
                   || picture.format() == QImage::Format_ARGB32
                   || picture.format() == QImage::Format_ARGB32_Premultiplied)
    { }

    const QRgb *row(int y)
    {
        if (m_direct)
            return reinterpret_cast<const QRgb *>(m_picture.constScanLine(y));
        if (m_band.isNull() || y < m_first || y >= m_first + m_band.height()) {
            const int bandRows = 16;
            m_first = y - y % bandRows;
            m_band = m_picture
                             .copy(0, m_first, m_picture.width(),
                                   std::min(bandRows, m_picture.height() - m_first))
                             .convertToFormat(QImage::Format_ARGB32);
        }
        return reinterpret_cast<const QRgb *>(m_band.constScanLine(y - m_first));
    }

private:
    const QImage &m_picture;
    const bool m_direct;
    QImage m_band;
    int m_first = 0;
};

// At most this many lines are compared for one shift, spread evenly over the strip.
const int comparedLines = 256;

int stepFor(int pairs)
{
    return std::max(1, pairs / comparedLines);
}

// Every pixel, not only the samples: one thin mark makes a line not blank. Rows are read in
// order whichever way the lines run, as the picture lies in memory.
QVector<bool> blankLines(Rows &rows, const QSize &size, bool horizontal, bool opaque)
{
    QVector<bool> lines(horizontal ? size.width() : size.height(), true);
    bool *blank = lines.data();
    const int width = size.width();
    const int height = size.height();
    // A converted band holds few rows: the first row's pixels are kept apart.
    const QRgb *firstRow = rows.row(0);
    const QVector<QRgb> first(firstRow, firstRow + width);
    for (int y = 0; y < height; ++y) {
        const QRgb *row = rows.row(y);
        if (horizontal) {
            for (int x = 0; x < width; ++x)
                blank[x] = blank[x] && visible(row[x], opaque) == visible(first.at(x), opaque);
        } else {
            const QRgb start = visible(row[0], opaque);
            for (int x = 1; x < width && blank[y]; ++x)
                blank[y] = visible(row[x], opaque) == start;
        }
    }
    return lines;
}

} // namespace

// Visits the pixels at chosen positions across every line, in the order the picture lies in
// memory: row after row, whichever way the lines run.
class StripSamples::LineSampler
{
public:
    LineSampler(const QImage &picture, bool horizontal)
        : m_rows(picture)
        , m_horizontal(horizontal)
        , m_opaque(!picture.hasAlphaChannel())
        , m_length(horizontal ? picture.width() : picture.height())
        , m_across(horizontal ? picture.height() : picture.width())
    { }

    Rows &rows() { return m_rows; }
    bool isOpaque() const { return m_opaque; }

    // Count positions spread evenly across a line, each in the middle of its share.
    QVector<int> spread(int count) const
    {
        QVector<int> positions(count);
        for (int i = 0; i < count; ++i)
            positions[i] = (2 * i + 1) * m_across / (2 * count);
        return positions;
    }

    // Calls visit(line, index of the position, pixel) for each position on each line.
    template<typename Visit> void visit(const QVector<int> &positions, const Visit &visit)
    {
        if (m_horizontal) {
            for (int i = 0; i < positions.size(); ++i) {
                const QRgb *row = m_rows.row(positions.at(i));
                for (int line = 0; line < m_length; ++line)
                    visit(line, i, visible(row[line], m_opaque));
            }
        } else {
            for (int line = 0; line < m_length; ++line) {
                const QRgb *row = m_rows.row(line);
                for (int i = 0; i < positions.size(); ++i)
                    visit(line, i, visible(row[positions.at(i)], m_opaque));
            }
        }
    }

private:
    Rows m_rows;
    const bool m_horizontal;
    const bool m_opaque;
    const int m_length;
    const int m_across;
};

StripSamples::StripSamples(const QImage &picture, bool horizontal)
    : m_length(horizontal ? picture.width() : picture.height())
    , m_across(horizontal ? picture.height() : picture.width())
{
    if (m_length <= 0 || m_across <= 0)
        return;
    LineSampler sampler(picture, horizontal);
    samplePixels(sampler);
    sampleProfiles(sampler);
    m_blank = blankLines(sampler.rows(), picture.size(), horizontal, sampler.isOpaque());
}

void StripSamples::samplePixels(LineSampler &sampler)
{
    m_pixelsPerLine = std::min(m_across, pixelSamples);
    const int bytes = m_pixelsPerLine * 4;
    m_pixels.resize(m_length * bytes);
    m_alphas.resize(m_length * m_pixelsPerLine);
    quint8 *pixels = m_pixels.data();
    quint8 *alphas = m_alphas.data();
    const QVector<int> positions = sampler.spread(m_pixelsPerLine);
    sampler.visit(positions, [=](int line, int i, QRgb pixel) {
        quint8 *at = pixels + line * bytes + 4 * i;
        at[0] = quint8(qRed(pixel));
        at[1] = quint8(qGreen(pixel));
        at[2] = quint8(qBlue(pixel));
        at[3] = quint8(qAlpha(pixel));
        alphas[line * m_pixelsPerLine + i] = quint8(qAlpha(pixel));
    });
    // The pixel beside each sample, across the line, for the edges.
    QVector<int> beside = positions;
    for (int &position : beside)
        position = std::min(position + 1, m_across - 1);
    QVector<QRgb> besides(m_length * m_pixelsPerLine);
    sampler.visit(beside, [&](int line, int i, QRgb pixel) {
        besides[line * m_pixelsPerLine + i] = pixel;
    });
    findEdges(besides);
}

void StripSamples::sampleProfiles(LineSampler &sampler)
{
    const int profileCount = std::min(m_across, profileSamples);
    m_profile.fill(0, m_length * profileFeatures);
    QVector<QRgb> previous(m_length);
    sampler.visit(sampler.spread(profileCount), [&](int line, int i, QRgb pixel) {
        float *profile = m_profile.data() + line * profileFeatures;
        profile[0] += qAlpha(pixel) >= 128 ? 1 : 0;
        profile[1] += qAlpha(pixel);
        profile[2] += qRed(pixel);
        profile[3] += qGreen(pixel);
        profile[4] += qBlue(pixel);
        if (i > 0)
            profile[5] += lightDifference(pixel, previous.at(line));
        previous[line] = pixel;
    });
    const float scales[profileFeatures] = { 1.0f, 255.0f, 255.0f, 255.0f, 255.0f, 2 * 255.0f };
    for (int line = 0; line < m_length; ++line) {
        for (int feature = 0; feature < profileFeatures; ++feature)
            m_profile[line * profileFeatures + feature] /= scales[feature] * profileCount;
    }
}

void StripSamples::findEdges(const QVector<QRgb> &besides)
{
    const int bytes = m_pixelsPerLine * 4;
    m_edges.resize(m_length * m_pixelsPerLine);
    const auto light = [](const quint8 *pixel) {
        return qGray(pixel[0], pixel[1], pixel[2]) + pixel[3];
    };
    for (int line = 0; line < m_length; ++line) {
        const quint8 *pixels = m_pixels.constData() + line * bytes;
        const quint8 *before = line > 0 ? pixels - bytes : pixels;
        for (int i = 0; i < m_pixelsPerLine; ++i) {
            const int here = light(pixels + 4 * i);
            const QRgb beside = besides.at(line * m_pixelsPerLine + i);
            const int next = qGray(beside) + qAlpha(beside);
            m_edges[line * m_pixelsPerLine + i] = quint8(
                    std::min(255, std::abs(here - next) + std::abs(here - light(before + 4 * i))));
        }
    }
}

double StripSamples::pixelDifference(int shift) const
{
    return byteDifference(m_pixels, m_pixelsPerLine * 4, shift);
}

double StripSamples::outlineDifference(int shift) const
{
    return byteDifference(m_alphas, m_pixelsPerLine, shift);
}

double StripSamples::edgeDifference(int shift) const
{
    return byteDifference(m_edges, m_pixelsPerLine, shift);
}

double StripSamples::byteDifference(const QVector<quint8> &bytes, int perLine, int shift)
{
    const int lines = perLine > 0 ? bytes.size() / perLine : 0;
    const int pairs = lines - shift;
    if (shift <= 0 || pairs <= 0)
        return 0;
    const int step = stepFor(pairs);
    qint64 sum = 0;
    int compared = 0;
    for (int line = 0; line < pairs; line += step) {
        const quint8 *a = bytes.constData() + line * perLine;
        const quint8 *b = a + shift * perLine;
        int lineSum = 0;
        for (int i = 0; i < perLine; ++i)
            lineSum += std::abs(int(a[i]) - int(b[i]));
        sum += lineSum;
        ++compared;
    }
    return double(sum) / (255.0 * perLine * compared);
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
