#pragma once

#include <QString>
#include <QVariantMap>

// The storyboards and scene identifiers of the tabs and of the login page.
class ZRAppConfigModules {
public:
    QString mainStoryBoard() const { return m_mainStoryBoard; }
    QString mainStoryBoardInitialViewControllerID() const { return m_mainStoryBoardInitialViewControllerID; }
    QString discoveryStoryBoard() const { return m_discoveryStoryBoard; }
    QString discoveryStoryBoardInitialViewControllerID() const { return m_discoveryStoryBoardInitialViewControllerID; }
    QString mineStoryBoard() const { return m_mineStoryBoard; }
    QString mineStoryBoardInitialViewControllerID() const { return m_mineStoryBoardInitialViewControllerID; }
    QString mineStoryBoardLoginViewControllerID() const { return m_mineStoryBoardLoginViewControllerID; }

    // From the "Modules" dictionary; the home tab's key is "mainViewStoryBoard".
    void loadFromDictionary(const QVariantMap& modules);

private:
    QString m_mainStoryBoard;
    QString m_mainStoryBoardInitialViewControllerID;
    QString m_discoveryStoryBoard;
    QString m_discoveryStoryBoardInitialViewControllerID;
    QString m_mineStoryBoard;
    QString m_mineStoryBoardInitialViewControllerID;
    QString m_mineStoryBoardLoginViewControllerID;
};
