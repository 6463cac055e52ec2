#pragma once

#include <QString>

// The nine properties of an accompanying text file, in the order Kontakt's file, the record and the
// table share.
enum class ImageProperty {
    HasAlphaChannel,
    NumberOfAnimations,
    HorizontalAnimation,
    VerticalResizable,
    HorizontalResizable,
    FixedTop,
    FixedBottom,
    FixedLeft,
    FixedRight
};

// What each property is called in the file, in the details and in the table, what kind of value it
// takes, and when a value is valid.
class PropertyRules
{
public:
    static constexpr int count = 9;

    // The kind decides the rule of a valid value: isYesNo() or isInteger().
    enum class Kind { YesNo, WholeNumber };

    static ImageProperty property(int index) { return static_cast<ImageProperty>(index); }
    static int index(ImageProperty property) { return static_cast<int>(property); }

    // As the file writes it; never translated.
    static QString key(ImageProperty property);
    // As the details of an image name it.
    static QString displayName(ImageProperty property);
    // The title of the property's column in the table.
    static QString columnTitle(ImageProperty property);
    static Kind kind(ImageProperty property);
    static bool takesYesNo(ImageProperty property) { return kind(property) == Kind::YesNo; }

    // Strict checks of a whole text, as the table marks cells: a valid text reads back unchanged.
    // A number is decimal digits only that fit an int; its value is given, when asked for.
    static bool isYesNo(const QString &text);
    static bool isInteger(const QString &text, int *value = nullptr);
    static bool isValid(ImageProperty property, const QString &text);
    // Why a text is not valid, with blanks at its ends named so they can be seen:
    // Expected yes or no, found "yes " (a space at the end). Empty for a valid text.
    static QString whyInvalid(ImageProperty property, const QString &text);
    // A binary or foreign file can hold long values and lines; their start shows the problem: at
    // most shortenedLength characters of the text, then an ellipsis. A character made of two
    // UTF-16 units is never cut in half.
    static constexpr int shortenedLength = 80;
    static QString shortened(QStringView text);

    // Lenient reading of a number, as QString::toInt reads it, wherever the program derives
    // something from it; false for text that holds none.
    static bool toInt(const QString &text, int *value);
    // Lenient reading of a yes/no text, wherever the program derives something from it.
    static bool meansYes(const QString &text);
    static bool meansNo(const QString &text);
    // The text the program itself writes for a yes/no value.
    static QString yesNo(bool yes);
};
