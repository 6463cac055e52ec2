#pragma once

#include <QCoreApplication>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// Rows of the property table as tab-separated text, one line per row, the way spreadsheets
// exchange them.
class ClipboardRows
{
    Q_DECLARE_TR_FUNCTIONS(ClipboardRows)

public:
    static QString format(const QList<QStringList> &rows);

    // Reads lines of the nine property values; a line may begin with one of the image names, which
    // is dropped. Any line with another number of values makes the whole text invalid.
    ClipboardRows(const QString &text, const QSet<QString> &imageNames);

    bool isValid() const { return m_error.isEmpty(); }
    QString errorString() const { return m_error; }
    // Nine values each, in the properties' order.
    QList<QStringList> lines() const { return m_lines; }

private:
    QList<QStringList> m_lines;
    QString m_error;
};
