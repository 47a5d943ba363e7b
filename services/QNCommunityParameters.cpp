#include "services/QNCommunityParameters.h"

