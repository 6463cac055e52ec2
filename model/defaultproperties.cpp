/*
 * Defaults the constructor: each member takes its declared initializer or default.
 */
#include "defaultproperties.h"

DefaultProperties::DefaultProperties() = default;
