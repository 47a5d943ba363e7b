#pragma once

// The process's resident memory in kilobytes (VmRSS), or -1 where it cannot be read.
long residentKilobytes();
// The most the process has had resident so far, in kilobytes (VmHWM), or -1.
long peakResidentKilobytes();
