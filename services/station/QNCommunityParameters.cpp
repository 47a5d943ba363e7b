#include "services/station/QNCommunityParameters.h"
