#pragma once

#include "CHTTPHeader.h"

// Base of the RTSP-only headers.
class CRTSPHeader : public CHTTPHeader {
};
