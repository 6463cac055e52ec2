// The preview stands on the core alone, not on the table: this include may not be found.
#include "proptable.h"
