#include "services/QNTravelParam.h"

