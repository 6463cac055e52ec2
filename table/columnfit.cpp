#include "columnfit.h"

#include <numeric>

QVector<int> ColumnFit::widths(const QVector<int> &wanted, const QVector<int> &least, int available)
{
    QVector<int> result = wanted;
    const int count = wanted.size();
    if (count == 0 || least.size() != count)
        return result;
    const int total = std::accumulate(wanted.cbegin(), wanted.cend(), 0);
    if (total <= available) {
        // The pixels that do not divide evenly go to the first columns, one each.
        const int extra = available - total;
        for (int column = 0; column < count; ++column)
            result[column] += extra / count + (column < extra % count ? 1 : 0);
        return result;
    }
    const int leastTotal = std::accumulate(least.cbegin(), least.cend(), 0);
    if (leastTotal >= available)
        return least;
    // Every column gives up the same share of what it can spare; rounding down leaves a few
    // pixels, which the first columns take back.
    const double kept = double(available - leastTotal) / (total - leastTotal);
    int used = 0;
    for (int column = 0; column < count; ++column) {
        result[column] = least.at(column) + int((wanted.at(column) - least.at(column)) * kept);
        used += result[column];
    }
    for (int column = 0; used < available; column = (column + 1) % count, ++used)
        ++result[column];
    return result;
}
