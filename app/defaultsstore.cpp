/*
 * Loads and stores the default image properties in QSettings, one key for each field.
 */
#include "defaultsstore.h"

#include "app/settingskeys.h"
#include "model/defaultproperties.h"

#include <QSettings>

// The second argument to value() is what a key that was never stored gives, for example true for
// hasAlpha and 0 for each fixed edge.
void DefaultsStore::read(DefaultProperties &defaults)
{
    QSettings settings;
    defaults.hasAlpha = settings.value(SettingsKeys::hasAlpha, true).toBool();
    defaults.numAnimations = settings.value(SettingsKeys::numAnimations, 0).toInt();
    // The enum is stored as its int value and cast back; without a stored value it is
    // AutoDetermine.
    defaults.horizontalAnimation = static_cast<DefaultProperties::HorizontalAnimationValue>(
            settings.value(SettingsKeys::horizontalAnimation, DefaultProperties::AutoDetermine)
                    .toInt());
    defaults.verticalResizable =
            settings.value(SettingsKeys::verticalResizableDefault, false).toBool();
    defaults.horizontalResizable =
            settings.value(SettingsKeys::horizontalResizableDefault, false).toBool();
    defaults.fixedTop = settings.value(SettingsKeys::fixedTop, 0).toInt();
    defaults.fixedBottom = settings.value(SettingsKeys::fixedBottom, 0).toInt();
    defaults.fixedLeft = settings.value(SettingsKeys::fixedLeft, 0).toInt();
    defaults.fixedRight = settings.value(SettingsKeys::fixedRight, 0).toInt();
}

void DefaultsStore::write(const DefaultProperties &defaults)
{
    QSettings settings;
    settings.setValue(SettingsKeys::hasAlpha, defaults.hasAlpha);
    settings.setValue(SettingsKeys::numAnimations, defaults.numAnimations);
    // Stored as an int so that read() can cast it back to the same enum.
    settings.setValue(SettingsKeys::horizontalAnimation,
                      static_cast<int>(defaults.horizontalAnimation));
    settings.setValue(SettingsKeys::verticalResizableDefault, defaults.verticalResizable);
    settings.setValue(SettingsKeys::horizontalResizableDefault, defaults.horizontalResizable);
    settings.setValue(SettingsKeys::fixedTop, defaults.fixedTop);
    settings.setValue(SettingsKeys::fixedBottom, defaults.fixedBottom);
    settings.setValue(SettingsKeys::fixedLeft, defaults.fixedLeft);
    settings.setValue(SettingsKeys::fixedRight, defaults.fixedRight);
    // Writes the values out now, so a later QSettings sees them straight away.
    settings.sync();
}
