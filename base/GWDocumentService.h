#pragma once

#include <QString>

// The application's folders and files under the documents folder, made on demand, and the push
// message store's file, seeded from the resources when it does not exist.
class GWDocumentService {
public:
    static GWDocumentService& shareInstance();
    GWDocumentService();

    QString docPath() const { return m_docPath; }
    QString collectPath() const { return m_collectPath; }
    QString htmlWebPath() const { return m_htmlWebPath; }

    // Each folder is created (with its parents) when missing.
    QString getRoadCollectListDir() const;
    QString getNewsCollectListDir() const;
    QString getAppDataLocalDir() const;
    QString getSplash() const;
    QString getNewsDetailHtmlDir() const;

    // collect/pushMessage.plist; no folder is created.
    QString getPushMessagePath() const;

    // Creates the folder with its parents when nothing exists at the path; returns the path.
    static QString createDirectory(const QString& path);

    // Removes the collect and htmlWeb folders with everything in them.
    void clearAllDirectories() const;

private:
    void initPath();
    void initPushMessageFiles() const;

    QString m_docPath;
    QString m_collectPath;
    QString m_htmlWebPath;
};
