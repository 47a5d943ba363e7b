/*
 * Keeps the collected cameras in one archive file that is read and written whole. Callers hold the
 * list in memory, change it through isCollectRoadVidio, which saves it at once, and read it again
 * when the file may have been changed elsewhere.
 */
#include "features/cameras/VRTRoadCollectListFile.h"

#include "base/GWDocumentService.h"
#include "platform/KeyedArchiver.h"

#include <QFileInfo>

#include <algorithm>

QString VRTRoadCollectListFile::accessCollectRoadInfoFilePath()
{
    return GWDocumentService().getRoadCollectListDir() + QLatin1Char('/') + FileName;
}

QList<VRTPanvizor> VRTRoadCollectListFile::readroadCollectInfoToFile()
{
    const QString path = accessCollectRoadInfoFilePath();
    // QFileInfo gives size 0 for a missing file, so this one test covers missing and empty files
    // before the unarchiver is tried.
    if (QFileInfo(path).size() <= 0)
        return {};
    const std::optional<QVariant> tree = platform::KeyedArchiver::unarchiveTreeWithFile(path);
    if (!tree)
        return {};
    const QVariant list = tree->toMap().value(RootKey);
    return platform::RecordMapper::fromArchiveTree<QList<VRTPanvizor>>(list).value_or(QList<VRTPanvizor>());
}

bool VRTRoadCollectListFile::writeroadCollectInfoToFile(const QList<VRTPanvizor>& collectRoadList)
{
    const QVariantMap root{{RootKey, QVariant::fromValue(collectRoadList)}};
    return platform::KeyedArchiver::archiveRootObject(QVariant(root), accessCollectRoadInfoFilePath());
}

void VRTRoadCollectListFile::isCollectRoadVidio(QList<VRTPanvizor>& collectRoadList, bool isCollect,
                                                VRTPanvizor panvizor)
{
    // The camera came by value, so the mark is set on this copy and not on the caller's object.
    panvizor.isCollect = isCollect;
    if (isCollect) {
        collectRoadList.append(panvizor);
    } else {
        const QString id = panvizor.vizoIdText();
        // The search goes by id text, so an entry is found even when its other fields differ from
        // the camera passed in. With no match the list stays as it is but is still written.
        const auto first = std::find_if(collectRoadList.cbegin(), collectRoadList.cend(),
                                        [&id](const VRTPanvizor& entry) { return entry.vizoIdText() == id; });
        if (first != collectRoadList.cend()) {
            // A copy, because removeAll shifts and destroys entries while it still needs the value
            // to compare with.
            const VRTPanvizor match = *first;
            collectRoadList.removeAll(match);
        }
    }
    writeroadCollectInfoToFile(collectRoadList);
}
