/*
 * Stores an app item as a value record with properties that can be reached by name. Part of the
 * fields are tied to answer keys by JSONKeyPathsByPropertyKey(), while others, such as itemType
 * and localImage, have no entry there. Size and the eight-show flag exist both as text and as a
 * typed value, and nothing in this class keeps the two forms in step.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QImage>
#include <QVariant>
#include <QVariantList>

// An app item with the wide field set; the record under which a push message is stored.
class ZRHomePageAppItemInfo : public GWBusinessDataBase {
    // A gadget has properties but no signals, so writing a field notifies nobody.
    Q_GADGET
    Q_PROPERTY(QVariant itemId MEMBER itemId)
    Q_PROPERTY(QVariant ancestorId MEMBER ancestorId)
    Q_PROPERTY(QVariant leafMenuOrder MEMBER leafMenuOrder)
    Q_PROPERTY(QString v7ItemImageURL MEMBER v7ItemImageURL)
    Q_PROPERTY(QString itemName MEMBER itemName)
    Q_PROPERTY(QString itemImage MEMBER itemImage)
    Q_PROPERTY(QString itemDesc MEMBER itemDesc)
    Q_PROPERTY(QString schemeName MEMBER schemeName)
    Q_PROPERTY(QString schemeUrl MEMBER schemeUrl)
    Q_PROPERTY(QString iosDownUrl MEMBER iosDownUrl)
    Q_PROPERTY(QString wapUrl MEMBER wapUrl)
    Q_PROPERTY(QString extWapUrl MEMBER extWapUrl)
    Q_PROPERTY(QString commonUseIds MEMBER commonUseIds)
    Q_PROPERTY(QString map MEMBER map)
    Q_PROPERTY(QString appCatalog MEMBER appCatalog)
    Q_PROPERTY(int itemType MEMBER itemType)
    Q_PROPERTY(int appSize MEMBER appSize)
    Q_PROPERTY(QString isMustLogin MEMBER isMustLogin)
    Q_PROPERTY(QString isBind MEMBER isBind)
    Q_PROPERTY(bool isGroup MEMBER isGroup)
    Q_PROPERTY(QVariantList subMenus MEMBER subMenus)
    Q_PROPERTY(QString menuType MEMBER menuType)
    Q_PROPERTY(int collectCount MEMBER collectCount)
    Q_PROPERTY(int clickCount MEMBER clickCount)
    Q_PROPERTY(bool isEightShow MEMBER isEightShow)
    Q_PROPERTY(bool isUseSession MEMBER isUseSession)
    Q_PROPERTY(QString appSizeString MEMBER appSizeString)
    Q_PROPERTY(QString isEightShowString MEMBER isEightShowString)
    Q_PROPERTY(QString is_new MEMBER is_new)
    Q_PROPERTY(QVariant itemParentId MEMBER itemParentId)
    Q_PROPERTY(QVariant menuOrder MEMBER menuOrder)
    Q_PROPERTY(QVariant recommendOrder MEMBER recommendOrder)
    Q_PROPERTY(QVariant menuVer MEMBER menuVer)
    Q_PROPERTY(QString recordTime MEMBER recordTime)
    Q_PROPERTY(QImage localImage MEMBER localImage)
public:
    // The value 1 has no name here. The property itself is a plain int, so a switch over it needs
    // a case for other numbers.
    enum ItemType { ItemTypeNone = 0, ItemTypeApp = 2, ItemTypeWap = 3 };

    // Ids and orders are variants and keep the type they were given. A number 5 and a text "5" do
    // not compare equal, so convert both sides before matching ids.
    QVariant itemId;
    QVariant ancestorId;
    QVariant leafMenuOrder;
    QString v7ItemImageURL;
    QString itemName;
    QString itemImage;
    QString itemDesc;
    QString schemeName;
    QString schemeUrl;
    QString iosDownUrl;
    QString wapUrl;
    QString extWapUrl;
    QString commonUseIds;
    QString map;
    QString appCatalog;
    int itemType = ItemTypeNone;
    // The typed size stays 0 until code sets it; the key app_size is mapped to appSizeString.
    int appSize = 0;
    // A text flag: "0" is a non-empty string, so test its content and not just whether it is
    // empty.
    QString isMustLogin;
    QString isBind;
    bool isGroup = false;
    QVariantList subMenus;
    QString menuType;
    int collectCount = 0;
    int clickCount = 0;
    bool isEightShow = false;
    bool isUseSession = false;
    QString appSizeString;
    QString isEightShowString;
    QString is_new;
    QVariant itemParentId;
    QVariant menuOrder;
    QVariant recommendOrder;
    QVariant menuVer;
    QString recordTime;
    // Takes part in the equality below, so comparing two otherwise equal records may compare their
    // pixels.
    QImage localImage;

    static platform::KeyMap JSONKeyPathsByPropertyKey();
    bool operator==(const ZRHomePageAppItemInfo&) const = default;
};
