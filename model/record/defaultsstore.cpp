/*
 * Moves the nine default values between a DefaultProperties object and the per-user QSettings
 * store. Reading starts from a freshly made DefaultProperties, whose field initialisers are the
 * fallbacks for absent keys; stored counts below zero fall back too. Writing stores every field
 * and syncs at once.
 */
#include "defaultsstore.h"

#include "defaultproperties.h"
#include "settingskeys.h"

#include <QSettings>

namespace {

// A negative number would be written into every text file by Set All, and then read back as empty;
// it counts as not stored.
int storedCount(const QSettings &settings, const QString &key, int builtIn)
{
    // A stored -3 gives builtIn, here 0, and a stored text that is no number converts to 0 through
    // toInt.
    const int stored = settings.value(key, builtIn).toInt();
    return stored < 0 ? builtIn : stored;
}

} // namespace

void DefaultsStore::read(DefaultProperties &defaults)
{
    const DefaultProperties builtIn;
    QSettings settings;
    defaults.hasAlpha = settings.value(SettingsKeys::hasAlpha, builtIn.hasAlpha).toBool();
    defaults.numAnimations =
            storedCount(settings, SettingsKeys::numAnimations, builtIn.numAnimations);
    // Any stored integer is cast, even one outside the three values; hasKnownDirection lets users
    // of the object detect such a value.
    defaults.horizontalAnimation = static_cast<DefaultProperties::HorizontalAnimationValue>(
            settings.value(SettingsKeys::horizontalAnimation, builtIn.horizontalAnimation).toInt());
    // The key constant, not its text, picks the field, and the crossed key names in SettingsKeys
    // keep older stores read correctly.
    defaults.verticalResizable =
            settings.value(SettingsKeys::verticalResizableDefault, builtIn.verticalResizable)
                    .toBool();
    defaults.horizontalResizable =
            settings.value(SettingsKeys::horizontalResizableDefault, builtIn.horizontalResizable)
                    .toBool();
    defaults.fixedTop = storedCount(settings, SettingsKeys::fixedTop, builtIn.fixedTop);
    defaults.fixedBottom = storedCount(settings, SettingsKeys::fixedBottom, builtIn.fixedBottom);
    defaults.fixedLeft = storedCount(settings, SettingsKeys::fixedLeft, builtIn.fixedLeft);
    defaults.fixedRight = storedCount(settings, SettingsKeys::fixedRight, builtIn.fixedRight);
}

void DefaultsStore::write(const DefaultProperties &defaults)
{
    QSettings settings;
    settings.setValue(SettingsKeys::hasAlpha, defaults.hasAlpha);
    settings.setValue(SettingsKeys::numAnimations, defaults.numAnimations);
    settings.setValue(SettingsKeys::horizontalAnimation,
                      static_cast<int>(defaults.horizontalAnimation));
    settings.setValue(SettingsKeys::verticalResizableDefault, defaults.verticalResizable);
    settings.setValue(SettingsKeys::horizontalResizableDefault, defaults.horizontalResizable);
    settings.setValue(SettingsKeys::fixedTop, defaults.fixedTop);
    settings.setValue(SettingsKeys::fixedBottom, defaults.fixedBottom);
    settings.setValue(SettingsKeys::fixedLeft, defaults.fixedLeft);
    settings.setValue(SettingsKeys::fixedRight, defaults.fixedRight);
    settings.sync();
}
