/*
 * Sets a text stream's encoding according to the Qt major. Decoding reads bytes in the system
 * encoding and turns any surrogate outside a proper pair into the replacement character.
 */
#include "textencoding.h"

#include <QIODevice>
#include <QString>
#include <QTextStream>
#include <QtGlobal>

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

QString TextEncoding::decodeSystem(const QByteArray &bytes)
{
    QTextStream stream(bytes, QIODevice::ReadOnly);
    useSystem(stream);
    QString text = stream.readAll();
    // A high surrogate directly followed by a low one is kept as a pair. Any other surrogate,
    // whether lone or out of order, becomes the replacement character.
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        else if (text.at(i).isSurrogate())
            text[i] = QChar::ReplacementCharacter;
    }
    return text;
}
