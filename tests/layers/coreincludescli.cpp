// The core does not export the check command built on it: this include may not be found.
#include "checkcommand.h"
