#pragma once

#include "pngheader.h"
#include "propertyrules.h"

#include <QFileInfo>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

class DefaultProperties;
class QBitArray;

// One PNG image of a pictures folder: its accompanying text file, the nine property values as text,
// and the image's size in pixels.
class ImageMetadata : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(ImageMetadata)

public:
    explicit ImageMetadata(const QFileInfo &imageFile);

    // The image's name without its ".png" ending; the text file bears the same name.
    static QString displayName(const QFileInfo &imageFile);

    QFileInfo imageFileInfo() const { return m_imageFile; }
    QFileInfo textFileInfo() const { return m_textFile; }

    QString value(ImageProperty property) const;
    bool setValue(ImageProperty property, const QString &text);

    QString hasAlphaChannel() const { return value(ImageProperty::HasAlphaChannel); }
    QString numberOfAnimations() const { return value(ImageProperty::NumberOfAnimations); }
    QString horizontalAnimation() const { return value(ImageProperty::HorizontalAnimation); }
    QString verticalResizable() const { return value(ImageProperty::VerticalResizable); }
    QString horizontalResizable() const { return value(ImageProperty::HorizontalResizable); }
    QString fixedTop() const { return value(ImageProperty::FixedTop); }
    QString fixedBottom() const { return value(ImageProperty::FixedBottom); }
    QString fixedLeft() const { return value(ImageProperty::FixedLeft); }
    QString fixedRight() const { return value(ImageProperty::FixedRight); }

    bool setHasAlphaChannel(const QString &text);
    bool setNumberOfAnimations(const QString &text);
    bool setHorizontalAnimation(const QString &text);
    bool setVerticalResizable(const QString &text);
    bool setHorizontalResizable(const QString &text);
    bool setFixedTop(const QString &text);
    bool setFixedBottom(const QString &text);
    bool setFixedLeft(const QString &text);
    bool setFixedRight(const QString &text);

    bool isModified() const { return m_modified; }

    int imageWidth() const { return m_pngHeader.width(); }
    int imageHeight() const { return m_pngHeader.height(); }
    // What the image's PNG header told when the record was made; invalid for a file that is no PNG.
    const PngHeader &pngHeader() const { return m_pngHeader; }
    int frameWidth() const;
    int frameHeight() const;

    // Whether the text file existed and could be read when the record was made.
    bool hadTextFile() const { return m_hadTextFile; }
    // Non-blank lines of the text file that no property was read from, trimmed, in file order.
    QStringList unreadLines() const { return m_unreadLines; }
    // Whether the text file's lines ended in carriage returns alone, so that it read as one line.
    bool hadCarriageReturnLineEnds() const { return m_carriageReturnLineEnds; }

    void setToDefaults(QSharedPointer<DefaultProperties> defaults);
    bool writeTextFile() const;

private:
    void readTextFile();
    void collectUnreadLines(const QString &text, const QBitArray &used);
    void readPngHeader();
    int dividedByAnimations(int length) const;

    QFileInfo m_imageFile;
    QFileInfo m_textFile;
    bool m_modified = false;
    QString m_values[PropertyRules::count];
    PngHeader m_pngHeader;
    bool m_hadTextFile = false;
    bool m_carriageReturnLineEnds = false;
    QStringList m_unreadLines;
};
