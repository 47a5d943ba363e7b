/*
 * Holds one menu entry as a flat value record in which every field is text, including flags,
 * orders and sizes. Values are therefore kept as received, and code that needs a number or a truth
 * value has to convert them itself. Since property names double as answer keys, no mapping
 * function is declared.
 */
#pragma once

#include "services/frame/GWBusinessDataBase.h"

#include <QString>

// One level-one menu of the level-one menu service; every field is read from the key of its own name.
class ZRLevelOneMenuListInfo : public GWBusinessDataBase {
    // The property names below are the keys to read, so odd or uneven spellings such as
    // commenUseid, appsize and menudesc must stay. Renaming one would stop its field from being
    // filled.
    Q_GADGET
    Q_PROPERTY(QString menuId MEMBER menuId)
    Q_PROPERTY(QString menuPid MEMBER menuPid)
    Q_PROPERTY(QString menuName MEMBER menuName)
    Q_PROPERTY(QString cityCode MEMBER cityCode)
    Q_PROPERTY(QString isHomePage MEMBER isHomePage)
    Q_PROPERTY(QString menuVer MEMBER menuVer)
    Q_PROPERTY(QString icon MEMBER icon)
    Q_PROPERTY(QString bgImg MEMBER bgImg)
    Q_PROPERTY(QString menuType MEMBER menuType)
    Q_PROPERTY(QString appCatalog MEMBER appCatalog)
    Q_PROPERTY(QString iphonePackage MEMBER iphonePackage)
    Q_PROPERTY(QString url MEMBER url)
    Q_PROPERTY(QString appUrl MEMBER appUrl)
    Q_PROPERTY(QString schemaName MEMBER schemaName)
    Q_PROPERTY(QString schemaUrl MEMBER schemaUrl)
    Q_PROPERTY(QString urlIos MEMBER urlIos)
    Q_PROPERTY(QString recommend MEMBER recommend)
    Q_PROPERTY(QString serviceId MEMBER serviceId)
    Q_PROPERTY(QString serviceName MEMBER serviceName)
    Q_PROPERTY(QString appsize MEMBER appsize)
    Q_PROPERTY(QString menudesc MEMBER menudesc)
    Q_PROPERTY(QString mustLogin MEMBER mustLogin)
    Q_PROPERTY(QString appOs MEMBER appOs)
    Q_PROPERTY(QString isEightShow MEMBER isEightShow)
    Q_PROPERTY(QString isCommenUse MEMBER isCommenUse)
    Q_PROPERTY(QString iphoneIcon MEMBER iphoneIcon)
    Q_PROPERTY(QString iphoneBgimg MEMBER iphoneBgimg)
    Q_PROPERTY(QString usePlatform MEMBER usePlatform)
    Q_PROPERTY(QString commenUseid MEMBER commenUseid)
    Q_PROPERTY(QString menuOrder MEMBER menuOrder)
    Q_PROPERTY(QString baseLine MEMBER baseLine)
    Q_PROPERTY(QString menuCode MEMBER menuCode)
    Q_PROPERTY(QString recommendOrder MEMBER recommendOrder)
    Q_PROPERTY(QString isApp MEMBER isApp)
    Q_PROPERTY(QString skSystem MEMBER skSystem)
    Q_PROPERTY(QString isNew MEMBER isNew)
    Q_PROPERTY(QString menuBsiType MEMBER menuBsiType)
    Q_PROPERTY(QString isManagement MEMBER isManagement)
    Q_PROPERTY(QString menuPortType MEMBER menuPortType)
    Q_PROPERTY(QString v6Icon MEMBER v6Icon)
    Q_PROPERTY(QString parMapString MEMBER parMapString)
    Q_PROPERTY(QString isRed MEMBER isRed)
    Q_PROPERTY(QString commonOrder MEMBER commonOrder)
    Q_PROPERTY(QString redRecordTime MEMBER redRecordTime)
    Q_PROPERTY(QString shareContent MEMBER shareContent)
    Q_PROPERTY(QString shareType MEMBER shareType)
public:
    // Ids are text here but variants in ZRHomePageAppItemInfo, so convert before comparing the
    // two.
    QString menuId;
    QString menuPid;
    QString menuName;
    QString cityCode;
    // Flags are strings: "0" and "false" are both non-empty, so an emptiness test does not tell on
    // from off.
    QString isHomePage;
    QString menuVer;
    // Several picture fields sit side by side (icon, iphoneIcon, v6Icon), and nothing here chooses
    // between them or falls back from one to another.
    QString icon;
    QString bgImg;
    QString menuType;
    QString appCatalog;
    QString iphonePackage;
    QString url;
    QString appUrl;
    QString schemaName;
    QString schemaUrl;
    QString urlIos;
    QString recommend;
    QString serviceId;
    QString serviceName;
    QString appsize;
    QString menudesc;
    QString mustLogin;
    QString appOs;
    QString isEightShow;
    QString isCommenUse;
    QString iphoneIcon;
    QString iphoneBgimg;
    QString usePlatform;
    QString commenUseid;
    // Convert to a number before sorting: as text, "10" comes before "9".
    QString menuOrder;
    QString baseLine;
    QString menuCode;
    QString recommendOrder;
    QString isApp;
    QString skSystem;
    QString isNew;
    QString menuBsiType;
    QString isManagement;
    QString menuPortType;
    QString v6Icon;
    QString parMapString;
    QString isRed;
    QString commonOrder;
    QString redRecordTime;
    QString shareContent;
    QString shareType;

    // Compares text exactly, so "1" and "01" differ, while a null and an empty QString count as
    // equal.
    bool operator==(const ZRLevelOneMenuListInfo&) const = default;
};
