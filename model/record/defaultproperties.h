#pragma once

#include <QMetaType>
#include <QObject>

// The nine values an image receives when its properties are set to their defaults.
class DefaultProperties : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY(DefaultProperties)

public:
    // A fixed underlying type: a stored value outside the three (a damaged settings store) is still
    // a value of the type, and is handled where it is used.
    enum HorizontalAnimationValue : int { Yes = 0, No = 1, AutoDetermine = 2 };

    DefaultProperties();

    // Whether horizontalAnimation is one of the three.
    bool hasKnownDirection() const;

    bool hasAlpha = true;
    int numAnimations = 0;
    HorizontalAnimationValue horizontalAnimation = AutoDetermine;
    bool verticalResizable = false;
    bool horizontalResizable = false;
    int fixedTop = 0;
    int fixedBottom = 0;
    int fixedLeft = 0;
    int fixedRight = 0;
};

Q_DECLARE_METATYPE(DefaultProperties::HorizontalAnimationValue)
