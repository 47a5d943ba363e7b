// What the detail page's programme row costs for a series of 200 episodes: the row height
// (QNAudioVod_detaiCell::heightWithContent, a layout on an empty view) and one layout pass of
// QNMusicDetaiCell in a 375-point table row, both of which build every sub-view anew. Median and
// range of 50 runs each, and the heights, at 375 points. Prints the figures.
#include "features/audio/QNMusicDetaiCell.h"
#include "services/station/QNAudioVod_detaiModel.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

void report(const char* what, const std::function<void()>& run)
{
    std::vector<double> times;
    for (int i = 0; i < 50; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-44s median %.2f ms (min %.2f, max %.2f, 50 runs)\n", what, times[times.size() / 2], times.front(),
                times.back());
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("CITYMEDIA_SCREEN_SIZE", "375x667");
    QApplication app(argc, argv);

    auto model = std::make_shared<QNAudioVod_detaiModel>();
    model->audio_id = QStringLiteral("1");
    model->audio_name = QStringLiteral("栖川夜话 城市故事");
    model->audio_type = QStringLiteral("2");
    model->type = 1;
    model->segment = 12;
    for (int i = 0; i < 200; ++i) {
        QNAudioVod_detaiChildModel episode;
        episode.name = QStringLiteral("第%1集").arg(i + 1);
        episode.vod = QStringLiteral("http://127.0.0.1:9/media/%1.mp3").arg(i + 1);
        model->audios.append(episode);
    }

    double height = 0;
    report("heightWithContent: (200 episodes)", [&] { height = QNAudioVod_detaiCell::heightWithContent(model.get()); });

    QNMusicDetaiCell cell;
    cell.setModel(model);
    cell.resize(375, int(height));
    cell.show();
    int layouts = 0;
    report("QNMusicDetaiCell layout pass (200 episodes)", [&] {
        cell.setNeedsLayout();
        cell.layoutIfNeeded();
        ++layouts;
    });
    std::printf("row height %.1f points; %d layout passes; %d sub-views after the last\n", height, layouts,
                int(cell.contentView()->findChildren<QWidget*>().size()));
    return 0;
}
