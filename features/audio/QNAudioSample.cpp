/*
 * Builds audio items in memory from fixed texts and counts, with addresses joined to the host
 * QNMusicManager returns. Each call makes a new value, so changing one result leaves the others
 * alone.
 */
#include "features/audio/QNAudioSample.h"

#include "features/radio/QNMusicManager.h"

#include <QRandomGenerator>

QNAudio QNAudioSample::playerItem()
{
    QNAudio audio;
    audio.pic_url = QNMusicManager::liveStreamHost() + QStringLiteral("/standin/images/audio-sample.png");
    audio.audioName = QStringLiteral("海湾往事");
    audio.audioUrl = QNMusicManager::liveStreamHost() + QStringLiteral("/live/live2/playlist.m3u8");
    audio.playCount = 589;
    audio.audio_zan_num = 1234;
    audio.comment_num = 344;
    // The line breaks count towards the height of the player row, which is measured from this
    // text.
    audio.descText = QStringLiteral("今晨七时起，栖川滨江大道实行单向通行，请过往车辆提前绕行。\n"
                                    "市气象台预计，今天白天多云转晴，最高气温二十六度，傍晚前后沿海有阵风。\n"
                                    "本周末，栖川音乐广播将在滨江公园举办听众见面会，欢迎收听并参加。");
    audio.channel_name = QStringLiteral("FM 101.7");
    return audio;
}

QNAudio QNAudioSample::listItem(int i)
{
    QNAudio audio;
    audio.pic_url = QNMusicManager::liveStreamHost() + QStringLiteral("/standin/images/audio-list.png");
    audio.audioName = QStringLiteral("栖川夜话%1").arg(i);
    // Item 3, for example, gets 619 plays, 1264 likes and 374 comments.
    audio.playCount = 10 * i + 589;
    audio.audio_zan_num = 10 * i + 1234;
    audio.comment_num = 10 * i + 344;
    // Drawn anew from 0 to 99 on each call, so the same i can return a different number.
    audio.sets_num = int(QRandomGenerator::global()->bounded(100));
    if (i == 0) {
        audio.desc = QStringLiteral("栖川夜话陪伴每一位晚归的听众，讲述这座海湾城市里的老街、旧事与新人，"
                                    "每晚十点整准时与你相约在温暖的电波里，不见不散。");
    }
    return audio;
}
