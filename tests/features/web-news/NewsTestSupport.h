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

struct ItemFields {
    int type = 3;
    QString title = QStringLiteral("标题");
    QString subtitle{};
    QString source{};
    bool top = false;
    QStringList tags{};
    QStringList urls{};
    qint64 id = 1;
};

inline std::shared_ptr<ZRNewsInfo> item(const ItemFields& fields)
{
    auto news = std::make_shared<ZRNewsInfo>();
    news->id = fields.id;
    news->type = QStringLiteral("news");
    news->subtitle = fields.subtitle;
    news->source_name = fields.source;
    news->is_top = fields.top ? 1 : 0;
    news->click_count = 42;
    news->newsInfoDetail->id = fields.id + 4000;
    news->newsInfoDetail->title = fields.title;
    news->newsInfoDetail->type = fields.type;
    news->newsInfoDetail->tagList = fields.tags;
    news->newsInfoDetail->imageURLs = fields.urls;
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
