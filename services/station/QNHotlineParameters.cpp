#include "services/station/QNHotlineParameters.h"
