// The dialogs stand beside the table, not on it: this include may not be found.
#include "proptable.h"
