#pragma once

#include "services/station/QNVideoGroupBaseModel.h"

// A row of the audio home or the item list of a group: type 0 a group of recommended programmes
// (or a group's on-demand items), 3 the category row; its items shared in display order.
class QNAudioGroupBaseModel : public QNVideoGroupBaseModel {};
