#pragma once

#include "services/camera/VRTPanvizor.h"

#include <QList>
#include <QString>

// The collected road cameras between runs: "roadCollectListInfo" in the documents' road-collect
// folder, a keyed archive holding the list, in the order collected, under "roadCollectList".
// The road cameras page and the road camera search share it and the rules of collecting.
class VRTRoadCollectListFile {
public:
    static inline const QString FileName = QStringLiteral("roadCollectListInfo");
    static inline const QString RootKey = QStringLiteral("roadCollectList");

    static QString accessCollectRoadInfoFilePath();
    // The archived list; empty when the file is missing, empty or unreadable.
    static QList<VRTPanvizor> readroadCollectInfoToFile();
    // Replaces the file whole and atomically; false (the old file kept) when writing failed.
    static bool writeroadCollectInfoToFile(const QList<VRTPanvizor>& collectRoadList);

    // Collecting appends the camera, marked collected. Un-collecting finds the first entry with
    // the camera's vizoId text and removes every entry equal to that one. The list is written
    // at once either way.
    static void isCollectRoadVidio(QList<VRTPanvizor>& collectRoadList, bool isCollect, VRTPanvizor panvizor);
};
