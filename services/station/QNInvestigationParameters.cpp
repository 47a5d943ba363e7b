#include "services/station/QNInvestigationParameters.h"
