/*
 * Builds the paths of two folder trees under the documents directory at construction and creates a
 * subfolder when its getter is called. The constructor sets the two roots first and then seeds the
 * push message file, which lies under one of them. Clearing deletes both trees but keeps the path
 * strings, so a later getter makes its folder again.
 */
#include "base/GWDocumentService.h"

#include "platform/Bundle.h"
#include "platform/Paths.h"
#include "platform/PropertyList.h"

#include <QDir>
#include <QFileInfo>

GWDocumentService& GWDocumentService::shareInstance()
{
    static GWDocumentService service;
    return service;
}

GWDocumentService::GWDocumentService()
    : m_docPath(platform::Paths::documentsDirectory())
{
    // The order matters: the seeding below builds its path from m_collectPath, which is empty
    // until this call.
    initPath();
    initPushMessageFiles();
}

void GWDocumentService::initPath()
{
    m_collectPath = m_docPath + QStringLiteral("/collect");
    m_htmlWebPath = m_docPath + QStringLiteral("/htmlWeb");
}

QString GWDocumentService::createDirectory(const QString& path)
{
    // The path comes back even when mkpath() fails, so a caller gets no sign of the failure here.
    if (!QFileInfo::exists(path))
        QDir().mkpath(path);
    return path;
}

QString GWDocumentService::getRoadCollectListDir() const
{
    return createDirectory(m_collectPath + QStringLiteral("/roadCollectList"));
}

QString GWDocumentService::getNewsCollectListDir() const
{
    return createDirectory(m_collectPath + QStringLiteral("/NewsCollectList"));
}

QString GWDocumentService::getAppDataLocalDir() const
{
    return createDirectory(m_collectPath + QStringLiteral("/AppDataLocal"));
}

QString GWDocumentService::getSplash() const
{
    return createDirectory(m_collectPath + QStringLiteral("/splash"));
}

QString GWDocumentService::getNewsDetailHtmlDir() const
{
    return createDirectory(m_htmlWebPath + QStringLiteral("/NewsDetailHtml"));
}

QString GWDocumentService::getPushMessagePath() const
{
    return m_collectPath + QStringLiteral("/pushMessage.plist");
}

void GWDocumentService::initPushMessageFiles() const
{
    const QString path = getPushMessagePath();
    if (QFileInfo::exists(path))
        return;
    createDirectory(m_collectPath);
    const QString seed = platform::Bundle::mainBundle().pathForResource(QStringLiteral("pushMessage.plist"));
    if (seed.isEmpty())
        return;
    const std::optional<QVariant> content = platform::PropertyList::readFile(seed);
    // Only a map is written; a seed that cannot be read or holds another type leaves no file
    // behind.
    if (content && content->metaType().id() == QMetaType::QVariantMap)
        platform::PropertyList::writeFile(path, *content);
}

void GWDocumentService::clearAllDirectories() const
{
    QDir(m_collectPath).removeRecursively();
    QDir(m_htmlWebPath).removeRecursively();
}
