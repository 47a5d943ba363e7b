/*
 * Holds one push token for the whole process and sends it with the current mobile number on
 * request. saveDeviceToken() has to come first, since registerDeviceTokenToProvider() returns at
 * once while the text is empty.
 */
#include "app/PushNotificationManager.h"

#include "services/platformserver/PushNotificationNetworkEngine.h"
#include "services/platformserver/ZRAppInterfaceParams.h"

PushNotificationManager& PushNotificationManager::shareInstance()
{
    static PushNotificationManager manager;
    return manager;
}

void PushNotificationManager::saveDeviceToken(const QByteArray& token)
{
    // Each byte becomes two digits, so the bytes 0x0A 0xFF are kept as "0aff".
    m_deviceToken = QString::fromLatin1(token.toHex());
}

void PushNotificationManager::registerDeviceTokenToProvider()
{
    if (m_deviceToken.isEmpty())
        return;
    auto arguments = std::make_shared<PushNotificationDeviceTokenParams>();
    arguments->deviceToken = m_deviceToken;
    arguments->telephone = ZRAppInterfaceParams::currentMobile();
    PushNotificationNetworkEngine::shareInstance().registerDeviceTokenWithArguments(
        arguments, [](const GWInterfaceReturnResult&) {}, [](const platform::Error&) {});
}
