#include "services/QNHotlineParameters.h"

