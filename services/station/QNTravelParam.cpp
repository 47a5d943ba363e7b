#include "services/station/QNTravelParam.h"
