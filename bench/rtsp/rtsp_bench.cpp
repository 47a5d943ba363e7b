// Decoding speed of RTSP answers and SDP bodies recorded from a real server.
//   rtsp_bench [fixture directory]
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "CRTSPMessage.h"
#include "CSDPContent.h"

using namespace rtsp;

namespace {
// A file that can't be opened yields an empty string, which main takes as a missing fixture.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// The steady clock never goes backwards, so a change of the system time can't distort the figure.
template <class F> double Seconds(F&& body)
{
    auto start = std::chrono::steady_clock::now();
    body();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

int main(int argc, char** argv)
{
    std::string dir = argc > 1 ? argv[1] : RTSP_FIXTURE_DIR;
    std::vector<std::string> answers;
    for (const char* name : {"h264-options", "h264-describe", "h264-setup", "h264-play", "pcma-options",
                             "pcma-describe", "pcma-setup", "pcma-play"})
        answers.push_back(ReadFile(dir + "/" + name + ".response"));
    std::vector<std::string> bodies = {ReadFile(dir + "/h264.sdp"), ReadFile(dir + "/pcma.sdp")};
    for (const auto& a : answers)
        if (a.empty()) {
            fprintf(stderr, "fixtures missing in %s\n", dir.c_str());
            return 1;
        }

    const int kAnswers = 100000;
    const int kBodies = 10000;
    // The failure count runs on through both measurements and decides the exit status, while the
    // byte count is started again for the second.
    long bytes = 0, failures = 0;
    double answerTime = Seconds([&] {
        for (int i = 0; i < kAnswers; ++i) {
            // Takes the texts in turn: 100,000 rounds over eight answers decode each 12,500 times,
            // so short and long answers weigh equally by count.
            const std::string& text = answers[i % answers.size()];
            // A new message each round keeps state from one answer out of the next; its
            // construction and destruction are part of the time.
            CRTSPMessage message;
            // A result of zero or less counts as a failure, and its bytes are still added to the
            // throughput.
            if (message.Decode(text.data(), static_cast<int>(text.size())) <= 0) ++failures;
            bytes += static_cast<long>(text.size());
        }
    });
    printf("RTSP answers: %d decoded in %.3f s: %.0f messages/s, %.1f MB/s\n", kAnswers, answerTime,
           kAnswers / answerTime, bytes / answerTime / 1e6);

    // Without this reset the answers' bytes would inflate the SDP rate.
    bytes = 0;
    double sdpTime = Seconds([&] {
        for (int i = 0; i < kBodies; ++i) {
            const std::string& text = bodies[i % bodies.size()];
            CSDPContent sdp;
            if (sdp.Decode(text.data(), static_cast<int>(text.size())) <= 0) ++failures;
            bytes += static_cast<long>(text.size());
        }
    });
    printf("SDP bodies: %d decoded in %.3f s: %.0f bodies/s, %.1f MB/s\n", kBodies, sdpTime, kBodies / sdpTime,
           bytes / sdpTime / 1e6);
    if (failures) printf("decode failures: %ld\n", failures);
    return failures ? 1 : 0;
}
