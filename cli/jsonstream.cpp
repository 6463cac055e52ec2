/*
 * Writes JSON to the text stream as calls come, keeping only a stack of open levels, each with its
 * closing bracket and whether anything was written into it yet. Every member or element passes
 * through begin, which adds the comma and an indented new line; close pops a level.
 */
#include "jsonstream.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

namespace {

// A value on one line, quoted and escaped as JSON wants it.
QString serialised(const QJsonValue &value)
{
    // A bare string or number is wrapped in an array for QJsonDocument; mid drops the brackets, so
    // "a" gives ["a"] and then "a".
    const QByteArray wrapped = QJsonDocument(QJsonArray{ value }).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(wrapped.mid(1, wrapped.size() - 2));
}

} // namespace

JsonStream::JsonStream(QTextStream &out)
    : m_out(out)
{ }

void JsonStream::openObject(const QString &key)
{
    begin(key);
    m_out << '{';
    m_levels.append({ '}', true });
}

void JsonStream::openArray(const QString &key)
{
    begin(key);
    m_out << '[';
    m_levels.append({ ']', true });
}

void JsonStream::write(const QString &key, const QJsonValue &value)
{
    begin(key);
    m_out << serialised(value);
}

void JsonStream::close()
{
    const Level level = m_levels.takeLast();
    // An empty level closes on its own line, as {} or [].
    if (!level.empty)
        indent();
    m_out << level.closer;
    if (m_levels.isEmpty())
        m_out << '\n';
}

void JsonStream::begin(const QString &key)
{
    if (!m_levels.isEmpty()) {
        if (!m_levels.last().empty)
            m_out << ',';
        m_levels.last().empty = false;
        indent();
    }
    if (!key.isNull())
        m_out << serialised(key) << ": ";
}

void JsonStream::indent()
{
    m_out << '\n' << QString(m_levels.size() * 2, QLatin1Char(' '));
}
