#include "services/ZRWeatherInfoParams.h"
