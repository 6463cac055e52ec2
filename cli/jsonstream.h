#pragma once

#include <QJsonValue>
#include <QString>
#include <QVector>

class QTextStream;

// Writes one JSON document piece by piece, so that a large one is never held whole: objects and
// arrays are opened and closed in turn, members and elements written as they come.
class JsonStream
{
public:
    explicit JsonStream(QTextStream &out);

    // Opens an object or an array, as a member named key of the open object, or as an element.
    void openObject(const QString &key = QString());
    void openArray(const QString &key = QString());
    // A member of the open object (key given) or an element of the open array.
    void write(const QString &key, const QJsonValue &value);
    void write(const QJsonValue &value) { write(QString(), value); }
    // Closes what was opened last; the document ends with a line feed when the outermost closes.
    void close();

private:
    void begin(const QString &key);
    void indent();

    QTextStream &m_out;
    struct Level
    {
        char closer;
        bool empty;
    };
    QVector<Level> m_levels;
};
