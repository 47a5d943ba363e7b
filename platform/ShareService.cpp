#include "platform/ShareService.h"

#include "platform/Logging.h"
#include "platform/ShareSheet.h"
#include "platform/ShareSheetDelegate.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace platform {

namespace {

bool isWebAddress(const QUrl& url)
{
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

} // namespace

ShareService& ShareService::shared()
{
    static ShareService* service = new ShareService;
    return *service;
}

void ShareService::setMessengerAppId(const QString& appId, const QString& appSecret, const QString& url)
{
    m_messengerAppId = appId;
    m_messengerAppSecret = appSecret;
    m_messengerUrl = url;
}

void ShareService::setSecondMessengerAppKey(const QString& appKey, const QString& url)
{
    m_secondMessengerAppKey = appKey;
    m_secondMessengerUrl = url;
}

void ShareService::setQQAppId(const QString& appId, const QString& appKey, const QString& url)
{
    m_qqAppId = appId;
    m_qqAppKey = appKey;
    m_qqUrl = url;
}

ShareSheet* ShareService::presentShareSheet(QWidget* parent, const QString& appKey, const QString& text,
                                            const QImage& image, const QList<ShareTarget>& targets,
                                            ShareSheetDelegate* delegate)
{
    Q_UNUSED(appKey);
    const QList<ShareTarget> shown = targets.isEmpty() ? m_targets : targets;
    auto* sheet = new ShareSheet(parent, text, image, shown);
    auto report = [delegate](const QString& target, int code) {
        if (delegate)
            delegate->didFinishShare({{QStringLiteral("target"), target}, {QStringLiteral("responseCode"), code}});
    };
    connect(sheet, &ShareSheet::targetChosen, this,
            [this, report](ShareTarget target) { report(shareTargetId(target), openTarget(target)); });
    connect(sheet, &ShareSheet::copyLinkChosen, this,
            [this, report, text, shown] { report(QStringLiteral("copyLink"), copyLink(text, shown)); });
    connect(sheet, &ShareSheet::cancelled, this, [report] { report(QString(), ShareSheetDelegate::Cancelled); });
    sheet->open();
    return sheet;
}

int ShareService::openTarget(ShareTarget target) const
{
    const QUrl url(content(target).url, QUrl::StrictMode);
    if (!isWebAddress(url)) {
        qCInfo(lcPlatform) << "share: no web address to open for" << shareTargetId(target);
        return ShareSheetDelegate::Failed;
    }
    return QDesktopServices::openUrl(url) ? ShareSheetDelegate::Success : ShareSheetDelegate::Failed;
}

int ShareService::copyLink(const QString& text, const QList<ShareTarget>& targets) const
{
    QString link;
    for (ShareTarget target : targets) {
        link = content(target).url;
        if (!link.isEmpty())
            break;
    }
    QString copied = text;
    if (!link.isEmpty() && !copied.contains(link))
        copied = copied.isEmpty() ? link : copied + QLatin1Char('\n') + link;
    if (copied.isEmpty())
        return ShareSheetDelegate::Failed;
    QGuiApplication::clipboard()->setText(copied);
    return ShareSheetDelegate::Success;
}

bool ShareService::handleOpenURL(const QUrl& url) const
{
    const QString scheme = url.scheme();
    if (scheme.isEmpty())
        return false;
    for (const QString& appId : {m_messengerAppId, m_secondMessengerAppKey, m_qqAppId}) {
        if (!appId.isEmpty() && scheme.compare(appId, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace platform
