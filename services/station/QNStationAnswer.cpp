#include "services/station/QNStationAnswer.h"
