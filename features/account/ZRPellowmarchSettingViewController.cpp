/*
 * Builds the settings page as the ProductLine edition of ZRSettingViewController, overriding none
 * of its behaviour.
 */
#include "features/account/ZRPellowmarchSettingViewController.h"

#include "platform/ClassRegistry.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRPellowmarchSettingViewController)

ZRPellowmarchSettingViewController::ZRPellowmarchSettingViewController(QObject* parent)
    : ZRSettingViewController(Edition::ProductLine, parent)
{
}
