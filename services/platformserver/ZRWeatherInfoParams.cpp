#include "services/platformserver/ZRWeatherInfoParams.h"
