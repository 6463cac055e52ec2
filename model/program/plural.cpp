/*
 * Only a count of exactly one takes the first form; zero takes other.
 */
#include "plural.h"

QString Plural::pick(int count, const QString &one, const QString &other)
{
    return count == 1 ? one : other;
}
