#pragma once

#include "services/platformserver/ZRNewsInfo.h"

#include <QList>
#include <QString>

// The current user's collected news across logins: the file "newsCollectListInfo_" + mobile in
// the documents' collected-news folder, a keyed archive holding the list under the file name.
// Only a mobile of exactly 11 ASCII digits names a file; for any other mobile no file is read
// (the list is empty) and none is written, so no value can reach outside the folder.
class ZRCollectNewsInfoFile {
public:
    // "newsCollectListInfo_" + mobile; empty when the mobile names no file.
    static QString fileNameForMobile(const QString& mobile);

    // The current user's file; empty when their mobile names no file.
    static QString accessCollectNewsInfoFilePath();
    // The list the current user's file holds; empty when it is missing, empty or unreadable.
    static QList<ZRNewsInfo> readNewsCollectInfoToFile();
    // Writes userCollectNewsList of the application state to the current user's file, whole and
    // atomically; false (the old file kept) when there is no file to write or writing failed.
    static bool writeNewsCollectInfoToFile();
};
