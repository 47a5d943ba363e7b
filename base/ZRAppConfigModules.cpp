/*
 * Fills the members from a dictionary by literal key, reading each entry as text through
 * ConfigValue. A load assigns every member, so a second load leaves nothing of the first.
 */
#include "base/ZRAppConfigModules.h"

#include "base/ConfigValue.h"

void ZRAppConfigModules::loadFromDictionary(const QVariantMap& modules)
{
    auto text = [&](const char* key) { return ConfigValue::string(modules, QLatin1String(key)); };
    m_mainStoryBoard = text("mainViewStoryBoard");
    m_mainStoryBoardInitialViewControllerID = text("mainStoryBoardInitialViewControllerID");
    m_discoveryStoryBoard = text("discoveryStoryBoard");
    m_discoveryStoryBoardInitialViewControllerID = text("discoveryStoryBoardInitialViewControllerID");
    m_mineStoryBoard = text("mineStoryBoard");
    m_mineStoryBoardInitialViewControllerID = text("mineStoryBoardInitialViewControllerID");
    m_mineStoryBoardLoginViewControllerID = text("mineStoryBoardLoginViewControllerID");
}
