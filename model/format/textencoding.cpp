/*
 * Chooses the encoding of text streams under either Qt major, and decodes file names and file
 * contents. Both skip the codec whenever every byte or character is printable ASCII, a tab or a
 * line end. decodeSystem then keeps each valid surrogate pair and turns any lone surrogate into
 * U+FFFD.
 */
#include "textencoding.h"

#include <QFile>
#include <QIODevice>
#include <QString>
#include <QTextStream>
#include <QtGlobal>

#include <algorithm>
#include <cstring>

#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
#    include <QTextCodec>
#endif

void TextEncoding::useSystem(QTextStream &stream)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    stream.setEncoding(QStringConverter::System);
#else
    stream.setCodec(QTextCodec::codecForLocale());
#endif
}

void TextEncoding::useUtf8(QTextStream &stream)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    stream.setEncoding(QStringConverter::Utf8);
#else
    stream.setCodec("UTF-8");
#endif
}

namespace {

// Printable ASCII and line ends read the same in every encoding a system uses, and hold no
// byte-order mark.
bool isPlainAscii(ushort c)
{
    // Tab, line feed and carriage return are the only control characters let through; any other,
    // or any code above 126, sends the text to the codec.
    return (c >= ' ' && c <= '~') || c == '\n' || c == '\r' || c == '\t';
}

bool isPlainAscii(const QByteArray &bytes)
{
    return std::all_of(bytes.cbegin(), bytes.cend(), [](char c) { return isPlainAscii(uchar(c)); });
}

} // namespace

QByteArray TextEncoding::encodeFileName(const QString &name)
{
    const bool plainAscii = std::all_of(name.cbegin(), name.cend(),
                                        [](QChar c) { return isPlainAscii(c.unicode()); });
    // For such a name toLatin1 gives the same bytes as any ASCII-compatible encoding.
    return plainAscii ? name.toLatin1() : QFile::encodeName(name);
}

QString TextEncoding::decodeFileName(const char *bytes)
{
    const char *end = bytes + std::strlen(bytes);
    const bool plainAscii = std::all_of(bytes, end, [](char c) { return isPlainAscii(uchar(c)); });
    return plainAscii ? QString::fromLatin1(bytes, int(end - bytes)) : QFile::decodeName(bytes);
}

QString TextEncoding::decodeSystem(const QByteArray &bytes)
{
    // Nearly every text file of a folder is read without a decoder.
    if (isPlainAscii(bytes))
        return QString::fromLatin1(bytes);
    QTextStream stream(bytes, QIODevice::ReadOnly);
    useSystem(stream);
    QString text = stream.readAll();
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}
