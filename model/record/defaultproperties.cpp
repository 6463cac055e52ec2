#include "defaultproperties.h"

DefaultProperties::DefaultProperties()
{
    // The defaults dialog keeps these values in a QVariant; the name makes the type findable.
    qRegisterMetaType<HorizontalAnimationValue>("DefaultProperties::HorizontalAnimationValue");
}

bool DefaultProperties::hasKnownDirection() const
{
    return horizontalAnimation == Yes || horizontalAnimation == No
            || horizontalAnimation == AutoDetermine;
}
