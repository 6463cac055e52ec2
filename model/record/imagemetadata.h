#pragma once

#include "picturesfolder.h"
#include "pngheader.h"
#include "propertyrules.h"
#include "textfileintent.h"
#include "textfilesnapshot.h"

#include <QFileInfo>
#include <QObject>
#include <QSharedPointer>
#include <QStringList>

#include <array>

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
    // The same, told by the folder's listing what stood at the names of the image and its text
    // file, which spares a look at each before it is opened.
    ImageMetadata(const QFileInfo &imageFile, const PicturesFolder &listing);

    // The image's name without its ".png" ending; the text file bears the same name.
    static QString displayName(const QFileInfo &imageFile);

    QFileInfo imageFileInfo() const { return m_imageFile; }
    // Made from the image's absolute path, which its own path is then too.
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
    // One frame's size: -1 for both sides when Horizontal Animation gives no direction; the divided
    // side is -1 when Number of Animations is no number, and the other side is the picture's.
    int frameWidth() const;
    int frameHeight() const;

    // Whether the image's name, as the system's encoding reads it, gives other bytes than the
    // file's: neither the image nor its text file can be opened by that name.
    bool hasUnreadableName() const { return m_unreadableName; }
    // The other images of the folder whose text file is this one's ("a.PNG" beside "a.png").
    QStringList textFileSharedWith() const { return m_textFileSharedWith; }
    void setTextFileSharedWith(const QStringList &images) { m_textFileSharedWith = images; }
    // Whether the text file existed and could be read when the record was made.
    bool hadTextFile() const { return m_hadTextFile; }
    // Why a text file that stood there was not read (a FolderFile reason), or empty.
    QString textFileProblem() const { return m_textFileProblem; }
    // What the text file held when it was read or last written.
    const TextFileSnapshot &textFileSnapshot() const { return m_textFileSnapshot; }
    // Whether another program changed, created or deleted the text file since it was read.
    bool textFileChangedOnDisk() const;
    // Whether a value differs from what the text file held when it was read or last written; an
    // edit that was undone leaves none.
    bool editedSinceRead(ImageProperty property) const;
    bool editedSinceRead() const;

    // At most keptUnreadLines of the non-blank lines of the text file that no property was read
    // from, trimmed, each shortened as PropertyRules::shortened() shortens a value, in file order;
    // a junk file may hold a million of them.
    QStringList unreadLines() const { return m_unreadLines; }
    int unreadLineCount() const { return m_unreadLineCount; }
    static constexpr int keptUnreadLines = 10;
    static constexpr int keptUnreadLength = PropertyRules::shortenedLength;
    // Whether the text file's lines ended in carriage returns alone, so that it read as one line.
    bool hadCarriageReturnLineEnds() const { return m_carriageReturnLineEnds; }
    // The values the text file's maker evidently meant where its letter reads otherwise.
    const TextFileIntent &textFileIntent() const { return m_intent; }

    void setToDefaults(QSharedPointer<DefaultProperties> defaults);
    // The nine values that setToDefaults() would give the record, in file order.
    std::array<QString, PropertyRules::count>
    defaultValues(const DefaultProperties &defaults) const;
    // Writes the nine values as a batch of this record alone does (TextFileBatch): through a
    // temporary and a rename, through a link only inside the folder, and not at all when the file
    // holds these bytes already. True when the file holds the values; false, with the record as it
    // was, when it could not be written.
    bool writeTextFile();
    // The text file's bytes for the nine values.
    QByteArray textFileBytes() const;
    // The text file now holds these bytes, written or found there: the values count as on disk,
    // and the file as unchanged on disk.
    void wroteTextFile(const QByteArray &bytes);

private:
    ImageMetadata(const QFileInfo &imageFile, const PicturesFolder *listing);
    void readTextFile(PicturesFolder::Seen seen);
    void collectUnreadLines(const QString &text, const QBitArray &used);
    // Counts a non-blank line that no value came from, and keeps the first few.
    bool keepUnreadLine(QStringView line);
    void readPngHeader(PicturesFolder::Seen seen);

    QFileInfo m_imageFile;
    QFileInfo m_textFile;
    bool m_modified = false;
    bool m_unreadableName = false;
    QStringList m_textFileSharedWith;
    QString m_values[PropertyRules::count];
    std::array<QString, PropertyRules::count> m_valuesOnDisk;
    PngHeader m_pngHeader;
    bool m_hadTextFile = false;
    QString m_textFileProblem;
    TextFileSnapshot m_textFileSnapshot;
    bool m_carriageReturnLineEnds = false;
    TextFileIntent m_intent;
    QStringList m_unreadLines;
    int m_unreadLineCount = 0;
};
