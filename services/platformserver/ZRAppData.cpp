/*
 * Keeps the application state in two places, the archive file and, for the password, the
 * credential store. The first shareInstance() reads both through readFromDisk() and ties
 * saveToDisk() to the background and termination notifications. setUserInfo() and saveToDisk()
 * both pass through storePassword(), which uses m_passwordMobile to know which entry to remove.
 */
#include "services/platformserver/ZRAppData.h"

#include "base/GWDocumentService.h"
#include "platform/Application.h"
#include "platform/CoordinateConverter.h"
#include "platform/CredentialStore.h"
#include "platform/KeyedArchiver.h"
#include "platform/NotificationCenter.h"
#include "platform/RecordRegistry.h"

CITYMEDIA_REGISTER_RECORD(ZRAppData)

namespace {
// Archived inside the state; registered by name so archives can be read back.
[[maybe_unused]] const int positionInfoType = qRegisterMetaType<QGeoPositionInfo>();
} // namespace

QString ZRAppData::passwordKey(const QString& mobile)
{
    // Writing, reading and removing all build the key here; another prefix would leave entries
    // already stored out of reach.
    return QStringLiteral("ZRUserInfo/password/") + mobile;
}

void ZRAppData::setCurrentLocation(const QGeoPositionInfo& location)
{
    // Set before posting, so an observer that asks the state for its location gets the new one.
    m_currentLocation = location;
    platform::NotificationCenter::defaultCenter().post(CurrentLocationKeyPath, QVariant::fromValue(location));
}

QGeoCoordinate ZRAppData::currentMapCoordinate() const
{
    return platform::CoordinateConverter::deviceToMapKit(m_currentLocation.coordinate());
}

ZRAppData& ZRAppData::shareInstance()
{
    static ZRAppData* state = [] {
        std::optional<ZRAppData> read = readFromDisk();
        // Never deleted, so references to the state stay valid until the process ends.
        auto* s = new ZRAppData(read ? std::move(*read) : ZRAppData());
        auto& center = platform::NotificationCenter::defaultCenter();
        // saveToDisk() calls shareInstance() itself, so it may run only once this initializer has
        // finished, as it does from a notification.
        const auto save = [](const platform::Notification&) { saveToDisk(); };
        center.addObserver(platform::Application::DidEnterBackgroundNotification, nullptr, save);
        center.addObserver(platform::Application::WillTerminateNotification, nullptr, save);
        return s;
    }();
    return *state;
}

QString ZRAppData::appDataFilePath()
{
    return GWDocumentService().getAppDataLocalDir() + QLatin1Char('/') + FileName;
}

void ZRAppData::setUserInfo(const std::optional<ZRUserInfo>& user)
{
    userInfo = user;
    storePassword();
}

void ZRAppData::storePassword()
{
    auto& store = platform::CredentialStore::shared();
    const QString mobile = userInfo ? userInfo->mobile : QString();
    const QString password = userInfo ? userInfo->password : QString();
    // The password of a user who left (another user, no user) or whose password was cleared goes.
    if (!m_passwordMobile.isEmpty() && (m_passwordMobile != mobile || password.isEmpty()))
        store.removeSecret(passwordKey(m_passwordMobile));
    // Set again below only if a password is held, so an empty value means there is no entry to
    // remove.
    m_passwordMobile.clear();
    if (!mobile.isEmpty() && !password.isEmpty()) {
        // Skips the write when the stored password is already the same, as on repeated saves.
        if (store.secret(passwordKey(mobile)) != password)
            store.setSecret(passwordKey(mobile), password);
        m_passwordMobile = mobile;
    }
}

bool ZRAppData::saveToDisk()
{
    ZRAppData& state = shareInstance();
    // Catches changes made directly to userInfo since the last save, which did not pass through
    // setUserInfo().
    state.storePassword();
    return platform::KeyedArchiver::archiveRootObject(state, appDataFilePath());
}

std::optional<ZRAppData> ZRAppData::readFromDisk()
{
    std::optional<ZRAppData> state = platform::KeyedArchiver::unarchiveObjectWithFile<ZRAppData>(appDataFilePath());
    if (state && state->userInfo && !state->userInfo->mobile.isEmpty()) {
        const QString password = platform::CredentialStore::shared().secret(passwordKey(state->userInfo->mobile));
        if (!password.isEmpty()) {
            state->userInfo->password = password;
            // Remembers the owner of the entry, so that a later change of user removes it.
            state->m_passwordMobile = state->userInfo->mobile;
        }
    }
    return state;
}
