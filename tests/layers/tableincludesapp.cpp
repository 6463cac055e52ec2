// The table must not see the app above it: this include may not be found.
#include "skinmarktexteditor.h"
