#pragma once

// What the news tests share: a screen width for a while, news items made in code, and the
// stand-in platform server (news, pictures, pages) with the shared engines on it.
#include "features/web-news/ZRInfoListTableViewCell.h"
#include "platform/AnalyticsService.h"
#include "platform/UserDefaults.h"
#include "services/platformserver/ZRNewsInfo.h"
#include "tests/features/FeatureStandIn.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <memory>

namespace newstest {

// The screen is this wide (and 568, 667 or 736 high) until the object goes.
class ScreenWidth {
public:
    explicit ScreenWidth(int width)
    {
        const int height = width <= 320 ? 568 : width <= 375 ? 667 : 736;
        platform::UserDefaults::standardUserDefaults().setObject(QStringLiteral("%1x%2").arg(width).arg(height),
                                                                 QStringLiteral("platform/screenSize"));
    }
    ~ScreenWidth()
    {
        platform::UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("platform/screenSize"));
    }
};

struct ItemSpec {
    int type = 3;
    QString title = QStringLiteral("标题");
    QString subtitle{};
    QString source{};
    bool top = false;
    QStringList tags{};
    QStringList urls{};
    qint64 id = 1;
};

inline std::shared_ptr<ZRNewsInfo> item(const ItemSpec& spec)
{
    auto news = std::make_shared<ZRNewsInfo>();
    news->id = spec.id;
    news->type = QStringLiteral("news");
    news->subtitle = spec.subtitle;
    news->source_name = spec.source;
    news->is_top = spec.top ? 1 : 0;
    news->click_count = 42;
    news->newsInfoDetail->id = spec.id + 4000;
    news->newsInfoDetail->title = spec.title;
    news->newsInfoDetail->type = spec.type;
    news->newsInfoDetail->tagList = spec.tags;
    news->newsInfoDetail->imageURLs = spec.urls;
    return news;
}

// A cell of the item's type at the screen's width, filled with it.
inline std::unique_ptr<ZRInfoListTableViewCell> filledCell(const std::shared_ptr<ZRNewsInfo>& news)
{
    const int type = ZRInfoListTableViewCell::displayTypeOf(*news);
    std::unique_ptr<ZRInfoListTableViewCell> cell(
        ZRInfoListTableViewCell::cellWithType(type, ZRInfoListTableViewCell::reuseIdentifierWithType(type)));
    if (cell) {
        cell->resize(int(ZRInfoListTableViewCell::screenWidth()),
                     int(ZRInfoListTableViewCell::cellHeightWithData(*news)));
        cell->configureCellWithData(news);
    }
    return cell;
}

// The analytics events written from now on, by name, oldest first.
class Events {
public:
    Events()
    {
        platform::AnalyticsService::shared().startWithAppKey(QStringLiteral("test"), 1);
        m_start = QFileInfo(platform::AnalyticsService::logFilePath()).size();
    }
    QStringList names() const
    {
        QFile file(platform::AnalyticsService::logFilePath());
        QStringList names;
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_start))
            return names;
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (!line.isEmpty())
                names << QJsonDocument::fromJson(line).object().value(QStringLiteral("name")).toString();
        }
        return names;
    }
    // The names written since the last call.
    QStringList take()
    {
        const QStringList all = names();
        const QStringList fresh = all.mid(m_taken);
        m_taken = int(all.size());
        return fresh;
    }

private:
    qint64 m_start = 0;
    int m_taken = 0;
};

inline QRectF frame(const QWidget* view)
{
    return ZRInfoListTableViewCell::frameOf(view);
}

} // namespace newstest
