/*
 * Gives the dial its channel list, from the shared player or from the server. A load sends the
 * list to the view and the player alike, then posts the player's notice and asks for a layout, in
 * which a subclass can draw the new channels. The spinner covers the view from the request to its
 * answer or error.
 */
#include "features/radio/QNMusicBaseView.h"

#include "features/radio/QNMusicManager.h"
#include "platform/ActivityIndicatorView.h"
#include "services/station/QNHttpTool.h"
#include "services/station/QNNetworkEngine.h"

#include <QJsonArray>

QNMusicBaseView::QNMusicBaseView(QWidget* parent)
    : platform::View(parent)
{
    QNMusicManager& manager = QNMusicManager::sharedManager();
    if (!manager.musicArrayTemp.isEmpty())
        m_dataArray = manager.musicArray;
    else
        reloadDataSource();
}

void QNMusicBaseView::reloadDataSource()
{
    // The spinner is made on the first load and used again by later ones.
    if (!m_indicator) {
        m_indicator = new platform::ActivityIndicatorView(platform::ActivityIndicatorView::Style::White, this);
        m_indicator->setHidesWhenStopped(true);
        m_indicator->setAutoFillBackground(true);
        QPalette palette = m_indicator->palette();
        palette.setColor(QPalette::Window, QColor(0, 0, 0, int(0.1 * 255)));
        m_indicator->setPalette(palette);
    }
    m_indicator->startAnimating();
    // The answer may come after the view is deleted; the guarded pointer is then null and both
    // callbacks do nothing.
    QPointer<QNMusicBaseView> self(this);
    QNHttpTool::postWithUrl(
        QNHttpTool::urlWithModulePath(QStringLiteral("audio/live_recom")), {},
        [self](const QJsonObject& answer) {
            if (!self) // the dial has gone: its list goes with it
                return;
            // Stopped before the answer is judged, so a refused one ends the spinner too and
            // leaves the old list in place.
            self->m_indicator->stopAnimating();
            if (!QNNetworkEngine::isAcceptedAnswer(answer))
                return;
            QList<QNMusicModel> channels;
            for (const QJsonValue& channel :
                 answer.value(QLatin1String("data")).toObject().value(QLatin1String("channels")).toArray()) {
                if (channel.isObject())
                    channels.append(QNMusicModel(channel.toObject()));
            }
            self->m_dataArray = channels;
            // List, page and item are all set before the notice, so observers that read the player
            // in response see them agree. An empty list leaves no current item.
            QNMusicManager& manager = QNMusicManager::sharedManager();
            manager.musicArray = channels;
            manager.musicArrayTemp = channels;
            manager.currentPage = 0;
            manager.currentMusic = channels.isEmpty() ? std::nullopt : std::optional<QNMusicModel>(channels.first());
            manager.postNotification();
            self->setNeedsLayout();
        },
        [self](const platform::Error&) {
            if (self)
                self->m_indicator->stopAnimating();
        });
    setNeedsLayout();
}

void QNMusicBaseView::layoutSubviews()
{
    if (m_indicator)
        m_indicator->setGeometry(rect());
}
