#pragma once

#include "services/station/QNAudioProgramListModel.h"

// One programme of a live television channel's day: the same record as a radio channel's.
using QNVideoProgramListModel = QNAudioProgramListModel;
