#pragma once

#include "platform/ShareSheetDelegate.h"
#include "platform/ViewController.h"

#include <QImage>
#include <QPointer>
#include <QString>
#include <QVariant>

// The application's one object over the analytics service and the share kit: starts both at
// launch and fills, then opens, the share sheet for the feature pages.
class UMSocialProvider : public platform::ShareSheetDelegate {
public:
    static UMSocialProvider& shareInstance();

    // Launch set-up: analytics start, the share kit's keys and its seven targets.
    void configureUMSocial();

    // Fills every target's content. shareImage is an image, or an address text when isWebImg.
    void configureAllSnsValue(const QString& title, const QString& shareText, const QVariant& shareImage,
                              const QString& url, bool isWebImg);

    // Opens the share sheet over ViewController; the argument is not used.
    void shareSnsInfo(int unused = 0);

    platform::ViewController* ViewController() const { return m_viewController; }
    void setViewController(platform::ViewController* controller) { m_viewController = controller; }
    QString shareText() const { return m_shareText; }
    void setShareText(const QString& text) { m_shareText = text; }
    QImage shareImage() const { return m_shareImage; }
    void setShareImage(const QImage& image) { m_shareImage = image; }
    QString spcodeText() const { return m_spcodeText; }
    void setSpcodeText(const QString& text) { m_spcodeText = text; }

    void didFinishShare(const QVariantMap& response) override;

    // The microblog text for a share text and address.
    static QString microblogText(const QString& text, const QString& url);
    // The address with "clientType=" and the client type added unless it already has one.
    static QString addressWithClientType(const QString& url, const QString& clientType);

private:
    UMSocialProvider() = default;

    QPointer<platform::ViewController> m_viewController;
    QString m_shareText;
    QImage m_shareImage;
    QString m_spcodeText;
};
