/*
 * Shares content in two ways. presentShareSheet() opens a sheet whose signals lead to openTarget()
 * or copyLink(), and the resulting code goes to the delegate. postDirectly() walks the networks
 * through authorizeThenPost(), which calls authorize() where a usable token is lacking and ends in
 * sendPost(). The two paths share no state but the service itself: the first reads the targets'
 * contents, the second the post address and the tokens in the credential store.
 */
#include "platform/ShareService.h"

#include "platform/CredentialStore.h"
#include "platform/Dispatch.h"
#include "platform/ExternalURLOpener.h"
#include "platform/HttpEngine.h"
#include "platform/HttpOperation.h"
#include "platform/Logging.h"
#include "platform/ProgressHUD.h"
#include "platform/ShareSheet.h"
#include "platform/ShareSheetDelegate.h"
#include "platform/SocialLoginService.h"

#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QHttpMultiPart>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>
#include <QWidget>

#include <algorithm>

namespace platform {

namespace {

bool isWebAddress(const QUrl& url)
{
    // QUrl keeps schemes in lower case, so the exact comparison also accepts one typed in
    // capitals. The host check turns away an address that has only a scheme and a path.
    return url.isValid() && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"))
        && !url.host().isEmpty();
}

// Whether the text names the link already: the link itself, or the address it was made from
// before parameters were appended to it, up to where the address ends in the text.
bool textHoldsLink(const QString& text, const QString& link)
{
    // Characters that would make the text's address a longer, different one. "?" and "&" are left
    // out on purpose: the same address followed by parameters still counts as named. At the end of
    // the text there is no character to match, which counts as an end too.
    static const QRegularExpression addressGoesOn(QStringLiteral("^[A-Za-z0-9._~/%\\-]"));
    // Tries the whole link, then cuts it at the last "?" or "&" again and again: "a?b=1&c=2" is
    // followed by "a?b=1" and "a". When neither is left, lastIndexOf() gives -1 and the loop ends;
    // an empty link never enters it.
    for (qsizetype end = link.size(); end > 0;
         end = std::max(link.lastIndexOf(u'?', end - 1), link.lastIndexOf(u'&', end - 1))) {
        const QString address = link.left(end);
        // Goes on past a failed hit, because the first may only be the start of a longer address:
        // for "host/a" in "host/ab host/a" the second one matches.
        for (qsizetype at = text.indexOf(address); at >= 0; at = text.indexOf(address, at + 1)) {
            if (!addressGoesOn.match(text.mid(at + address.size(), 1)).hasMatch())
                return true;
        }
    }
    return false;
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
    // The list is fixed for this sheet, so copyLink() later searches the targets the user saw even
    // if setShareTargets() is called meanwhile. The contents are not fixed: they are looked up
    // when the user chooses.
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
    // Returns without waiting for the choice. The sheet deletes itself on closing, so the returned
    // pointer must not be kept beyond that.
    sheet->open();
    return sheet;
}

int ShareService::openTarget(ShareTarget target) const
{
    // Strict parsing makes a malformed address invalid instead of repairing it, so it ends in the
    // tip below.
    const QUrl url(content(target).url, QUrl::StrictMode);
    const QString unreachable = QStringLiteral("本机无法分享到%1").arg(shareTargetTitle(target));
    if (!isWebAddress(url)) {
        qCInfo(lcPlatform) << "share: no web address to open for" << shareTargetId(target);
        ProgressHUD::showTip(unreachable);
        return ShareSheetDelegate::Failed;
    }
    return ExternalURLOpener::openURL(url, unreachable) ? ShareSheetDelegate::Success : ShareSheetDelegate::Failed;
}

int ShareService::copyLink(const QString& text, const QList<ShareTarget>& targets) const
{
    QString link;
    // The first target with a link supplies it: with "", "x" and "y" the link is "x".
    for (ShareTarget target : targets) {
        link = content(target).url;
        if (!link.isEmpty())
            break;
    }
    // Text and link go on separate lines, and an empty text leaves the link alone. With neither,
    // the clipboard keeps what it held and the share counts as failed.
    QString copied = text;
    if (!link.isEmpty() && !textHoldsLink(copied, link))
        copied = copied.isEmpty() ? link : copied + QLatin1Char('\n') + link;
    if (copied.isEmpty())
        return ShareSheetDelegate::Failed;
    QGuiApplication::clipboard()->setText(copied);
    ProgressHUD::showTip(CopiedTip);
    return ShareSheetDelegate::Success;
}

bool ShareService::handleOpenURL(const QUrl& url) const
{
    const QString scheme = url.scheme();
    if (scheme.isEmpty())
        return false;
    for (const QString& appId : {m_messengerAppId, m_secondMessengerAppKey, m_qqAppId}) {
        // An identifier that was not set is skipped. Case is ignored because QUrl lowers the
        // scheme: the identifier "AbC1" comes back as "abc1".
        if (!appId.isEmpty() && scheme.compare(appId, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// --- direct posts ----------------------------------------------------------------------------

void ShareService::setPostAddress(const QUrl& address)
{
    // An unsuitable address also clears the former one, after which postDirectly() answers
    // NotAvailableCode.
    m_postAddress = isWebAddress(address) ? address : QUrl();
}

QString ShareService::tokenKey(const QString& network)
{
    // Stored authorisations are found by this key and the one in expiryKey(); with another format
    // the kept tokens would no longer be found and users would have to sign in again.
    return QStringLiteral("shareKit/%1/accessToken").arg(network);
}

QString ShareService::expiryKey(const QString& network)
{
    return QStringLiteral("shareKit/%1/expiresAt").arg(network);
}

bool ShareService::isOauthAndTokenNotExpired(const QString& network) const
{
    const CredentialStore& store = CredentialStore::shared();
    if (network.isEmpty() || store.secret(tokenKey(network)).isEmpty())
        return false;
    // A missing or unreadable expiry gives an invalid date and counts as expired, as does the very
    // moment of expiry.
    const QDateTime expiry = QDateTime::fromString(store.secret(expiryKey(network)), Qt::ISODate);
    return expiry.isValid() && m_now() < expiry;
}

void ShareService::authorize(const QString& network, QWidget* over, Completion completion)
{
    SocialLoginService::shared().loginWithNetwork(
        network, over, [this, network, completion](const SocialLoginService::Response& response) {
            int code = response.responseCode;
            if (code == SocialLoginService::SuccessCode) {
                CredentialStore& store = CredentialStore::shared();
                // The sign-in gives a lifetime in seconds, counted from its answer: 3600 received
                // at 12:00 is kept as 13:00, in UTC.
                const QDateTime expiry = m_now().addSecs(response.expiresIn);
                // Token and expiry are kept together or not at all. If the second write fails, the
                // new token would otherwise stand beside an older expiry, so both entries are
                // removed. A sign-in that failed by itself does not come here and leaves the store
                // untouched.
                if (response.accessToken.isEmpty() || response.expiresIn <= 0
                    || !store.setSecret(tokenKey(network), response.accessToken)
                    || !store.setSecret(expiryKey(network), expiry.toUTC().toString(Qt::ISODate))) {
                    qCInfo(lcPlatform) << "ShareService: no usable authorisation for" << network;
                    store.removeSecret(tokenKey(network));
                    store.removeSecret(expiryKey(network));
                    code = FailedCode;
                } else {
                    code = SuccessCode;
                }
            }
            if (completion)
                completion(code);
        });
}

void ShareService::revoke(const QString& network, Completion completion)
{
    CredentialStore::shared().removeSecret(tokenKey(network));
    CredentialStore::shared().removeSecret(expiryKey(network));
    // Queued rather than called here, so the caller is not called back before revoke() has
    // returned.
    if (completion)
        dispatchMain([completion] { completion(SuccessCode); });
}

void ShareService::postDirectly(const QString& text, const QImage& image, const QStringList& networks, QWidget* over,
                                Completion completion)
{
    // Checked before any sign-in, so the user is not asked to authorise a post that cannot go out.
    // With both missing, NoNetworkCode wins.
    if (networks.isEmpty() || m_postAddress.isEmpty()) {
        const int code = networks.isEmpty() ? NoNetworkCode : NotAvailableCode;
        if (completion)
            dispatchMain([completion, code] { completion(code); });
        return;
    }
    authorizeThenPost(text, image, networks, 0, over, std::move(completion));
}

void ShareService::authorizeThenPost(const QString& text, const QImage& image, const QStringList& networks, int index,
                                     QWidget* over, Completion completion)
{
    // Skips networks that are ready. With A valid and B and C expired it stops at 1, signs in to
    // B, comes back with index 2 and then handles C. The index always moves on after a sign-in, so
    // even a token that expires at once cannot cause an endless loop.
    while (index < networks.size() && isOauthAndTokenNotExpired(networks.at(index)))
        ++index;
    if (index == networks.size()) {
        sendPost(text, image, networks, std::move(completion));
        return;
    }
    // The widget may be destroyed while the sign-in is open; the next one then gets null instead
    // of a dangling pointer.
    const QPointer<QWidget> overGuard(over);
    authorize(networks.at(index), over, [this, text, image, networks, index, overGuard, completion](int code) {
        if (code != SuccessCode) {
            // The sign-in's cancel code is translated into the kit's own; other codes pass
            // unchanged. One failed sign-in ends the whole post with nothing sent, but tokens
            // gained on the way stay in the store.
            if (completion)
                completion(code == SocialLoginService::CancelledCode ? CancelledCode : code);
            return;
        }
        authorizeThenPost(text, image, networks, index + 1, overGuard, completion);
    });
}

void ShareService::sendPost(const QString& text, const QImage& image, const QStringList& networks,
                            Completion completion)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    const auto addField = [form](const QString& name, const QByteArray& value, const QString& fileName = {}) {
        QHttpPart part;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(name);
        // A file name marks the part as the picture; the other fields go without a content type.
        if (!fileName.isEmpty()) {
            disposition += QStringLiteral("; filename=\"%1\"").arg(fileName);
            part.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("image/jpeg"));
        }
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition.toUtf8());
        part.setBody(value);
        form->append(part);
    };
    addField(QStringLiteral("networks"), networks.join(QLatin1Char(',')).toUtf8());
    addField(QStringLiteral("text"), text.toUtf8());
    for (const QString& network : networks)
        addField(QStringLiteral("token_") + network, CredentialStore::shared().secret(tokenKey(network)).toUtf8());
    // A null image, or one that cannot be encoded, adds no "image" field, and the post goes out
    // with the text alone.
    if (!image.isNull()) {
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        if (image.save(&buffer, "JPEG", 90))
            addField(QStringLiteral("image"), jpeg, QStringLiteral("image.jpg"));
    }
    auto* operation = new HttpOperation(QNetworkRequest(m_postAddress), form);
    operation->addCompletionHandler(
        [completion](HttpOperation* done) {
            const QJsonValue code = done->responseJSON().object().value(QStringLiteral("code"));
            // Only a JSON number counts. An answer that is no object, lacks "code" or holds it as
            // the string "200" gives FailedCode.
            const int responseCode = code.isDouble() ? code.toInt() : FailedCode;
            if (completion)
                completion(responseCode);
        },
        [completion](HttpOperation*, const Error& error) {
            qCInfo(lcPlatform) << "ShareService: the post failed:" << error.code;
            if (completion)
                completion(FailedCode);
        });
    operation->start(HttpEngine::networkAccessManager());
}

} // namespace platform
