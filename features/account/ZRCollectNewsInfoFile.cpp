/*
 * Keeps the collected news of the logged-in user in one archive per mobile. The mobile in the
 * shared application state picks the file, and fileNameForMobile supplies both the file's name and
 * the key inside it, so reading and writing have to agree on it. Writing takes the list from the
 * application state, but reading only returns it and leaves storing it to the caller.
 */
#include "features/account/ZRCollectNewsInfoFile.h"

#include "base/GWDocumentService.h"
#include "platform/KeyedArchiver.h"
#include "services/platformserver/ZRAppData.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString collectNewsMobile()
{
    const ZRAppData& data = ZRAppData::shareInstance();
    return data.userInfo ? data.userInfo->mobile : QString();
}

} // namespace

QString ZRCollectNewsInfoFile::fileNameForMobile(const QString& mobile)
{
    static const QRegularExpression elevenDigits(QStringLiteral("^[0-9]{11}$"));
    // "12345678901" gives "newsCollectListInfo_12345678901". Without a user the mobile is empty,
    // which does not match, so the callers get an empty name and stop.
    if (!elevenDigits.match(mobile).hasMatch())
        return {};
    return QStringLiteral("newsCollectListInfo_%1").arg(mobile);
}

QString ZRCollectNewsInfoFile::accessCollectNewsInfoFilePath()
{
    const QString name = fileNameForMobile(collectNewsMobile());
    if (name.isEmpty())
        return {};
    return GWDocumentService().getNewsCollectListDir() + QLatin1Char('/') + name;
}

QList<ZRNewsInfo> ZRCollectNewsInfoFile::readNewsCollectInfoToFile()
{
    const QString path = accessCollectNewsInfoFilePath();
    if (path.isEmpty() || !QFileInfo(path).isFile())
        return {};
    const std::optional<QVariant> tree = platform::KeyedArchiver::unarchiveTreeWithFile(path);
    if (!tree)
        return {};
    // An archive that holds no map, or lacks this key, gives an invalid value here, which the next
    // step turns into an empty list.
    const QVariant list = tree->toMap().value(fileNameForMobile(collectNewsMobile()));
    return platform::RecordMapper::fromArchiveTree<QList<ZRNewsInfo>>(list).value_or(QList<ZRNewsInfo>());
}

bool ZRCollectNewsInfoFile::writeNewsCollectInfoToFile()
{
    const QString path = accessCollectNewsInfoFilePath();
    if (path.isEmpty())
        return false;
    const QVariantMap root{
        {fileNameForMobile(collectNewsMobile()), QVariant::fromValue(ZRAppData::shareInstance().userCollectNewsList)}};
    return platform::KeyedArchiver::archiveRootObject(QVariant(root), path);
}
