/*
 * Passes the parent on; the menu item starts out empty.
 */
#include "base/ZRAppBaseViewController.h"

ZRAppBaseViewController::ZRAppBaseViewController(QObject* parent)
    : GWAppBaseViewController(parent)
{
}
