/*
 * Supplies a millisecond clock and a printout of round-robin scheduling attributes. The report
 * fills a local attribute object, reads it back and prints it without creating a thread.
 */
#include "SysUtil.h"

#include <pthread.h>
#include <sched.h>
#include <sys/time.h>

#include <cstdio>

namespace rtsp {

int64_t MillisecondClock()
{
    struct timeval tv;
    gettimeofday(&tv, nullptr);
    // Seconds are widened before the multiplication so that it runs in 64 bits; 5 s and 250999 us
    // give 5250.
    return static_cast<int64_t>(tv.tv_sec) * 1000 + tv.tv_usec / 1000;
}

void ReportScheduling()
{
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    // Without explicit scheduling, a thread would inherit its creator's policy and ignore the one
    // set here.
    pthread_attr_setinheritsched(&attr, PTHREAD_EXPLICIT_SCHED);
    // The policy precedes the priority because glibc checks a priority against the policy already
    // stored.
    pthread_attr_setschedpolicy(&attr, SCHED_RR);
    struct sched_param param;
    param.sched_priority = sched_get_priority_max(SCHED_RR);
    pthread_attr_setschedparam(&attr, &param);

    int inherit = 0;
    pthread_attr_getinheritsched(&attr, &inherit);
    printf(inherit == PTHREAD_EXPLICIT_SCHED ? "Inheritsched:PTHREAD_EXPLICIT_SCHED\n"
                                             : "Inheritsched:PTHREAD_INHERIT_SCHED\n");
    int policy = 0;
    pthread_attr_getschedpolicy(&attr, &policy);
    if (policy == SCHED_FIFO)
        printf("Schedpolicy:SCHED_FIFO\n");
    else if (policy == SCHED_RR)
        printf("Schedpolicy:SCHED_RR\n");
    else
        printf("Schedpolicy:SCHED_OTHER\n");
    struct sched_param readBack;
    readBack.sched_priority = 0;
    pthread_attr_getschedparam(&attr, &readBack);
    printf("Max priority:%u\n", static_cast<unsigned>(sched_get_priority_max(SCHED_RR)));
    printf("Min priority:%u\n", static_cast<unsigned>(sched_get_priority_min(SCHED_RR)));
    printf("sched_priority:%u\n", static_cast<unsigned>(readBack.sched_priority));
    pthread_attr_destroy(&attr);
}

}  // namespace rtsp
