/*
 * Registers the settings page under its class and fixes its edition to City; its behaviour is
 * inherited.
 */
#include "features/account/ZRQuenlowenSettingViewController.h"

#include "platform/ClassRegistry.h"

PLATFORM_REGISTER_VIEW_CONTROLLER(ZRQuenlowenSettingViewController)

ZRQuenlowenSettingViewController::ZRQuenlowenSettingViewController(QObject* parent)
    : ZRSettingViewController(Edition::City, parent)
{
}
