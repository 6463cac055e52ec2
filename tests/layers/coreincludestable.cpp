// The core must not see the widgets' layers: this include may not be found.
#include "proptable.h"
