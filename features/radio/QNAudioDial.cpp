/*
 * Supplies the parts of a paged strip of radio channels: a channel list, one page per channel, a
 * row of scale marks and the index of the page in view. A list from loadChannels or sampleChannels
 * goes to addChannelPages, and currentPage later turns the scroll offset back into an index into
 * that list. Both use the strip's width as the page width, so they agree only while the strip
 * keeps the width it had when the pages were added.
 */
#include "features/radio/QNAudioDial.h"

#include "base/QNImageExtension.h"
#include "platform/ImageView.h"
#include "platform/ScrollView.h"
#include "platform/TextAttributes.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <cmath>

void QNAudioDial::loadChannels(const QObject* context,
                               std::function<void(std::optional<QList<QNAudioLive_recomModel>>)> done)
{
    // Ties the answer to the context's lifetime: once the context is destroyed, done is not called
    // at all. A null context has the same effect.
    QPointer<const QObject> guard(context);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("audio/live_recom")), {},
        [guard, done](const QJsonObject& answer) {
            if (!guard)
                return;
            // An empty optional means failure, while an empty list means an accepted answer
            // without channels. Missing "data" or "channels" counts as the latter, because the
            // JSON conversions below give empty values.
            if (!QNNetworkEngine::isAcceptedAnswer(answer)) {
                done(std::nullopt);
                return;
            }
            QList<QNAudioLive_recomModel> channels;
            for (const QJsonValue& channel :
                 answer.value(QLatin1String("data")).toObject().value(QLatin1String("channels")).toArray()) {
                // Entries that are not objects are skipped, so the list can be shorter than the
                // array received.
                if (channel.isObject())
                    channels.append(QNAudioLive_recomModel(channel.toObject()));
            }
            done(channels);
        },
        [guard, done](const platform::Error&) {
            if (guard)
                done(std::nullopt);
        });
}

QList<QNAudioLive_recomModel> QNAudioDial::sampleChannels()
{
    QList<QNAudioLive_recomModel> channels;
    // The five entries differ only in the suffix of their names, −0 to −4; they share one
    // channel_id, so that cannot tell them apart.
    for (int i = 0; i < 5; ++i) {
        QNAudioLive_recomModel channel;
        channel.channel_id = QStringLiteral("10002");
        channel.channel_name = QStringLiteral("栖川新闻广播-%1").arg(i);
        channel.channel_code = QStringLiteral("FM20147");
        channel.channel_type = QStringLiteral("1");
        channel.live = QStringLiteral("http://radio.example.com/live/10002/playlist.m3u8");
        channel.pic = QStringLiteral("http://radio.example.com/images/10002.png");
        channel.program_id = QStringLiteral("6f1c2a9d4e8b4c03a7d5e2f190b3c6a8");
        channel.program_name = QStringLiteral("海外新闻速递");
        channel.plays = QStringLiteral("5331");
        channels.append(channel);
    }
    return channels;
}

QLabel* QNAudioDial::channelLabel(QWidget* page, const QString& text, int fontSize, const QRect& frame)
{
    auto* label = new QLabel(text, page);
    label->setFont(platform::systemFont(fontSize));
    label->setStyleSheet(QStringLiteral("color: #4c423c; background: transparent;"));
    label->setGeometry(frame);
    return label;
}

void QNAudioDial::addChannelPages(platform::ScrollView* strip, const QList<QNAudioLive_recomModel>& channels)
{
    const int w = strip->width();
    const int h = strip->height();
    for (qsizetype i = 0; i < channels.size(); ++i) {
        const QNAudioLive_recomModel& channel = channels.at(i);
        // Pages are only added, never removed, so a second call on the same strip puts new pages
        // over the old ones.
        auto* page = new QWidget(strip->contentView());
        strip->setFrameInContent(page, QRect(int(i) * w, 0, w, h));
        QLabel* name = channelLabel(page, channel.channel_name, 14, QRect(30, 20, w - 60, 24));
        // QRect::bottom() is the last row inside the rectangle, hence the + 1: the name covers 20
        // to 43 and the code starts at 44. The programme then starts at 66, two points below the
        // code.
        QLabel* code =
            channelLabel(page, channel.channel_code, 12, QRect(30, name->geometry().bottom() + 1, w - 60, 20));
        QLabel* programme =
            channelLabel(page, channel.program_name, 18, QRect(30, code->geometry().bottom() + 1 + 2, w - 60, 30));
        programme->setWordWrap(true); // two lines at the most in its 30 points
        // A child added to a parent that is already visible stays hidden until shown; this shows
        // the labels along with the page.
        page->show();
    }
    // Five channels in a strip 320 wide give a content width of 1600; an empty list gives 0.
    strip->setContentSize(QSizeF(double(w) * double(channels.size()), h));
}

QList<platform::ImageView*> QNAudioDial::addScaleMarks(QWidget* parent, int width, int y)
{
    QList<platform::ImageView*> marks;
    const QImage image = QNImageExtension::imageWithName(QStringLiteral("pindao_kedu"));
    // Draws one mark per started 30 points. A width of 320 gives 11 marks, the last from 305 to
    // 330 and so past the edge; 300 gives exactly 10, and 0 gives none.
    for (int k = 1; double(k - 1) < double(width) / 30.0; ++k) {
        auto* mark = new platform::ImageView(image, parent);
        mark->setContentMode(platform::ImageView::ContentMode::ScaleToFill);
        mark->setGeometry(5 + 30 * (k - 1), y, 25, 10);
        mark->show();
        marks.append(mark);
    }
    return marks;
}

int QNAudioDial::currentPage(const platform::ScrollView* strip)
{
    // Avoids dividing by zero before the strip has been laid out.
    if (strip->width() <= 0)
        return 0;
    // Rounds to the nearest page: an offset of 500 at a width of 320 is 1.56 and gives page 2. The
    // result is not limited to the existing pages, so an offset of −200 gives −1 and callers have
    // to check the range.
    return int(std::round(strip->contentOffset().x() / double(strip->width())));
}
