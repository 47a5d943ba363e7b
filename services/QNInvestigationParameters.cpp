#include "services/QNInvestigationParameters.h"

