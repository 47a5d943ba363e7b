#include "services/QNStationAnswer.h"
