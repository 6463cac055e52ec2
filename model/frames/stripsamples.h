#pragma once

#include <QImage>
#include <QVector>

// A picture seen as a sequence of lines along one axis (columns for frames side by side, rows for
// stacked frames), reduced to what a frame guess compares: a few pixels of each line, a profile of
// each line (coverage, colour, texture) and whether it is blank. Sampling keeps the comparisons
// cheap next to decoding the picture, however long the strip.
class StripSamples
{
public:
    // A picture of any format; one that is not of 32-bit pixels is read a few rows at a time.
    StripSamples(const QImage &picture, bool horizontal);

    int length() const { return m_length; }
    int across() const { return m_across; }

    // The mean difference (0 to 1) of the sampled pixels of line i and line i + shift, over the
    // lines where both exist.
    double pixelDifference(int shift) const;
    // The same for the alpha channel alone: alike where the lines share one outline.
    double outlineDifference(int shift) const;
    // The same for the edges at the sampled pixels, whatever their colours: alike where lines
    // share their shapes, as a lit and an unlit state do.
    double edgeDifference(int shift) const;
    // The same for the lines' profiles: alike when lines cover the same part of the picture with
    // the same colours, even where their pixels differ.
    double profileDifference(int shift) const;
    // Fully transparent, or one colour from end to end.
    bool isBlank(int line) const { return m_blank.at(line); }

private:
    class LineSampler;
    void samplePixels(LineSampler &sampler);
    void sampleProfiles(LineSampler &sampler);
    void findEdges(const QVector<QRgb> &besides);
    static double byteDifference(const QVector<quint8> &bytes, int perLine, int shift);

    static constexpr int pixelSamples = 16;
    static constexpr int profileSamples = 32;
    static constexpr int profileFeatures = 6;

    int m_length = 0;
    int m_across = 0;
    int m_pixelsPerLine = 0;
    QVector<quint8> m_pixels;
    QVector<quint8> m_alphas;
    QVector<quint8> m_edges;
    QVector<float> m_profile;
    QVector<bool> m_blank;
};
